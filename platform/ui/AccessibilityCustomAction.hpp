#pragma once
// A custom accessibility action: a name, and either a block or a target–action pair,
// with user info attached. Performing it answers whether it was handled. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/AttachedValues.hpp"

namespace platform::ui {

class AccessibilityCustomAction : public std::enable_shared_from_this<AccessibilityCustomAction> {
public:
    using Handler = std::function<bool(AccessibilityCustomAction&)>;

    // With a block.
    static std::shared_ptr<AccessibilityCustomAction> create(std::string name, Handler handler);
    // With a target, held weakly, and its action: a released target answers false.
    template <typename T>
    static std::shared_ptr<AccessibilityCustomAction> create(std::string name,
                                                             const std::shared_ptr<T>& target,
                                                             bool (T::*action)(AccessibilityCustomAction&)) {
        std::weak_ptr<T> weak = target;
        auto made = create(std::move(name), [weak, action](AccessibilityCustomAction& a) {
            auto t = weak.lock();
            return t ? ((*t).*action)(a) : false;
        });
        made->hasTarget_ = true;
        return made;
    }

    AccessibilityCustomAction(std::string name, Handler handler)
        : name_(std::move(name)), handler_(std::move(handler)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const AnyMap& userInfo() const { return userInfo_; }
    void setUserInfo(AnyMap userInfo);
    // True for target–action actions.
    bool hasTarget() const { return hasTarget_; }

    // Runs the handler; no handler answers false.
    bool perform();

    // Values the app's extensions attach under their own keys, beside the user info.
    AttachedValues& attachedValues() { return attached_; }
    const AttachedValues& attachedValues() const { return attached_; }

private:
    std::string name_;
    Handler handler_;
    AnyMap userInfo_;
    bool hasTarget_ = false;
    AttachedValues attached_;
};

} // namespace platform::ui
