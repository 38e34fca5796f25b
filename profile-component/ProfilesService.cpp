#include "profile-component/ProfilesService.hpp"

#include <iostream>
#include <map>
#include <mutex>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/store/KeyedArchive.hpp"
#include "platform/store/SecureStore.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/Constants.hpp"

namespace profiles {

using platform::AnyMap;
using platform::AnyValue;
using platform::Error;
using platform::Url;
using platform::UrlComponents;
using platform::UrlQueryItem;
using platform::browser::Color;
using platform::browser::Screen;
using platform::identity::IdentityResponse;

namespace {

struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<ProfilesService> service;
    std::optional<ProfilesService::Environment> environment;
};

SharedSlot& slot() {
    static SharedSlot s;
    return s;
}

bool isPlaceholder(const ProfilesService& service) {
    return dynamic_cast<const NoInitalisedContext*>(service.context().get()) != nullptr;
}

std::shared_ptr<ProfilesService> placeholder(const ProfilesService::Environment& environment) {
    return std::make_shared<ProfilesService>(std::make_shared<NoInitalisedContext>(), environment);
}

void log(const std::string& line) {
    std::clog << line << "\n";
}

std::optional<std::int64_t> integer(const IdentityResponse& response, const std::string& key) {
    if (auto v = response.value(key))
        if (v->isInteger())
            return v->asInt();
    return std::nullopt;
}

std::optional<std::string> text(const IdentityResponse& response, const std::string& key) {
    if (auto v = response.value(key))
        if (auto s = v->stringPtr())
            return *s;
    return std::nullopt;
}

// The hand-back's parameters: query items by exact name, decoded; a name given twice is
// refused (no value), so a crafted address cannot override an earlier item.
std::optional<std::string> handbackParameter(const Url& url, const std::string& name) {
    auto components = UrlComponents::fromUrl(url, true);
    if (!components)
        return std::nullopt;
    auto items = components->queryItems();
    if (!items)
        return std::nullopt;
    std::optional<std::string> found;
    int count = 0;
    for (const auto& item : *items) {
        if (item.name != name)
            continue;
        ++count;
        found = item.value.value_or("");
    }
    if (count != 1)
        return std::nullopt;
    return found;
}

// The page set a hand-back address names under `keyword`.
std::optional<ScreenSet> screensetIn(const Url& url, const std::string& keyword) {
    auto value = handbackParameter(url, keyword);
    if (!value)
        return std::nullopt;
    return platform::fromRawValue<ScreenSet>(*value);
}

std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Shared instance.

ProfilesService::Environment ProfilesService::Environment::standard() {
    return {platform::identity::Identity::shared(), platform::store::UserDefaults::standard(),
            platform::store::SecureStore::standard(),
            platform::notifications::NotificationCenter::defaultCenter()};
}

ProfilesService::ProfilesService(std::shared_ptr<const ProfileContext> context, Environment environment)
    : profileWebView(std::make_shared<ProfilesWebviewController>(environment.notificationCenter)),
      context_(std::move(context)), env_(std::move(environment)) {}

platform::Result<std::shared_ptr<ProfilesService>, ProfilesError>
ProfilesService::create(std::shared_ptr<const ProfileContext> fromContext, Environment environment) {
    using R = platform::Result<std::shared_ptr<ProfilesService>, ProfilesError>;
    if (!fromContext || fromContext->apiKey().empty())
        return R::failure(ProfilesError::initialization("Velk Profiles api key cannot not be an empty."));
    auto service = std::make_shared<ProfilesService>(std::move(fromContext), std::move(environment));
    auto& center = *service->env_.notificationCenter;
    center.addObserver(service, &ProfilesService::signupComplete, Constants::signupCompleteNotification);
    center.addObserver(service, &ProfilesService::pwReset, Constants::pwResetNotification);
    return R::success(std::move(service));
}

ProfilesService::ServiceResult ProfilesService::shared() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.service || isPlaceholder(*s.service))
        return ServiceResult::failure(
            ProfilesError::initialization("A shared Profiles service instance has not been initialised."));
    return ServiceResult::success(s.service);
}

ProfilesService::ServiceResult
ProfilesService::initSharedInstance(std::shared_ptr<const ProfileContext> fromContext) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    auto environment = s.environment.value_or(Environment::standard());
    if (!s.service)
        s.service = placeholder(environment);
    if (!isPlaceholder(*s.service))
        return ServiceResult::failure(
            ProfilesError::initialization("Velk Profiles shared instance is already initialised."));
    auto made = create(std::move(fromContext), environment);
    if (!made)
        return ServiceResult::failure(made.error());
    s.service = made.value();
    environment.identity->initialize(s.service->context_->apiKey(), s.service->context_->apiDomain());
    return ServiceResult::success(s.service);
}

void ProfilesService::setSharedEnvironment(Environment environment) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.environment = std::move(environment);
}

void ProfilesService::resetSharedInstance() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.service.reset();
    s.environment.reset();
}

// Session and cached account.

std::optional<std::string> ProfilesService::storedSessionItem(const std::string& key) {
    if (auto value = env_.secureStore->string(key))
        return value;
    // An earlier version kept the item in the defaults store: move it to the secure store.
    auto old = env_.userDefaults->string(key);
    if (!old)
        return std::nullopt;
    // Removed from the old place only once the new one holds it.
    if (env_.secureStore->set(*old, key))
        env_.userDefaults->removeObject(key);
    return old;
}

bool ProfilesService::validateGigyaSession() {
    if (env_.identity->isSessionValid())
        return true;
    auto secret = storedSessionItem(Constants::userProfileuserSessionSecretKey);
    if (!secret)
        return false;
    auto token = storedSessionItem(Constants::userProfileuserSessionTokenKey);
    if (!token)
        return false;
    env_.identity->setSession({*token, *secret});
    return true;
}

void ProfilesService::validateUser(UserCompletion onCompletion) {
    if (env_.identity->isSessionValid()) {
        getAccountInfo(std::move(onCompletion));
        return;
    }
    auto secret = storedSessionItem(Constants::userProfileuserSessionSecretKey);
    if (!secret) {
        onCompletion(UserResult::failure(ProfilesError::secretKeyNotSet()));
        return;
    }
    auto token = storedSessionItem(Constants::userProfileuserSessionTokenKey);
    if (!token) {
        removeUserDetail();
        onCompletion(UserResult::failure(ProfilesError::invalidUser("invalid key or missing token.")));
        return;
    }
    env_.identity->setSession({*token, *secret});
    getAccountInfo(std::move(onCompletion));
}

void ProfilesService::getAccountInfo(UserCompletion onCompletion) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    env_.identity->request(Constants::gigyaGetAccountInfo)
        ->send([weak, onCompletion = std::move(onCompletion)](std::optional<IdentityResponse> response,
                                                              std::optional<Error> error) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!error && response) {
                if (auto user = ProfilesUser::fromGigyaResponse(response->json())) {
                    // The record is a cache of the answer: when the device cannot keep it (a
                    // full disk) the answer's account is passed on, not an older or missing
                    // record (which would end the session).
                    onCompletion(self->storeUserDetail(*user) ? self->getLastCachedAccountInfo()
                                                              : UserResult::success(user));
                    return;
                }
                // An answer without a usable account: nothing is stored.
                onCompletion(
                    UserResult::failure(ProfilesError::decode("unable to read the account information.")));
                return;
            }
            if (!error) {
                onCompletion(
                    UserResult::failure(ProfilesError::decode("unable to read the account information.")));
                return;
            }
            if (error->code() == platform::identity::kConnectionFailed) {
                onCompletion(self->getLastCachedAccountInfo());
                return;
            }
            self->userLoggedOutWithError(*error, onCompletion);
        });
}

bool ProfilesService::storeUserDetail(const ProfilesUser& user) {
    // The signature and its time stamp are secrets: they go to the secure store, and the
    // record in the defaults store keeps them empty.
    auto redacted = user.replacingSignature("", "");
    return env_.secureStore->set(user.userUIDSignature(), Constants::userProfileuserSignatureKey) &&
           env_.secureStore->set(user.usersignatureTimestamp(), Constants::userProfileuserSignatureTimestampKey) &&
           env_.userDefaults->set(platform::store::KeyedArchiver::archivedData(*redacted),
                                  Constants::userProfileuserDefaultKey);
}

bool ProfilesService::storeSessionInfo(const std::string& secret, const std::string& token) {
    return env_.secureStore->set(secret, Constants::userProfileuserSessionSecretKey) &&
           env_.secureStore->set(token, Constants::userProfileuserSessionTokenKey);
}

void ProfilesService::forgetFailedLogin() {
    env_.identity->clearSessions();
    removeUserDetail();
}

void ProfilesService::forgetUnfinishedLogin(std::function<void()> then) {
    auto identity = env_.identity;
    if (!identity->session()) {
        forgetFailedLogin();
        then();
        return;
    }
    // Logged out at the service too, or the next log-in would leave this session there for good.
    // The local state goes whatever the log-out answers.
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    identity->logout([weak, identity, then = std::move(then)](auto, auto) {
        identity->clearSessions();
        if (auto self = weak.lock())
            self->removeUserDetail();
        then();
    });
}

void ProfilesService::removeUserDetail() {
    env_.userDefaults->removeObject(Constants::userProfileuserDefaultKey);
    for (const auto& key :
         {Constants::userProfileuserSessionSecretKey, Constants::userProfileuserSessionTokenKey}) {
        env_.secureStore->remove(key);
        if (env_.userDefaults->contains(key))
            env_.userDefaults->removeObject(key);
    }
    env_.secureStore->remove(Constants::userProfileuserSignatureKey);
    env_.secureStore->remove(Constants::userProfileuserSignatureTimestampKey);
}

UserResult ProfilesService::getLastCachedAccountInfo() {
    auto notARecord = [] {
        return UserResult::failure(ProfilesError::invalidUser("failed to unarchive user profile object."));
    };
    auto data = env_.userDefaults->data(Constants::userProfileuserDefaultKey);
    if (!data)
        return notARecord();
    auto reader = platform::store::KeyedUnarchiver::forReading(*data);
    if (!reader)
        return UserResult::failure(ProfilesError::invalidUser(reader.error().localizedDescription()));
    std::shared_ptr<const ProfilesUser> user = reader.value().decodeRootObject<ProfilesUser>();
    if (!user)
        return notARecord();
    auto signature = env_.secureStore->string(Constants::userProfileuserSignatureKey);
    auto timestamp = env_.secureStore->string(Constants::userProfileuserSignatureTimestampKey);
    if (signature && timestamp) {
        user = user->replacingSignature(*signature, *timestamp);
    } else if (!user->userUIDSignature().empty() || !user->usersignatureTimestamp().empty()) {
        // A record stored in the clear by an earlier version: move its secrets.
        storeUserDetail(*user);
    }
    return UserResult::success(user);
}

void ProfilesService::userLoggedOutWithError(const Error& withError, UserCompletion onCompletion) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    auto identity = env_.identity;
    identity->logout([weak, identity, withError, onCompletion = std::move(onCompletion)](auto, auto) {
        identity->clearSessions();
        if (auto self = weak.lock())
            self->removeUserDetail();
        onCompletion(UserResult::failure(ProfilesError::general(withError.localizedDescription())));
    });
}

void ProfilesService::userLoggedOut(std::function<void(LogoutResult)> onCompletion) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    auto identity = env_.identity;
    identity->logout([weak, identity, onCompletion = std::move(onCompletion)](
                         std::optional<IdentityResponse> response, std::optional<Error> error) {
        identity->clearSessions();
        if (auto self = weak.lock())
            self->removeUserDetail();
        if (error) {
            log("Error Logout: " + error->localizedDescription());
            if (error->code() == platform::identity::kUnauthorized)
                onCompletion(LogoutResult::failure(ProfilesError::unauthorizedUserLogout()));
            else
                onCompletion(LogoutResult::failure(ProfilesError::general(error->localizedDescription())));
            return;
        }
        // The answer can carry session details: only its arrival is logged.
        log(response && !response->jsonText().empty() ? "Response: received" : "No Response");
        onCompletion(LogoutResult::success(true));
    });
}

// Identity token and reconsent.

void ProfilesService::getUserJWT(TokenCompletion onCompletion) {
    if (!validateGigyaSession()) {
        onCompletion(TokenResult::failure(ProfilesError::invalidUser("Invalid user")));
        return;
    }
    env_.identity->request(Constants::gigyaAccountJWT)
        ->send([onCompletion = std::move(onCompletion)](std::optional<IdentityResponse> response, auto) {
            if (response && integer(*response, "errorCode") == 0)
                if (auto token = text(*response, "id_token")) {
                    onCompletion(TokenResult::success(*token));
                    return;
                }
            onCompletion(TokenResult::failure(ProfilesError::server("fail to get jwt token in response")));
        });
}

platform::reactive::AnyPublisher<std::string, ProfilesError> ProfilesService::getUserJWT() {
    using namespace platform::reactive;
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    return Deferred<std::string, ProfilesError>([weak] {
               return Future<std::string, ProfilesError>([weak](auto promise) {
                   auto self = weak.lock();
                   if (!self) {
                       promise(TokenResult::failure(ProfilesError::invalidUser("Invalid User")));
                       return;
                   }
                   self->getUserJWT([promise](TokenResult result) { promise(std::move(result)); });
               });
           })
        .eraseToAnyPublisher();
}

void ProfilesService::checkReconsent(ReconsentCompletion completion) {
    if (!validateGigyaSession()) {
        completion(ReconsentResult::failure(ProfilesError::general("fail to set gigya session")));
        return;
    }
    env_.identity->request(Constants::gigyaAccountVerifyLogin)
        ->send([completion = std::move(completion)](std::optional<IdentityResponse> response, auto) {
            auto code = response ? integer(*response, "errorCode") : std::nullopt;
            if (!code) {
                completion(
                    ReconsentResult::failure(ProfilesError::server("fail to get error code in response")));
                return;
            }
            ReconsentAnswer answer;
            if (*code == platform::identity::kReconsentRequired) {
                answer.reconsent = true;
            } else if (*code == platform::identity::kUnauthorized) {
                // The identity service no longer knows the session (the account removed, say).
                completion(ReconsentResult::failure(ProfilesError::invalidUser("the session was refused")));
                return;
            } else if (*code != 0) {
                completion(ReconsentResult::failure(
                    ProfilesError::server("unexpected error code " + std::to_string(*code))));
                return;
            }
            answer.detail = text(*response, "errorDetails");
            answer.statusCode = integer(*response, "statusCode");
            answer.statusReason = text(*response, "statusReason");
            completion(ReconsentResult::success(answer));
        });
}

// Account page addresses.

void ProfilesService::getScreenURL(ScreenSet screen, URLCompletion onCompletion) {
    if (screen != ScreenSet::settings && screen != ScreenSet::reconsent) {
        auto text = context_->endPoint().value() + profiles::screenURL(screen) +
                    "next=" + nextURL(context_->fromApp(), screen);
        if (auto url = Url::parse(text))
            onCompletion(URLResult::success(*url));
        else
            onCompletion(URLResult::failure(ProfilesError::decode("unable to build screen url endpoint. " +
                                                                  profiles::screenURL(screen))));
        return;
    }
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    validateUser([weak, screen, onCompletion = std::move(onCompletion)](UserResult result) {
        if (auto self = weak.lock())
            self->process(result, screen, onCompletion);
    });
}

void ProfilesService::process(const UserResult& validateResult, ScreenSet screen, const URLCompletion& with) {
    if (!validateResult) {
        with(URLResult::failure(validateResult.error()));
        return;
    }
    const auto& user = *validateResult.value();
    auto base = context_->endPoint().value();
    auto token = nextURL(context_->fromApp(), screen);
    auto failure = [&] {
        with(URLResult::failure(
            ProfilesError::decode("unable to parse screen url. " + profiles::screenURL(screen))));
    };
    std::optional<std::string> text;
    auto signedItems = [&](std::vector<UrlQueryItem> items) {
        items.emplace_back("mode", "chromeless");
        items.emplace_back("siteUID", user.userId());
        items.emplace_back("UIDSig", user.userUIDSignature());
        items.emplace_back("UIDTimestamp", user.usersignatureTimestamp());
        return items;
    };
    if (screen == ScreenSet::reconsent) {
        auto components = UrlComponents::parse(base + profiles::screenURL(screen));
        if (!components)
            return failure();
        components->setQueryItems(
            signedItems(components->queryItems().value_or(std::vector<UrlQueryItem>{})));
        auto joined = components->string();
        if (!joined)
            return failure();
        text = *joined + "#screen=incomplete-profile&next=" + token;
    } else if (screen == ScreenSet::settings) {
        auto components = UrlComponents::parse(base);
        if (!components)
            return failure();
        components->setPath("/settings/index.html");
        auto items = signedItems(components->queryItems().value_or(std::vector<UrlQueryItem>{}));
        items.emplace_back("next", token);
        components->setQueryItems(items);
        text = components->string();
    } else {
        text = screenUrlPath(user, profiles::screenURL(screen), screen);
    }
    auto url = text ? Url::parse(*text) : std::nullopt;
    if (!url)
        return failure();
    with(URLResult::success(*url));
}

std::string ProfilesService::screenUrlPath(const ProfilesUserProtocol& user, const std::string& screenUrlBase,
                                           ScreenSet andScreenSet) const {
    return context_->endPoint().value() + screenUrlBase +
           "next=" + nextURL(context_->fromApp(), andScreenSet) + "&siteUID=" + user.userId() +
           "&UIDSig=" + user.userUIDSignature() + "&UIDTimestamp=" + user.usersignatureTimestamp();
}

// Browser.

void ProfilesService::onMain(std::function<void()> work) {
    if (platform::dispatch::isMainThread()) {
        work();
        return;
    }
    platform::dispatch::DispatchQueue::main()->async(std::move(work));
}

void ProfilesService::presentSFWebViewController(const std::shared_ptr<Screen>& viewController,
                                                 ScreenSet screen, const std::string& snowplowToken,
                                                 std::optional<Color> barTintColor,
                                                 std::optional<Color> controlTintColor) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    getScreenURL(screen, [weak, viewController, screen, snowplowToken, barTintColor,
                          controlTintColor](URLResult result) {
        auto self = weak.lock();
        if (!self || !result)
            return;
        log("** URL: " + loggableAddress(result.value()));
        // The address of a signed page arrives on the identity library's thread; the browser
        // is only touched on the main queue.
        auto url = result.value();
        self->onMain([weak, viewController, url, screen, snowplowToken, barTintColor, controlTintColor] {
            if (auto self = weak.lock())
                self->profileWebView->launchWebview(viewController, url, screen, snowplowToken, barTintColor,
                                                    controlTintColor);
        });
    });
}

void ProfilesService::dismissSFWebview(std::function<void()> onCompletion) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    onMain([weak, onCompletion = std::move(onCompletion)]() mutable {
        if (auto self = weak.lock())
            self->profileWebView->dismissWebview(std::move(onCompletion));
    });
}

// Hand-back.

bool ProfilesService::handle(const std::optional<Url>& open, const OpenURLOptions&,
                             HandbackCompletion completion) {
    if (!open)
        return false;
    if (isProfileEndpoint(*open)) {
        if (!isExpectedHandback(*open))
            return false;
        safariWebViewDidFinish(*open, std::move(completion));
        return true;
    }
    if (isSignUpCompleteLink(*open)) {
        env_.notificationCenter->post(Constants::signupCompleteNotification, AnyValue::box(*open));
        return true;
    }
    if (isResetPasswordLink(*open)) {
        env_.notificationCenter->post(Constants::pwResetNotification, AnyValue::box(*open));
        return true;
    }
    return false;
}

bool ProfilesService::isProfileEndpoint(const Url& source) const {
    auto host = source.host();
    return host && *host == Constants::velkprofilesIndicator;
}

bool ProfilesService::isExpectedHandback(const Url& source) const {
    auto scheme = source.scheme();
    if (!scheme || lower(*scheme) != lower(context_->handbackScheme()))
        return false;
    // Read on the main queue, where the browser state lives.
    if (!platform::dispatch::isMainThread() || !profileWebView->safariVC || !profileWebView->fromScreen)
        return false;
    auto from = getHandbackScreenset(source, Constants::fromScreenset);
    if (!from)
        return false;
    // The account settings page offers a log-out of its own.
    if (*from == ScreenSet::logout && *profileWebView->fromScreen == ScreenSet::settings)
        return true;
    return *from == *profileWebView->fromScreen;
}

void ProfilesService::safariWebViewDidFinish(const Url& url, HandbackCompletion onCompletion) {
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    auto center = env_.notificationCenter;
    platform::dispatch::DispatchQueue::main()->async(
        [weak, center, url, onCompletion = std::move(onCompletion)] {
            auto self = weak.lock();
            if (!self)
                return;
            // The notification goes out before the dismissal is asked for, so observers have heard
            // it by the time the caller learns the outcome. It goes out on the main queue, whatever
            // thread the answer came on: the app's observers then run in their order, none racing
            // another's main-queue work.
            self->handback(
                url, [weak, center, onCompletion](HandbackResult result, std::optional<std::string> posted) {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    self->onMain([weak, center, onCompletion, result, posted] {
                        auto self = weak.lock();
                        if (!self)
                            return;
                        if (posted)
                            center->post(*posted);
                        self->dismissSFWebview([onCompletion, result] { onCompletion(result); });
                    });
                });
        });
}

std::optional<ScreenSet> ProfilesService::getHandbackScreenset(const Url& from,
                                                               const std::string& keyword) const {
    return screensetIn(from, keyword);
}

std::optional<ScreenSet> ProfilesService::handbackScreenset(const Url& address) {
    return screensetIn(address, Constants::fromScreenset);
}

ProfilesError ProfilesService::handbackUnderWay(ScreenSet screen) {
    return ProfilesError::general("A " + caseName(screen) + " hand-back is already being processed");
}

std::optional<std::string> ProfilesService::extractCode(const Url& url, const std::string& indexOf) const {
    return handbackParameter(url, indexOf);
}

void ProfilesService::accountReadForHandback(const HandbackReport& report) {
    getAccountInfo([report](UserResult result) {
        if (!result) {
            report(HandbackResult::failure(result.error()), std::nullopt);
            return;
        }
        report(HandbackResult::success(AnyValue::box(result.value())), VelkProfilesAccountUpdate);
    });
}

void ProfilesService::handbackFromWebView(const Url& returnedURL, HandbackCompletion onCompletion) {
    auto center = env_.notificationCenter;
    handback(returnedURL, [center, onCompletion = std::move(onCompletion)](
                              HandbackResult result, std::optional<std::string> posted) {
        onCompletion(std::move(result));
        if (posted)
            center->post(*posted);
    });
}

void ProfilesService::handback(const Url& returnedURL, const HandbackReport& onCompletion) {
    auto screen = getHandbackScreenset(returnedURL, Constants::fromScreenset);
    if (!screen) {
        onCompletion(HandbackResult::failure(ProfilesError::general("Unknown from received from SFWebview")),
                     std::nullopt);
        return;
    }
    // One hand-back of a kind at a time: a repeated one would log in (or out) twice.
    bool underWay = false;
    {
        std::lock_guard lock(handbackMutex_);
        underWay = !handbacksUnderWay_.insert(*screen).second;
    }
    if (underWay) {
        onCompletion(HandbackResult::failure(handbackUnderWay(*screen)), std::nullopt);
        return;
    }
    std::weak_ptr<ProfilesService> owner = weak_from_this();
    const HandbackReport report = [owner, kind = *screen, onCompletion](HandbackResult result,
                                                                        std::optional<std::string> posted) {
        if (auto self = owner.lock()) {
            std::lock_guard lock(self->handbackMutex_);
            self->handbacksUnderWay_.erase(kind);
        }
        onCompletion(std::move(result), std::move(posted));
    };
    switch (*screen) {
    case ScreenSet::login: {
        auto uid = extractCode(returnedURL, Constants::UID);
        auto signature = extractCode(returnedURL, Constants::UIDSignature);
        auto timestamp = extractCode(returnedURL, Constants::UIDTimestamp);
        if (!uid || !signature || !timestamp) {
            report(HandbackResult::failure(
                       ProfilesError::decode("unable to extract UID values from url string.")),
                   std::nullopt);
            return;
        }
        AnyMap parameters;
        parameters.set(Constants::siteUID, *uid);
        parameters.set(Constants::UID, *uid);
        parameters.set(Constants::targetEnv, Constants::targetEnvValue);
        parameters.set(Constants::newUser, "false");
        parameters.set(Constants::UIDSig, *signature);
        parameters.set(Constants::UIDTimestamp, *timestamp);
        parameters.set(Constants::apiKey, context_->apiKey());
        parameters.set(Constants::sessionExpiration, Constants::sessionExpirationValue);
        auto request = env_.identity->request(Constants::gigyaAccountNotify);
        request->parameters = std::move(parameters);
        std::weak_ptr<ProfilesService> weak = weak_from_this();
        auto identity = env_.identity;
        request->send([weak, identity, report](std::optional<IdentityResponse> response,
                                               std::optional<Error> error) {
            if (error) {
                report(HandbackResult::failure(ProfilesError::server(error->localizedDescription())),
                       std::nullopt);
                return;
            }
            std::optional<std::string> secret;
            std::optional<std::string> token;
            if (response)
                if (auto info = response->value(Constants::sessionInfo); info && info->mapPtr()) {
                    if (auto s = info->mapPtr()->find(Constants::sessionSecret))
                        secret = s->asString();
                    if (auto t = info->mapPtr()->find(Constants::sessionToken))
                        token = t->asString();
                }
            if (!secret || !token) {
                report(
                    HandbackResult::failure(ProfilesError::decode("unable to retrieve sessionInfo values.")),
                    std::nullopt);
                return;
            }
            auto self = weak.lock();
            if (!self)
                return;
            if (!identity->setSession({*token, *secret}) || !self->storeSessionInfo(*secret, *token)) {
                // Not signed in on a device that cannot keep the session (a full disk).
                self->forgetUnfinishedLogin([report] {
                    report(HandbackResult::failure(
                               ProfilesError::storage("unable to keep the session on this device.")),
                           std::nullopt);
                });
                return;
            }
            // Without the account the log-in is not finished: the app would hold a session it
            // shows as signed out, and the next log-in would leave this one at the service.
            self->getAccountInfo([weak, report](UserResult result) {
                if (result) {
                    report(HandbackResult::success(AnyValue::box(result.value())), VelkProfilesAccountUpdate);
                    return;
                }
                auto self = weak.lock();
                if (!self)
                    return;
                self->forgetUnfinishedLogin([report, error = result.error()] {
                    report(HandbackResult::failure(error), std::nullopt);
                });
            });
        });
        return;
    }
    case ScreenSet::logout: {
        // The log-out has ended the session on the device whatever the identity service answered
        // (an answer that cannot be read, a reset connection): it is announced in every case, so
        // that the app does not go on as signed in with nothing stored. A failure is still
        // reported as one.
        userLoggedOut([report](LogoutResult result) {
            if (result)
                report(HandbackResult::success(AnyValue(result.value())), VelkProfilesAccountLoggedOut);
            else if (result.error().kind() == ProfilesError::Kind::unauthorizedUserLogout)
                report(HandbackResult::success(std::nullopt), VelkProfilesAccountLoggedOut);
            else
                report(HandbackResult::failure(result.error()), VelkProfilesAccountLoggedOut);
        });
        return;
    }
    case ScreenSet::settings:
        accountReadForHandback(report);
        return;
    case ScreenSet::signup:
    case ScreenSet::pwreset:
    case ScreenSet::reconsent:
        report(HandbackResult::failure(ProfilesError::general("Unsupported screenset:" + caseName(*screen))),
               std::nullopt);
        return;
    }
}

// E-mail links.

std::optional<std::string> ProfilesService::extractLink(const Url& url, const std::string& indexOf) const {
    auto text = url.query().value_or(url.absoluteString());
    auto first = text.find(indexOf);
    if (first == std::string::npos || indexOf.empty())
        return std::nullopt;
    auto start = first + indexOf.size();
    auto second = text.find(indexOf, start);
    auto piece = text.substr(start, second == std::string::npos ? std::string::npos : second - start);
    if (piece.size() <= 1)
        return std::nullopt;
    return piece.substr(1);
}

std::optional<std::string> ProfilesService::extracPwResetLink(const Url& url) const {
    auto text = url.absoluteString();
    auto marker = Constants::resetPwlink + "=";
    auto at = text.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    return text.substr(at + marker.size());
}

bool ProfilesService::isSignUpCompleteLink(const Url& source) const {
    auto host = source.host();
    auto base = Url::parse(context_->endPoint().value());
    auto baseHost = base ? base->host() : std::nullopt;
    auto link = extractLink(source, Constants::emailVerificationLink);
    if (!host || !baseHost || !link)
        return false;
    auto inner = Url::parse(*link);
    auto innerHost = inner ? inner->host() : std::nullopt;
    return innerHost && *host == *baseHost && *innerHost == Constants::gigyaAccountDomain();
}

bool ProfilesService::isResetPasswordLink(const Url& source) const {
    auto host = source.host();
    auto base = Url::parse(context_->endPoint().value());
    auto baseHost = base ? base->host() : std::nullopt;
    auto link = extractLink(source, Constants::resetPwlink);
    if (!host || !baseHost || !link)
        return false;
    auto decoded = platform::percentDecode(*link);
    if (!decoded)
        return false;
    auto inner = Url::parse(*decoded);
    auto innerHost = inner ? inner->host() : std::nullopt;
    return innerHost && *host == *baseHost && *innerHost == *baseHost;
}

// Both e-mail links close any account page first, then open their own page over the topmost screen.
void ProfilesService::openOverTopmostScreen(
    const platform::notifications::Notification& notification,
    std::function<void(ProfilesService&, const std::shared_ptr<Screen>&, const Url&)> present) {
    auto url = notification.object.as<Url>();
    if (!url)
        return;
    std::weak_ptr<ProfilesService> weak = weak_from_this();
    platform::dispatch::DispatchQueue::main()->async([weak, url, present = std::move(present)] {
        auto self = weak.lock();
        if (!self)
            return;
        self->dismissSFWebview([weak, url, present] {
            auto top = getTopViewController();
            if (!top)
                return;
            if (auto self = weak.lock())
                present(*self, top, *url);
        });
    });
}

void ProfilesService::signupComplete(const platform::notifications::Notification& notification) {
    openOverTopmostScreen(
        notification, [](ProfilesService& self, const std::shared_ptr<Screen>& top, const Url& url) {
            self.presentSignupComplete(top, ScreenSet::signup, Color::white(), Color::black(), url);
        });
}

void ProfilesService::pwReset(const platform::notifications::Notification& notification) {
    openOverTopmostScreen(
        notification, [](ProfilesService& self, const std::shared_ptr<Screen>& top, const Url& url) {
            self.presentPwReset(top, ScreenSet::pwreset, Color::white(), Color::black(), url);
        });
}

void ProfilesService::presentSignupComplete(const std::shared_ptr<Screen>& viewController, ScreenSet screen,
                                            Color barTintColor, Color controlTintColor,
                                            const std::optional<Url>& signupURL) {
    if (!signupURL)
        return;
    auto link = extractLink(*signupURL, Constants::emailVerificationLink);
    if (!link)
        return;
    auto url = Url::parse(*link);
    if (!url)
        return;
    profileWebView->launchWebview(viewController, *url, screen, "", barTintColor, controlTintColor);
}

void ProfilesService::presentPwReset(const std::shared_ptr<Screen>& viewController, ScreenSet screen,
                                     Color barTintColor, Color controlTintColor,
                                     const std::optional<Url>& pwResetURL) {
    if (!pwResetURL)
        return;
    auto link = extracPwResetLink(*pwResetURL);
    if (!link)
        return;
    auto decoded = platform::percentDecode(*link);
    if (!decoded)
        return;
    auto url = Url::parse(*decoded + "&mode=chromeless");
    if (!url)
        return;
    profileWebView->launchWebview(viewController, *url, screen, "", barTintColor, controlTintColor);
}

std::shared_ptr<Screen> ProfilesService::getTopViewController(std::shared_ptr<Screen> base) {
    auto screen = std::move(base);
    if (!screen)
        if (auto window = platform::ui::Application::shared()->keyWindow())
            screen = window->rootViewController();
    while (screen) {
        if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen)) {
            screen = nav->visibleViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<platform::ui::TabBarController>(screen);
                   tabs && tabs->selectedViewController()) {
            screen = tabs->selectedViewController();
        } else if (auto presented = screen->presentedViewController()) {
            screen = presented;
        } else {
            return screen;
        }
    }
    return nullptr;
}

} // namespace profiles
