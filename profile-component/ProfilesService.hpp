#pragma once
// The account component's service: the shared instance, the identity session, the cached
// account record, the identity token, the reconsent check, the account pages and their
// hand-back. It has no queue and no lock: completions run where the identity library
// delivers; browser state is touched on the main queue only.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Url.hpp"
#include "profile-component/ProfilesServiceProtocol.hpp"
#include "profile-component/ProfilesWebviewController.hpp"

namespace platform::notifications {
class NotificationCenter;
struct Notification;
} // namespace platform::notifications
namespace platform::identity {
class Identity;
}
namespace platform::store {
class SecureStore;
class UserDefaults;
} // namespace platform::store

namespace profiles {

class ProfilesService final : public ProfilesServiceProtocol,
                              public std::enable_shared_from_this<ProfilesService> {
public:
    // What the service works with: the process-wide ones by default.
    struct Environment {
        std::shared_ptr<platform::identity::Identity> identity;
        std::shared_ptr<platform::store::UserDefaults> userDefaults;
        std::shared_ptr<platform::store::SecureStore> secureStore;
        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter;
        static Environment standard();
    };

    using ServiceResult = platform::Result<std::shared_ptr<ProfilesServiceProtocol>, ProfilesError>;
    using URLResult = platform::Result<platform::Url, ProfilesError>;
    using URLCompletion = std::function<void(URLResult)>;
    using LogoutResult = platform::Result<bool, ProfilesError>;

    static ServiceResult shared();
    static ServiceResult initSharedInstance(std::shared_ptr<const ProfileContext> fromContext);
    // The environment the shared instance is made with (set before initSharedInstance).
    static void setSharedEnvironment(Environment environment);
    // Back to the placeholder (tests).
    static void resetSharedInstance();

    // A service of its own (the shared instance is made the same way). Fails with an empty API key.
    static platform::Result<std::shared_ptr<ProfilesService>, ProfilesError>
    create(std::shared_ptr<const ProfileContext> fromContext, Environment environment);

    std::shared_ptr<ProfilesWebviewController> profileWebView;

    // The interface.
    std::shared_ptr<const ProfileContext> context() const override { return context_; }
    void validateUser(UserCompletion onCompletion) override;
    void getUserJWT(TokenCompletion onCompletion) override;
    platform::reactive::AnyPublisher<std::string, ProfilesError> getUserJWT() override;
    bool handle(const std::optional<platform::Url>& open, const OpenURLOptions& options,
                HandbackCompletion completion) override;
    void presentSFWebViewController(const std::shared_ptr<platform::browser::Screen>& viewController,
                                    ScreenSet screen, const std::string& snowplowToken,
                                    std::optional<platform::browser::Color> barTintColor,
                                    std::optional<platform::browser::Color> controlTintColor) override;
    void checkReconsent(ReconsentCompletion completion) override;
    UserResult getLastCachedAccountInfo() override;

    // Session and cached account.
    bool validateGigyaSession();
    void getAccountInfo(UserCompletion onCompletion);
    // False when a write failed (a full disk).
    bool storeUserDetail(const ProfilesUser& user);
    bool storeSessionInfo(const std::string& secret, const std::string& token);
    void removeUserDetail();
    void userLoggedOut(std::function<void(LogoutResult)> onCompletion);
    void userLoggedOutWithError(const platform::Error& withError, UserCompletion onCompletion);

    // Account page addresses.
    void getScreenURL(ScreenSet screen, URLCompletion onCompletion);
    void process(const UserResult& validateResult, ScreenSet screen, const URLCompletion& with);
    std::string screenUrlPath(const ProfilesUserProtocol& user, const std::string& screenUrlBase,
                              ScreenSet andScreenSet) const;

    // Browser.
    void dismissSFWebview(std::function<void()> onCompletion);

    // Hand-back and e-mail links.
    void safariWebViewDidFinish(const platform::Url& url, HandbackCompletion onCompletion);
    void handbackFromWebView(const platform::Url& returnedURL, HandbackCompletion onCompletion);
    std::optional<ScreenSet> getHandbackScreenset(const platform::Url& from,
                                                  const std::string& keyword) const;
    // The page set a hand-back address names by its "from" (none when it names none, or twice).
    static std::optional<ScreenSet> handbackScreenset(const platform::Url& address);
    // The refusal of a hand-back that comes while another of its kind is being processed: that
    // other one goes on, so the refused one says nothing of how the log-in (or out) ends.
    static ProfilesError handbackUnderWay(ScreenSet screen);
    std::optional<std::string> extractCode(const platform::Url& url, const std::string& indexOf) const;
    std::optional<std::string> extractLink(const platform::Url& url, const std::string& indexOf) const;
    std::optional<std::string> extracPwResetLink(const platform::Url& url) const;
    bool isProfileEndpoint(const platform::Url& source) const;
    // A hand-back this service asked for: the app's scheme, an account page of ours
    // showing, and "from" naming the page set that was opened.
    bool isExpectedHandback(const platform::Url& source) const;
    bool isSignUpCompleteLink(const platform::Url& source) const;
    bool isResetPasswordLink(const platform::Url& source) const;
    void signupComplete(const platform::notifications::Notification& notification);
    void pwReset(const platform::notifications::Notification& notification);
    void presentSignupComplete(const std::shared_ptr<platform::browser::Screen>& viewController,
                               ScreenSet screen, platform::browser::Color barTintColor,
                               platform::browser::Color controlTintColor,
                               const std::optional<platform::Url>& signupURL);
    void presentPwReset(const std::shared_ptr<platform::browser::Screen>& viewController, ScreenSet screen,
                        platform::browser::Color barTintColor, platform::browser::Color controlTintColor,
                        const std::optional<platform::Url>& pwResetURL);
    // The topmost screen from base, or from the key window's root.
    static std::shared_ptr<platform::browser::Screen>
    getTopViewController(std::shared_ptr<platform::browser::Screen> base = nullptr);

    ProfilesService(std::shared_ptr<const ProfileContext> context, Environment environment);

private:
    std::optional<std::string> storedSessionItem(const std::string& key);
    void openOverTopmostScreen(
        const platform::notifications::Notification& notification,
        std::function<void(ProfilesService&, const std::shared_ptr<platform::browser::Screen>&,
                           const platform::Url&)>
            present);
    void onMain(std::function<void()> work);
    // The hand-back's outcome and the notification to post with it, if any.
    using HandbackReport = std::function<void(HandbackResult, std::optional<std::string>)>;
    void handback(const platform::Url& returnedURL, const HandbackReport& onCompletion);
    void accountReadForHandback(const HandbackReport& report);
    // A log-in that cannot be finished (the session not kept on the device, the account not
    // read): the session is logged out at the identity service when one is held, and nothing of
    // it stays on the device; then `then` runs.
    void forgetUnfinishedLogin(std::function<void()> then);
    void forgetFailedLogin();

    std::shared_ptr<const ProfileContext> context_;
    Environment env_;
    // The kinds of hand-back being processed; completions come on any thread.
    std::mutex handbackMutex_;
    std::set<ScreenSet> handbacksUnderWay_;
};

} // namespace profiles
