#pragma once
// The app's own description of a user event (a setting switched on or off and the like):
// a small mutable record whose dictionary the core's protocol builds. Not the core's
// value of the same name (analytics::UserEventContext). Built and emitted on one thread.
#include <optional>
#include <string>

#include "analytics/src/Core/UserEventContext.hpp"

namespace tovix {

class UserEventContext final : public analytics::UserEventContextProtocol {
public:
    UserEventContext(analytics::Event::user action, std::string element,
                     std::optional<std::string> contentValue,
                     std::optional<analytics::UserConsent> userConsent)
        : action_(action), element_(std::move(element)), contentValue_(std::move(contentValue)),
          userConsent_(std::move(userConsent)) {}

    analytics::Event::user action() const override { return action_; }
    analytics::UserEventContentCategory contentCategory() const override { return contentCategory_; }
    std::string element() const override { return element_; }
    std::optional<std::string> contentValue() const override { return contentValue_; }
    std::optional<analytics::UserConsent> userConsent() const override { return userConsent_; }
    std::optional<std::string> elementContext() const override { return elementContext_; }
    std::optional<std::string> idfa() const override { return idfa_; }

    void setAction(analytics::Event::user value) { action_ = value; }
    void setElement(std::string value) { element_ = std::move(value); }
    void setContentValue(std::optional<std::string> value) { contentValue_ = std::move(value); }
    void setUserConsent(std::optional<analytics::UserConsent> value) { userConsent_ = std::move(value); }
    void setElementContext(std::optional<std::string> value) { elementContext_ = std::move(value); }
    void setIdfa(std::optional<std::string> value) { idfa_ = std::move(value); }
    void setContentCategory(analytics::UserEventContentCategory value) {
        contentCategory_ = std::move(value);
    }

private:
    std::optional<std::string> elementContext_;
    std::optional<std::string> idfa_;
    analytics::Event::user action_;
    std::string element_;
    std::optional<std::string> contentValue_;
    std::optional<analytics::UserConsent> userConsent_;
    analytics::UserEventContentCategory contentCategory_ = analytics::UserEventContentCategory::app();
};

} // namespace tovix
