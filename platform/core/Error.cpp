/*
 * Builds error descriptions, preferring a string under kLocalizedDescriptionKey in the user info
 * and falling back to the generic text with domain and code.
 */
#include "platform/core/Error.hpp"

#include <fmt/format.h>

#include <cassert>

namespace platform {

std::string ErrorBase::genericDescription() const {
    return fmt::format("The operation couldn\u2019t be completed. ({} error {}.)", domain(), code());
}

std::string ErrorBase::localizedDescription() const {
    const AnyMap info = userInfo();
    if (auto d = info[kLocalizedDescriptionKey].asString())
        return *d;
    return genericDescription();
}

// The other members dereference base_ without a check, so it must not be null.
Error::Error(std::shared_ptr<const ErrorBase> base) : base_(std::move(base)) { assert(base_); }

Error Error::make(std::string domain, std::int64_t code, AnyMap userInfo) {
    return Error(std::make_shared<GenericError>(std::move(domain), code, std::move(userInfo)));
}

std::string Error::bridgedDescription() const {
    const AnyMap info = base_->userInfo();
    if (auto d = info[kLocalizedDescriptionKey].asString())
        return *d;
    // Calls genericDescription() directly, so a subclass's localizedDescription() override has no
    // effect here.
    return base_->genericDescription();
}

} // namespace platform
