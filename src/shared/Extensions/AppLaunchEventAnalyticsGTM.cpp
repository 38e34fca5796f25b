/*
 * Builds the launch's data layer from the app's configuration and sign-in state.
 * appAnalyticsContext wraps the URL in a deeplink context and passes it with itself to
 * contextInfo, which takes its values from the description alone.
 */
#include "src/shared/Extensions/AppLaunchEventAnalyticsGTM.hpp"

#include "analytics/src/Core/ParameterKey.hpp"
#include "src/shared/Core/Profiles.hpp"

namespace tovix {

std::optional<std::string> AppLaunchEventAnalyticsGTM::userid() const {
    return Profiles::userId();
}

analytics::ContextDictionary AppLaunchEventAnalyticsGTM::appAnalyticsContext() const {
    const analytics::AppLaunchEventContext context(analytics::AppLaunchMethod::deeplink, url.absoluteString(),
                                                   std::nullopt, {});
    return contextInfo(context, *this);
}

analytics::ContextDictionary contextInfo(const analytics::AppLaunchEventContext&,
                                         const AppLaunchEventAnalyticsGTM& gtm) {
    using K = analytics::ParameterKey::DataLayer;
    analytics::ContextDictionary out;
    // velkConfig is dereferenced unchecked, so it must not be null.
    out.set(analytics::rawString(K::a_environment),
            gtm.velkConfig->isProduction() ? "production" : "non production");
    out.set(analytics::rawString(K::a_platform), "ios");
    out.set(analytics::rawString(K::a_generatorName), "tovix");
    out.set(analytics::rawString(K::a_generatorVersion), VelkConfig::settingsAppVersion());
    out.set(analytics::rawString(K::d_contentSource), "tovix");
    // Calls the virtual userid, so an override decides. Only presence counts: an empty id would
    // still give "authenticated".
    out.set(analytics::rawString(K::u_userid), gtm.userid() ? "authenticated" : "guest");
    return out;
}

} // namespace tovix
