#pragma once
// One entry of a viewing or reading history, and its read-only face.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

class HistoryEntityProtocol {
public:
    virtual ~HistoryEntityProtocol() = default;
    virtual std::optional<SourceSystem> source() const = 0;
    virtual const std::string& namespace_() const = 0;
    virtual const std::string& key() const = 0;
    virtual std::int64_t progress() const = 0;
    virtual bool done() const = 0;
    virtual std::optional<platform::Date> lastAccessed() const = 0;
};

class HistoryData final : public HistoryEntityProtocol {
public:
    // "uid", "oid", "slug", "namespace", "key" (texts), "progress" (whole number) and "done"
    // (boolean) are required; "source" and "lastAccessed" are absent when unreadable.
    static HistoryData decode(const platform::json::Decoder& d);

    std::optional<SourceSystem> source() const override { return source_; }
    void setSource(std::optional<SourceSystem> source) { source_ = source; }
    const std::string& uid() const { return uid_; }
    const std::string& oid() const { return oid_; }
    const std::string& slug() const { return slug_; }
    const std::string& namespace_() const override { return namespace__; }
    // For a video, its house number.
    const std::string& key() const override { return key_; }
    // For a video, the resume position in whole seconds.
    std::int64_t progress() const override { return progress_; }
    bool done() const override { return done_; }
    std::optional<platform::Date> lastAccessed() const override { return lastAccessed_; }

private:
    HistoryData() = default;
    std::optional<SourceSystem> source_;
    std::string uid_, oid_, slug_, namespace__, key_;
    std::int64_t progress_ = 0;
    bool done_ = false;
    std::optional<platform::Date> lastAccessed_;
};

} // namespace restkit
