#pragma once
// The face of a defaults store that the settings screen and its rows read and write through.
// The standard defaults conform through VelkStandardUserDefaults, which forwards each call to
// the store's own operation: a key without a value reads as no text and as false.
// Any thread, as the store it wraps.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/store/UserDefaults.hpp"

namespace tovix {

class VelkUserDefaultsProtocol {
public:
    virtual ~VelkUserDefaultsProtocol() = default;
    // Stores value under key; none removes the key.
    virtual void set(const std::optional<platform::AnyValue>& value, const std::string& key) = 0;
    virtual std::optional<std::string> string(const std::string& key) const = 0;
    virtual bool bool_(const std::string& key) const = 0;
};

class VelkStandardUserDefaults final : public VelkUserDefaultsProtocol {
public:
    // Over the given store; the standard defaults of the current data folder by default.
    explicit VelkStandardUserDefaults(
        std::shared_ptr<platform::store::UserDefaults> store = platform::store::UserDefaults::standard());
    static std::shared_ptr<VelkUserDefaultsProtocol> standard();

    void set(const std::optional<platform::AnyValue>& value, const std::string& key) override;
    std::optional<std::string> string(const std::string& key) const override;
    bool bool_(const std::string& key) const override;

    const std::shared_ptr<platform::store::UserDefaults>& store() const { return store_; }

private:
    std::shared_ptr<platform::store::UserDefaults> store_;
};

} // namespace tovix
