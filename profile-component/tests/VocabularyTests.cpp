/*
 * Pins the fixed texts and small value rules that addresses, end points and errors are built from.
 * Tables hold the expected texts, and where a reverse lookup exists it is checked too. No server
 * is involved, but ProfilesSettings is shared static state: the end point test changes an address
 * and must reset it before the defaults are read.
 */
#include <gtest/gtest.h>

#include "profile-component/Constants.hpp"
#include "profile-component/ProfileContext.hpp"
#include "profile-component/ProfilesError.hpp"
#include "profile-component/ProfilesSettings.hpp"
#include "profile-component/URLBuilder.hpp"

using namespace profiles;

namespace {

// One expected row per screen. The texts need not agree: pwreset has the raw value "pwreset" but
// the fragment "screen=forgot-password". An absent fragment means the screen has none.
struct ScreenCase {
    ScreenSet screen;
    const char* raw;
    const char* url;
    std::optional<std::string> fragment;
};

TEST(ScreenSetVocabulary, RawValuesPathsAndFragments) {
    // Rows follow the order of allCases, because the loop compares them by position. Page texts
    // that end in "&" are ready for "next=..." to be appended directly.
    const ScreenCase cases[] = {
        {ScreenSet::login, "login", "/account/index.html#screen=login&mode=chromeless&", "screen=login"},
        {ScreenSet::logout, "logout", "/account/index.html#screen=logout&mode=chromeless&", "screen=logout"},
        {ScreenSet::settings, "settings", "/settings/index.html", std::nullopt},
        {ScreenSet::signup, "signup", "/account/index.html#screen=signup&mode=chromeless&", "screen=signup"},
        {ScreenSet::pwreset, "pwreset", "/account/index.html#screen=forgot-password&mode=chromeless&",
         "screen=forgot-password"},
        {ScreenSet::reconsent, "reconsent", "/account/index.html", "screen=incomplete-profile"},
    };
    std::size_t i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(platform::allCases<ScreenSet>()[i++], c.screen);
        EXPECT_EQ(platform::rawValue(c.screen), c.raw);
        EXPECT_EQ(platform::fromRawValue<ScreenSet>(c.raw), c.screen);
        EXPECT_EQ(screenURL(c.screen), c.url);
        auto items = screenURLItems(c.screen);
        // The path here is the account page for settings as well, although screenURL gives
        // "/settings/index.html" for it.
        EXPECT_EQ(items.screenPath, "/account/index.html");
        EXPECT_EQ(items.fragment, c.fragment);
        EXPECT_EQ(items.queryItems,
                  std::vector<platform::UrlQueryItem>{platform::UrlQueryItem("mode", "chromeless")});
        // The token depends on the app; the screen does not change it.
        EXPECT_EQ(nextURL(SupportedApps::tovix, c.screen), "app-tovix");
    }
    // Matching is exact in case and spacing, and the names used in page fragments are not raw
    // values.
    for (const char* notACase : {"Login", "forgot-password", "incomplete-profile", "", " login"})
        EXPECT_FALSE(platform::fromRawValue<ScreenSet>(notACase)) << notACase;
}

TEST(SupportedAppsVocabulary, EachAppPassesItsOwnToken) {
    const std::pair<SupportedApps, const char*> cases[] = {{SupportedApps::tovix, "app-tovix"},
                                                           {SupportedApps::zinnet, "app-zinnet"},
                                                           {SupportedApps::kestra, "app-kestra"},
                                                           {SupportedApps::solva, "app-solva"},
                                                           {SupportedApps::brelo, "app-brelo"}};
    std::size_t i = 0;
    for (const auto& [app, token] : cases) {
        // The table has to keep the order of allSupportedApps, since apps are compared by
        // position.
        EXPECT_EQ(allSupportedApps()[i++], app);
        EXPECT_EQ(nextURL(app, ScreenSet::settings), token);
    }
}

TEST(ProfileEndPointVocabulary, BaseAddressesAreSettings) {
    // The setting is the raw value itself, so both the forward and the reverse lookup follow the
    // change at once.
    ProfilesSettings::setBaseAddress(PredefinedProfileEndPoint::staging, "https://login-staging.example.org");
    EXPECT_EQ(rawValue(PredefinedProfileEndPoint::staging), "https://login-staging.example.org");
    EXPECT_EQ(predefinedProfileEndPointFromRawValue("https://login-staging.example.org"),
              PredefinedProfileEndPoint::staging);
    // The reverse lookup compares whole texts; one extra closing slash is enough to miss.
    EXPECT_FALSE(predefinedProfileEndPointFromRawValue("https://login-staging.example.org/"));
    EXPECT_EQ(ProfileEndPoint::predefined(PredefinedProfileEndPoint::staging).value(),
              "https://login-staging.example.org");
    // Drops the staging address set above, so the loop sees the defaults and later tests do not
    // inherit the change.
    ProfilesSettings::reset();
    for (auto e : allPredefinedProfileEndPoints()) {
        auto base = rawValue(e);
        EXPECT_FALSE(base.empty());
        // Page paths begin with a slash and are joined as plain text, so a closing slash here
        // would be doubled.
        EXPECT_NE(base.back(), '/');
        // This round trip also needs the addresses to differ: if two end points shared one, the
        // lookup could return only one of them.
        EXPECT_EQ(predefinedProfileEndPointFromRawValue(base), e);
    }
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(rawValue(PredefinedProfileEndPoint::local).rfind("http://", 0), 0u);
    EXPECT_EQ(rawValue(PredefinedProfileEndPoint::prod).rfind("https://", 0), 0u);
    // A custom address is kept as given, spaces included; it is not checked at this point.
    EXPECT_EQ(ProfileEndPoint::custom(" not an address/ ").value(), " not an address/ ");
}

TEST(ProfilesErrorTexts, DescriptionsAndEquality) {
    // Five kinds carry a text after the dash, and an empty one still leaves "- " at the end. The
    // last two have a fixed text.
    const std::pair<ProfilesError, const char*> cases[] = {
        {ProfilesError::server("x"), "Profiles Server error - x"},
        {ProfilesError::initialization("x"), "Profiles Initialization error - x"},
        {ProfilesError::decode("x"), "Profiles Decode error - x"},
        {ProfilesError::invalidUser("x"), "Profiles Invalid user error - x"},
        {ProfilesError::general(""), "Profiles General error - "},
        {ProfilesError::secretKeyNotSet(), "Profiles secret key not set."},
        {ProfilesError::unauthorizedUserLogout(), "Profiles unauthorized user logout"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.errorDescription(), text);
        // Wrapping in platform::Error must keep the same description.
        EXPECT_EQ(platform::Error(error).localizedDescription(), text);
    }
    // Equality needs both the kind and the text to match.
    EXPECT_EQ(ProfilesError::server("a"), ProfilesError::server("a"));
    EXPECT_FALSE(ProfilesError::server("a") == ProfilesError::server("b"));
    EXPECT_FALSE(ProfilesError::server("a") == ProfilesError::general("a"));
    EXPECT_EQ(ProfilesError::secretKeyNotSet(), ProfilesError::secretKeyNotSet());
    EXPECT_FALSE(ProfilesError::secretKeyNotSet() == ProfilesError::unauthorizedUserLogout());
    // A wrapped ProfilesError comes back as it was. A foreign error turns into general with only
    // its description, so its domain "Other" and code 3 are lost.
    EXPECT_EQ(ProfilesError::from(platform::Error(ProfilesError::decode("d"))), ProfilesError::decode("d"));
    EXPECT_EQ(ProfilesError::from(
                  platform::Error::make("Other", 3, {{platform::kLocalizedDescriptionKey, "boom"}})),
              ProfilesError::general("boom"));
}

// Overrides just the key and the app, so whatever else the test reads comes from ProfileContext's
// defaults.
struct MinimalContext : ProfileContext {
    std::string apiKey() const override { return "key"; }
    SupportedApps fromApp() const override { return SupportedApps::kestra; }
};

TEST(ProfileContextDefaults, MinimalConformerAndPlaceholder) {
    MinimalContext minimal;
    EXPECT_EQ(minimal.endPoint(), ProfileEndPoint::predefined(PredefinedProfileEndPoint::staging));
    EXPECT_EQ(minimal.apiDomain(), ProfilesSettings::defaultAPIDomain());
    // The default scheme does not follow fromApp: it is "tovix" even though this context answers
    // kestra.
    EXPECT_EQ(minimal.handbackScheme(), "tovix");

    NoInitalisedContext none;
    EXPECT_EQ(none.apiKey(), "");
    // The placeholder points at dev, unlike the inherited default of staging.
    EXPECT_EQ(none.endPoint(), ProfileEndPoint::predefined(PredefinedProfileEndPoint::dev));
    EXPECT_EQ(none.fromApp(), SupportedApps::tovix);
    EXPECT_EQ(none.apiDomain(), ProfilesSettings::defaultAPIDomain());
}

TEST(ProfilesURLBuilder, JoinsWithNothingBetween) {
    // The path text may bring its own query, and its "?" is not escaped.
    EXPECT_EQ(URLBuilder::url("https://a.example", "/p?q=1")->absoluteString(), "https://a.example/p?q=1");
    // Two empty texts make no address, so the result is absent.
    EXPECT_FALSE(URLBuilder::url("", ""));
    EXPECT_EQ(Constants::gigyaAccountDomain(), ProfilesSettings::accountsHost());
}

} // namespace
