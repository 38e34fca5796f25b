/*
 * Pins the fixed properties of the Tealium data sources and the way settings turn into a
 * collection endpoint. A hand-written table is walked in step with the enum's own case list, so a
 * case added or moved on one side alone fails. The settings checks then run from built-in values,
 * through environment variables, to the URL that the REST collector keeps. That last step changes
 * the process-wide current settings, which have to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "analytics/src/Tealium/TealiumCollector.hpp"
#include "analytics/src/Tealium/TealiumDataSource.hpp"
#include "analytics/src/Tealium/TealiumSettings.hpp"

using namespace analytics;

namespace {

struct Row {
    TealiumDataSource source;
    const char* raw;
    const char* profile;
    const char* platform;
    bool radio;
};

// Row i is compared with case i of the enum, and each live row sits at an even index with its
// sandbox row right after it. A new pair goes in at the same place as in the enum, live row first,
// or both checks break.
const Row kRows[] = {
    {TealiumDataSource::tovix, "Tovix", "main", "iOS", false},
    {TealiumDataSource::tovixSandbox, "Tovix (Sandbox Environment)", "sandbox", "iOS", false},
    {TealiumDataSource::news, "News", "main", "iOS", false},
    {TealiumDataSource::newsSandbox, "News (Sandbox Environment)", "sandbox", "iOS", false},
    {TealiumDataSource::tumbo, "Tumbo", "main", "iOS", false},
    {TealiumDataSource::tumboSandbox, "Tumbo (Sandbox Environment)", "sandbox", "iOS", false},
    {TealiumDataSource::solva, "Solva", "main", "iOS", true},
    {TealiumDataSource::solvaSandbox, "Solva (Sandbox Environment)", "sandbox", "iOS", true},
    {TealiumDataSource::tumboSolva, "Tumbo Solva", "main", "iOS", true},
    {TealiumDataSource::tumboSolvaSandbox, "Tumbo Solva (Sandbox Environment)", "sandbox", "iOS", true},
    {TealiumDataSource::brelo, "Brelo", "main", "iOS", true},
    {TealiumDataSource::breloSandbox, "Brelo (Sandbox Environment)", "sandbox", "iOS", true},
    {TealiumDataSource::zinnet, "Zinnet", "main", "iOS", false},
    {TealiumDataSource::zinnetSandbox, "Zinnet (Sandbox Environment)", "sandbox", "iOS", false},
    {TealiumDataSource::tovixInternational, "Tovix (International)", "main", "iOS", false},
    {TealiumDataSource::tovixInternationalSandbox, "Tovix (International) (Sandbox Environment)", "sandbox",
     "iOS", false},
    {TealiumDataSource::tovixTv, "Tovix TV", "main", "tvOS", false},
    {TealiumDataSource::tovixTvSandbox, "Tovix TV (Sandbox Environment)", "sandbox", "tvOS", false},
    {TealiumDataSource::example, "Example", "main", "iOS", false},
    {TealiumDataSource::exampleSandbox, "Example (Sandbox Environment)", "sandbox", "iOS", false},
};

} // namespace

TEST(TealiumDataSourceTest, EveryRowInDeclarationOrderWithItsProperties) {
    const auto all = allCases<TealiumDataSource>();
    // Stops the test on a mismatch, because the loop is bounded by all.size() and would run past
    // the end of kRows if the enum had more cases.
    ASSERT_EQ(all.size(), std::size(kRows));
    std::set<std::string> keys;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(all[i], row.source);
        EXPECT_EQ(rawValue(row.source), row.raw);
        EXPECT_EQ(fromRawValue<TealiumDataSource>(row.raw), row.source);
        EXPECT_EQ(profile(row.source), row.profile);
        // The qualifier is needed because the bare name would also find the platform namespace
        // used further down.
        EXPECT_EQ(analytics::platform(row.source), row.platform);
        EXPECT_EQ(productName(row.source), std::string(row.raw) + " " + row.platform);
        EXPECT_EQ(isRadioDataSource(row.source), row.radio);

        const std::string k(key(row.source));
        EXPECT_EQ(k.size(), 6u);
        EXPECT_EQ(k.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << k;
        // The set folds equal keys together, so two rows sharing one would leave it smaller than
        // the case list after the loop.
        keys.insert(k);
        // A sandbox row is its live row's name with the environment appended.
        if (i % 2 == 1) {
            EXPECT_EQ(std::string(row.raw), std::string(kRows[i - 1].raw) + " (Sandbox Environment)");
        }
    }
    EXPECT_EQ(keys.size(), all.size()) << "every row has its own key";
    EXPECT_EQ(productName(TealiumDataSource::tovixTvSandbox), "Tovix TV (Sandbox Environment) tvOS");
}

TEST(TealiumDataSourceTest, RawValueMustMatchExactly) {
    EXPECT_EQ(fromRawValue<TealiumDataSource>("Tovix TV"), TealiumDataSource::tovixTv);
    // Lookup does no case folding or trimming, and the enumerator's own spelling, tovixTv, is not
    // accepted in place of the raw text.
    for (const char* text : {"tovix tv", "TOVIX TV", "Tovix TV ", " Tovix TV", "", "tovixTv"})
        EXPECT_EQ(fromRawValue<TealiumDataSource>(text), std::nullopt) << '"' << text << '"';
}

TEST(TealiumSettingsTest, DefaultsAndEnvironmentOverrides) {
    const TealiumSettings defaults;
    EXPECT_EQ(defaults.dataSource, TealiumDataSource::tovixSandbox);
    EXPECT_EQ(defaults.collectionEndpoint(), "https://collect.tealium.velk.example/event");
    EXPECT_EQ(TealiumSettings::environmentVariableNames(),
              (std::vector<std::string>{"VELK_TEALIUM_COLLECT_BASE_URL", "VELK_TEALIUM_DATA_SOURCE"}));

    // The base ends in a slash here, yet the endpoint has just one slash before event.
    auto set = TealiumSettings::fromEnvironment(platform::FixedEnvironment(std::map<std::string, std::string>{
        {"VELK_TEALIUM_COLLECT_BASE_URL", "http://127.0.0.1:8123/collect/tealium/"},
        {"VELK_TEALIUM_DATA_SOURCE", "Brelo"}}));
    EXPECT_EQ(set.collectionEndpoint(), "http://127.0.0.1:8123/collect/tealium/event");
    EXPECT_EQ(set.dataSource, TealiumDataSource::brelo);

    // Values that cannot be used leave the defaults in place.
    auto bad = TealiumSettings::fromEnvironment(platform::FixedEnvironment(std::map<std::string, std::string>{
        {"VELK_TEALIUM_COLLECT_BASE_URL", "not a url"}, {"VELK_TEALIUM_DATA_SOURCE", "brelo"}}));
    EXPECT_EQ(bad.collectBaseURL, defaults.collectBaseURL);
    // brelo is the enumerator's name while the raw value is Brelo, so the lookup finds nothing and
    // the sandbox default stays.
    EXPECT_EQ(bad.dataSource, TealiumDataSource::tovixSandbox);
    auto relative = TealiumSettings::fromEnvironment(platform::FixedEnvironment(
        std::map<std::string, std::string>{{"VELK_TEALIUM_COLLECT_BASE_URL", "/collect/tealium"}}));
    EXPECT_EQ(relative.collectBaseURL, defaults.collectBaseURL);
}

TEST(TealiumSettingsTest, DefaultEndpointIsTheSettingsEndpointKeptOnceBuilt) {
    const auto& url = TealiumRESTCollector::defaultCollectionEndpointURL();
    // Holds only while the current settings still give the endpoint that was first built, which is
    // why the restore at the end matters to other tests.
    EXPECT_EQ(url.absoluteString(), TealiumSettings::current().collectionEndpoint());
    EXPECT_TRUE(url.path().ends_with("/event")) << url.path();
    auto changed = TealiumSettings::current();
    changed.collectBaseURL = "http://127.0.0.1:1";
    const auto before = TealiumSettings::current();
    TealiumSettings::setCurrent(changed);
    // The same address after the change shows that the endpoint is not rebuilt as a new object
    // from the new settings.
    EXPECT_EQ(&TealiumRESTCollector::defaultCollectionEndpointURL(), &url);
    EXPECT_EQ(TealiumRESTCollector::defaultCollectionEndpointURL().absoluteString(), url.absoluteString());
    // Reached even when a check above fails, since EXPECT does not leave the test.
    TealiumSettings::setCurrent(before);
}
