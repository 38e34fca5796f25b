/*
 * Sets out what the application may ask of the account service and the types the answers come in.
 * Answers that take time go to a completion or a publisher, as either a value or a ProfilesError,
 * while the context and the cached record are returned directly. User records travel as shared
 * pointers to const, so callers share one record and cannot alter it through the pointer.
 */
#pragma once
// The interface of the account component that the application holds.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Url.hpp"
#include "platform/reactive/Publisher.hpp"
#include "profile-component/ProfileContext.hpp"
#include "profile-component/ProfilesError.hpp"
#include "profile-component/ProfilesUser.hpp"
#include "profile-component/ScreenSet.hpp"

namespace profiles {

using UserResult = platform::Result<std::shared_ptr<const ProfilesUserProtocol>, ProfilesError>;
using UserCompletion = std::function<void(UserResult)>;
using TokenResult = platform::Result<std::string, ProfilesError>;
using TokenCompletion = std::function<void(TokenResult)>;
// Success carries the account record (boxed as std::shared_ptr<const ProfilesUserProtocol>), the
// log-out flag, or nothing.
using HandbackResult = platform::Result<std::optional<platform::AnyValue>, ProfilesError>;
using HandbackCompletion = std::function<void(HandbackResult)>;
// The platform's open-address options; not consulted.
using OpenURLOptions = platform::AnyMap;

// The optional fields keep "not given" apart from an empty text or a zero: an answer without a
// status code does not equal one whose code is 0.
struct ReconsentAnswer {
    bool reconsent = false;
    std::optional<std::string> detail;
    std::optional<std::int64_t> statusCode;
    std::optional<std::string> statusReason;
    bool operator==(const ReconsentAnswer&) const = default;
};
using ReconsentResult = platform::Result<ReconsentAnswer, ProfilesError>;
using ReconsentCompletion = std::function<void(ReconsentResult)>;

class ProfilesServiceProtocol {
public:
    virtual ~ProfilesServiceProtocol() = default;
    virtual std::shared_ptr<const ProfileContext> context() const = 0;
    virtual void validateUser(UserCompletion onCompletion) = 0;
    virtual void getUserJWT(TokenCompletion onCompletion) = 0;
    // Differs from the overload above only in taking no completion. A class that declares just one
    // of the two hides the other name from callers using that class directly.
    virtual platform::reactive::AnyPublisher<std::string, ProfilesError> getUserJWT() = 0;
    // The bool comes back with the call itself; the outcome of the hand-back goes to the
    // completion. The address may be absent, so an implementation has to deal with none.
    virtual bool handle(const std::optional<platform::Url>& open, const OpenURLOptions& options,
                        HandbackCompletion completion) = 0;
    virtual void presentSFWebViewController(const std::shared_ptr<platform::browser::Screen>& viewController,
                                            ScreenSet screen, const std::string& snowplowToken,
                                            std::optional<platform::browser::Color> barTintColor,
                                            std::optional<platform::browser::Color> controlTintColor) = 0;
    virtual void checkReconsent(ReconsentCompletion completion) = 0;
    virtual UserResult getLastCachedAccountInfo() = 0;
};

} // namespace profiles
