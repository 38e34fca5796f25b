/*
 * Adapts the shared user manager to the account pages interface, passing each request on with the
 * controller it was given. The provider returns null when there is no manager, so callers have to
 * check its result.
 */
#include "src/ios/Screens/LoginUplift/VelkAccountPages.hpp"

#include "src/ios/Application/Core/VelkUserManager.hpp"

namespace tovix {
namespace {

// The user manager's two pages, the manager held for the call only.
class UserManagerPages final : public VelkAccountPages {
public:
    explicit UserManagerPages(std::shared_ptr<VelkUserManager> manager) : manager_(std::move(manager)) {}
    void presentUserLogIn(const std::shared_ptr<platform::ui::ViewController>& withVC) override {
        manager_->presentUserLogIn(withVC);
    }
    void presentUserSignUp(const std::shared_ptr<platform::ui::ViewController>& withVC) override {
        manager_->presentUserSignUp(withVC);
    }

private:
    std::shared_ptr<VelkUserManager> manager_;
};

} // namespace

VelkAccountPages::Provider VelkAccountPages::sharedUserManager() {
    return []() -> std::shared_ptr<VelkAccountPages> {
        // Looked up when the provider runs, not when it is made, so a manager that appears later
        // is still found.
        auto manager = VelkUserManager::shared();
        if (!manager)
            return nullptr;
        return std::make_shared<UserManagerPages>(std::move(manager));
    };
}

} // namespace tovix
