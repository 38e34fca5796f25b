#pragma once
// What the onboarding prompts need of the user manager: its log-in and sign-up pages over a
// screen. The default provider answers the process-wide user manager (none when it could not
// be made); tests install their own. Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/ViewController.hpp"

namespace tovix {

class VelkAccountPages {
public:
    virtual ~VelkAccountPages() = default;
    // Nothing when a viewer is logged in; otherwise the identity provider's page over withVC.
    virtual void presentUserLogIn(const std::shared_ptr<platform::ui::ViewController>& withVC) = 0;
    virtual void presentUserSignUp(const std::shared_ptr<platform::ui::ViewController>& withVC) = 0;

    using Provider = std::function<std::shared_ptr<VelkAccountPages>()>;
    // VelkUserManager::shared(), read at each call.
    static Provider sharedUserManager();
};

} // namespace tovix
