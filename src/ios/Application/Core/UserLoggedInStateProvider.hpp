#pragma once
// Where the root coordinator gets the account state from: the user manager (through the small
// face below, so that a test can give a recording one), the signed-in publisher and the
// who's-watching link.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/reactive/Reactive.hpp"
#include "platform/ui/ViewController.hpp"
#include "profile-component/ProfilesServiceProtocol.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkUserManager;

// What the root coordinator and the application delegate use of the user manager.
class VelkAppUserManaging {
public:
    virtual ~VelkAppUserManaging() = default;
    // Answers on the main queue.
    virtual void isUserLoggedIn(std::function<void(bool)> completion) = 0;
    // One value, replayed to later subscribers, on the main queue.
    virtual platform::reactive::AnyPublisher<bool, platform::reactive::Never> isUserLoggedIn() = 0;
    // Answers on the account component's thread.
    virtual void updateReconsentState(profiles::ReconsentCompletion completion) = 0;
    virtual void presentUserReconsent(const std::shared_ptr<platform::ui::ViewController>& withVC) = 0;
    // Offers an opened URL to the account component: true when it is an account hand-back.
    virtual bool handle(const platform::Url& url, const profiles::OpenURLOptions& options,
                        profiles::HandbackCompletion completion) = 0;
};

// The face over the real user manager.
std::shared_ptr<VelkAppUserManaging> makeAppUserManaging(std::shared_ptr<VelkUserManager> manager);

class UserLoggedInStateProvider {
public:
    virtual ~UserLoggedInStateProvider() = default;
    // Default: the shared user manager, none when it cannot be made.
    virtual std::shared_ptr<VelkAppUserManaging> userManager() const;
    // Default: none without a user manager, else its signed-in publisher.
    virtual std::optional<platform::reactive::AnyPublisher<bool, platform::reactive::Never>>
    userLoginStatePublisher() const;
    // Default: the who's-watching link with the flag as payload.
    virtual VelkLink subprofileWWSLink(bool canBypassWWS) const;
};

class DefaultUserLoggedInStateProvider final : public UserLoggedInStateProvider {};

} // namespace tovix
