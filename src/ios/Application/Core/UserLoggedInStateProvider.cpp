/*
 * Puts the user manager behind a small interface and builds the provider's default answers on it.
 * Calls on the face are passed straight to the manager, except URL handling, which goes to the
 * manager's profiles object.
 */
#include "src/ios/Application/Core/UserLoggedInStateProvider.hpp"

#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {
namespace {

class UserManagerFace final : public VelkAppUserManaging {
public:
    // The manager must not be null, because the methods below follow it unchecked;
    // makeAppUserManaging keeps that rule.
    explicit UserManagerFace(std::shared_ptr<VelkUserManager> manager) : manager_(std::move(manager)) {}
    void isUserLoggedIn(std::function<void(bool)> completion) override {
        manager_->isUserLoggedIn(std::move(completion));
    }
    platform::reactive::AnyPublisher<bool, platform::reactive::Never> isUserLoggedIn() override {
        return manager_->isUserLoggedIn();
    }
    void updateReconsentState(profiles::ReconsentCompletion completion) override {
        manager_->updateReconsentState(std::move(completion));
    }
    void presentUserReconsent(const std::shared_ptr<platform::ui::ViewController>& withVC) override {
        manager_->presentUserReconsent(withVC);
    }
    bool handle(const platform::Url& url, const profiles::OpenURLOptions& options,
                profiles::HandbackCompletion completion) override {
        // Without profiles the answer is false and the completion is dropped uncalled, so a caller
        // must not wait for it after a false caused that way.
        auto profiles = manager_->profiles();
        return profiles && profiles->handle(url, options, std::move(completion));
    }

private:
    std::shared_ptr<VelkUserManager> manager_;
};

} // namespace

std::shared_ptr<VelkAppUserManaging> makeAppUserManaging(std::shared_ptr<VelkUserManager> manager) {
    if (!manager)
        return nullptr;
    return std::make_shared<UserManagerFace>(std::move(manager));
}

// Makes a new face on each call over the shared manager, so two results can differ as pointers
// while acting on the same manager.
std::shared_ptr<VelkAppUserManaging> UserLoggedInStateProvider::userManager() const {
    return makeAppUserManaging(VelkUserManager::shared());
}

std::optional<platform::reactive::AnyPublisher<bool, platform::reactive::Never>>
UserLoggedInStateProvider::userLoginStatePublisher() const {
    // Goes through the virtual userManager, so a subclass that replaces only that method also
    // changes this publisher.
    auto manager = userManager();
    if (!manager)
        return std::nullopt;
    return manager->isUserLoggedIn();
}

VelkLink UserLoggedInStateProvider::subprofileWWSLink(bool canBypassWWS) const {
    return VelkScreenType::subprofileWhosWatching(canBypassWWS).toLink();
}

} // namespace tovix
