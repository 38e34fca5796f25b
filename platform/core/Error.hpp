#pragma once
// The platform error object: a domain, a code, user info and a description.
// Each feature's error type derives from ErrorBase with its fixed English texts.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/AnyValue.hpp"

namespace platform {

// User-info key of an error's own description.
inline constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

class ErrorBase {
public:
    virtual ~ErrorBase() = default;
    virtual std::string domain() const = 0;
    virtual std::int64_t code() const = 0;
    virtual AnyMap userInfo() const { return {}; }
    // Default: the description in the user info, else the generic platform text.
    virtual std::string localizedDescription() const;
    // "The operation couldn’t be completed. (<domain> error <code>.)"
    std::string genericDescription() const;
};

// A plain error of any domain, as the platform itself makes them.
class GenericError : public ErrorBase {
public:
    GenericError(std::string domain, std::int64_t code, AnyMap userInfo = {})
        : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}
    std::string domain() const override { return domain_; }
    std::int64_t code() const override { return code_; }
    AnyMap userInfo() const override { return userInfo_; }

private:
    std::string domain_;
    std::int64_t code_;
    AnyMap userInfo_;
};

class Error {
public:
    Error() = delete;
    explicit Error(std::shared_ptr<const ErrorBase> base);
    template <typename E, typename = std::enable_if_t<std::is_base_of_v<ErrorBase, std::decay_t<E>>>>
    Error(E&& e) : base_(std::make_shared<std::decay_t<E>>(std::forward<E>(e))) {}

    static Error make(std::string domain, std::int64_t code, AnyMap userInfo = {});

    std::string domain() const { return base_->domain(); }
    std::int64_t code() const { return base_->code(); }
    AnyMap userInfo() const { return base_->userInfo(); }
    std::string localizedDescription() const { return base_->localizedDescription(); }
    // As seen through the platform error object: the user-info description, else the generic text.
    std::string bridgedDescription() const;

    template <typename T> const T* as() const { return dynamic_cast<const T*>(base_.get()); }
    template <typename T> bool is() const { return as<T>() != nullptr; }
    const std::shared_ptr<const ErrorBase>& base() const { return base_; }

private:
    std::shared_ptr<const ErrorBase> base_;
};

} // namespace platform
