/*
 * Sends events through a GAReporter to a loopback server and compares the request target that
 * arrives, character for character. The fixture builds on MappingBundleTest, whose temporary
 * mapping folder, application facts and device facts keep the expected query constant. A test
 * first plants mapping files or changes settings, routes or facts, then builds a reporter, sends,
 * and reads the hit back through onlyHit(). The later suites call the percent encoder and
 * GASettings directly, with no server.
 */
#include "analytics/src/GA/GAReporter.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/GA/tests/measurement/MeasurementTestSupport.hpp"
#include "platform/core/Url.hpp"
#include "testing/LoopbackServer.hpp"

namespace analytics {
namespace {

using P = GAReporter::Parameters;

// The eight fixed items of every hit from the test device and application.
std::string fixedQuery(const std::string& hitType,
                       const std::string& cid = "0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D") {
    // The text is already encoded as it appears on the wire: spaces are %20, while "/" and ";"
    // stay as they are. The order matters because whole targets are compared. cid and hitType are
    // inserted without encoding, so callers pass text that needs none.
    return "v=1&an=com.velk.tovix&tid=UA-12345-1&av=4.12_2087&cid=" + cid + "&t=" + hitType +
           "&ua=Analytics%20SDK%20tvOS%20/%20x86_64;%206.1.0&ul=en";
}

class GAReporterHits : public gatest::MappingBundleTest {
protected:
    void SetUp() override {
        // This override hides the base set-up, so it has to be called here. Without it facts_ and
        // the other scoped values stay empty, and tests that call facts_->set would dereference an
        // empty optional.
        gatest::MappingBundleTest::SetUp();
        server.route("GET", "/collect", testing::ScriptedResponse::text(200, ""));
        settings.collectorURL = server.baseURL();
    }
    // Each call builds a new reporter from the settings member as it is at that moment, so a test
    // changes settings first and calls this afterwards.
    GAReporter reporter() const { return GAReporter("UA-12345-1", GADirectSupportedApps::tovix, settings); }
    // The one request that arrives.
    testing::RecordedRequest onlyHit() {
        // The wait gives a hit time to arrive before the list is read. These are EXPECTs because
        // gtest's fatal assertions cannot be used in a function that returns a value; the empty
        // list is therefore handled below, where front() would be undefined.
        EXPECT_TRUE(server.waitForRequests(1));
        auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? testing::RecordedRequest{} : requests.front();
    }

    testing::LoopbackServer server;
    GASettings settings;
};

TEST_F(GAReporterHits, FieldsComeFromTheDeviceAndTheApplication) {
    auto r = reporter();
    EXPECT_EQ(r.tid(), "UA-12345-1");
    EXPECT_EQ(r.cid(), "0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D");
    EXPECT_EQ(r.appName(), "com.velk.tovix");
    // The short version "4.12" and the bundle version "2087" from the application facts, joined by
    // an underscore.
    EXPECT_EQ(r.appVersion(), "4.12_2087");
    EXPECT_EQ(r.MPVersion(), "1");
    // The model and system version come from the device facts, but the system name does not: the
    // test device says "Linux" and the text still reads tvOS.
    EXPECT_EQ(r.ua(), "Analytics SDK tvOS / x86_64; 6.1.0");
    EXPECT_EQ(r.ul(), "en");
    EXPECT_EQ(r.gaParameterMapper().appName(), "tovix");
    EXPECT_TRUE(r.gaParameterMapper().ignoreableScreenTypes().empty());
    EXPECT_EQ(r.collectEndpoint(), server.baseURL() + "/collect");
}

TEST_F(GAReporterHits, TheInstalledSettingsNameTheCollector) {
    // The defaults are put back before anything is sent, yet the hit still reaches the loopback
    // server: a reporter keeps the settings that were installed when it was constructed.
    GASettings::setCurrent(settings);
    GAReporter r("UA-12345-1", GADirectSupportedApps::tovix);
    GASettings::setCurrent(GASettings{});
    EXPECT_EQ(r.collectEndpoint(), server.baseURL() + "/collect");
    r.send(Event::screen::viewed, {});
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("screenview"));
}

TEST_F(GAReporterHits, AScreenHitWithoutMappingFileCarriesTheParametersUnderTheirNames) {
    // An empty value is not dropped; it arrives as "empty=" with the equals sign.
    reporter().send(Event::screen::viewed, {{"e_screenname", "home"}, {"empty", ""}});
    auto hit = onlyHit();
    EXPECT_EQ(hit.method, "GET");
    EXPECT_EQ(hit.target, "/collect?" + fixedQuery("screenview") + "&e_screenname=home&empty=");
    EXPECT_TRUE(hit.body.empty());
    EXPECT_FALSE(hit.header("Content-Type"));
    EXPECT_FALSE(hit.header("Cache-Control"));
}

TEST_F(GAReporterHits, AMappedHitAlsoCarriesTheApplicationId) {
    // The mapping turns d_program_name into cd1, while x has no entry and passes through under its
    // own name. The planted resource name ends in the mapper's application name, "tovix".
    plant("Play_tovix", gatest::gaMapping(gatest::param("cd1", "d_program_name")));
    reporter().send(Event::media::watch, {{"d_program_name", "Bluey"}, {"x", "1"}});
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("event") + "&aid=com.velk.tovix&cd1=Bluey&x=1");
}

TEST_F(GAReporterHits, AParameterNamedLikeAFixedItemIsASecondItem) {
    // The fixed t=event stays in place and the parameter is appended, so the query holds t twice
    // and neither replaces the other.
    reporter().send(Event::media::paused, {{"t", "mine"}});
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("event") + "&t=mine");
}

TEST_F(GAReporterHits, WithoutAVendorIdentifierTheClientIdIsADash) {
    auto facts = gatest::testDevice();
    facts.vendorIdentifier.reset();
    facts_->set(facts);
    auto r = reporter();
    // Read once, at construction.
    facts_->set(gatest::testDevice());
    EXPECT_EQ(r.cid(), "-");
    r.send(Event::app::launched, {});
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("event", "-"));
}

TEST_F(GAReporterHits, TheClientIdIsTheUpperCaseUUIDText) {
    struct Case {
        std::optional<std::string> vendor;
        const char* cid;
    };
    // Lower-case UUID text is raised to upper case. Text that is no UUID, empty text and an absent
    // identifier all give the dash.
    const Case cases[] = {
        {"0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D", "0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D"},
        {"0f3c2a1b-7d4e-4b8a-9c21-5e6f7a8b9c0d", "0F3C2A1B-7D4E-4B8A-9C21-5E6F7A8B9C0D"},
        {"not a uuid", "-"},
        {"", "-"},
        {std::nullopt, "-"},
    };
    for (const auto& c : cases) {
        auto facts = gatest::testDevice();
        facts.vendorIdentifier = c.vendor;
        facts_->set(facts);
        EXPECT_EQ(reporter().cid(), c.cid) << c.vendor.value_or("<none>");
    }
}

TEST_F(GAReporterHits, DelimitersInsideNamesAndValuesArriveIntact) {
    // Names and values are escaped differently: "=" becomes %3D in a name but stays in a value. So
    // the value "a&b=c+d e%" arrives as "a%26b=c%2Bd%20e%25", and the name "na=me&" as
    // "na%3Dme%26". The items arrive sorted by name, not in the order written here.
    const P parameters{
        {"q", "a&b=c+d e%"}, {"na=me&", "x"}, {"caf\xC3\xA9", "\xC3\xBC/?#"}, {"u?", "http://h/p?a=1"}};
    reporter().send(Event::search::queried, parameters);
    auto hit = onlyHit();
    ASSERT_TRUE(hit.query);
    EXPECT_EQ(hit.target,
              "/collect?" + fixedQuery("event") +
                  "&caf%C3%A9=%C3%BC/%3F%23&na%3Dme%26=x&q=a%26b=c%2Bd%20e%25&u%3F=http://h/p%3Fa=1");
    // Parsing the target again must give back the original map. Items whose names were not sent as
    // parameters, the fixed ones, are left out of the comparison.
    auto components = platform::UrlComponents::parse(hit.target);
    ASSERT_TRUE(components);
    P received;
    for (const auto& item : components->queryItems().value_or(std::vector<platform::UrlQueryItem>{}))
        if (parameters.count(item.name))
            received[item.name] = item.value.value_or("<none>");
    EXPECT_EQ(received, parameters);
}

TEST_F(GAReporterHits, TheCollectorMayCarryAPathPrefix) {
    server.route("GET", "/collect/ga/collect", testing::ScriptedResponse::text(200, ""));
    // The prefix ends in a slash and the endpoint still has a single one before its last
    // "collect".
    settings.collectorURL = server.url("/collect/ga/");
    reporter().send(Event::screen::viewed, {});
    EXPECT_EQ(onlyHit().path, "/collect/ga/collect");
}

TEST_F(GAReporterHits, IdenticalHitsAreEachSentWhateverTheAnswer) {
    server.route("GET", "/collect", testing::ScriptedResponse::text(500, "broken"));
    auto r = reporter();
    // The two sends are equal in event and parameters, so a sender that merged duplicates, or gave
    // up after a failed answer, would leave the server waiting for its second request.
    r.send(Event::screen::viewed, {{"n", "1"}});
    r.send(Event::screen::viewed, {{"n", "1"}});
    EXPECT_TRUE(server.waitForRequests(2)) << "identical hits are each sent";
}

TEST_F(GAReporterHits, AnUnusableCollectorDropsTheHitQuietly) {
    settings.collectorURL = "not a url";
    reporter().send(Event::screen::viewed, {{"n", "1"}});
    settings.collectorURL = server.baseURL();
    // The second hit shows that the first was dropped without waiting for something not to happen:
    // onlyHit() demands exactly one request, and it must carry n=2.
    reporter().send(Event::screen::itemTapped, {{"n", "2"}});
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("screenview") + "&n=2");
}

TEST_F(GAReporterHits, TheDebugHistoryHoldsThePrefixAndTheUnmappedParameters) {
    plant("Link_tovix", gatest::gaMapping(gatest::param("cd60", "e_source")));
    server.route("GET", "/collect", testing::ScriptedResponse::text(503, ""));
    reporter().send(Event::user::linkedDevice, {{"e_source", "menu"}});
    // Read straight after send, with no wait for the server. The entry is filed under firebase and
    // keeps the original name e_source, although the request itself carries cd60.
    auto values = AnalyticsLastContextHolder::sharedInstance()->lastReportedValues();
    ASSERT_TRUE(values.count(AnalyticsLastContextHolder::Reporter::firebase));
    EXPECT_EQ(values[AnalyticsLastContextHolder::Reporter::firebase],
              (AnalyticsLastContextHolder::ReportedValue{"Link", platform::AnyMap{{"e_source", "menu"}}}));
    EXPECT_EQ(onlyHit().target, "/collect?" + fixedQuery("event") + "&aid=com.velk.tovix&cd60=menu");
}

TEST_F(GAReporterHits, ConcurrentSendersLoseNoHit) {
    constexpr int kPosters = 4;
    constexpr int kHits = 25;
    // One reporter is shared by all the threads, so its send has to cope with concurrent calls.
    auto r = reporter();
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster)
        posters.emplace_back([&, poster] {
            for (int n = 0; n < kHits; ++n)
                r.send(Event::media::progress,
                       {{"poster", std::to_string(poster)}, {"seq", std::to_string(n)}});
        });
    for (auto& t : posters)
        t.join();
    // 4 posters with 25 hits each make 100 requests. The threads are joined first, so every send
    // has been called before the wait begins.
    ASSERT_TRUE(server.waitForRequests(kPosters * kHits));
    std::set<std::string> seen;
    for (const auto& hit : server.requests()) {
        const std::string prefix = "/collect?" + fixedQuery("event") + "&poster=";
        // rfind from position 0 only tests whether the target starts with the prefix. It is fatal
        // because the substr below relies on that length.
        ASSERT_EQ(hit.target.rfind(prefix, 0), 0u) << hit.target;
        // What follows the prefix identifies a hit, for example "2&seq=7"; insert reports false
        // when the same one came before.
        EXPECT_TRUE(seen.insert(hit.target.substr(prefix.size())).second) << "twice: " << hit.target;
    }
    for (int poster = 0; poster < kPosters; ++poster)
        for (int n = 0; n < kHits; ++n)
            EXPECT_TRUE(seen.count(std::to_string(poster) + "&seq=" + std::to_string(n)))
                << poster << " " << n;
}

TEST(RFC3986PercentEncoding, KeepsLettersMarksDigitsAndSixCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Letters, marks and numbers outside ASCII stay as they are. Other characters are escaped byte
    // by byte, so the three-byte euro sign becomes %E2%82%AC. Unlike in the query of a hit, "?" is
    // kept and "=" is escaped.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~/?", "AZaz09-._~/?"},
        {" ", "%20"},
        {"&", "%26"},
        {"+", "%2B"},
        {"=", "%3D"},
        {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
        {"%", "%25"},
        {"#[]@!$'()*,;:", "%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\n\t", "%0A%09"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                   // é: a letter
        {"e\xCC\x81", "e\xCC\x81"},                       // combining acute: a mark
        {"\xD9\xA3\xE0\xA5\xAA", "\xD9\xA3\xE0\xA5\xAA"}, // Arabic-Indic three, Devanagari four: digits
        {"\xE2\x85\xA0", "\xE2\x85\xA0"},                 // Roman numeral one: a number
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"\xC2\xA0", "%C2%A0"},                   // no-break space
        {"\xE2\x82\xAC", "%E2%82%AC"},            // euro sign: a symbol
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},     // emoji
        {"\xF0\x9D\x90\x80", "\xF0\x9D\x90\x80"}, // mathematical bold A: a letter beyond the BMP
    };
    for (const auto& c : cases)
        EXPECT_EQ(rfc3986PercentEncoded(c.text), c.encoded) << c.text;
}

TEST(RFC3986PercentEncoding, TextThatIsNotUTF8GivesNothing) {
    // In turn: a byte that UTF-8 does not use, a two-byte sequence cut short, an encoded surrogate
    // and an overlong slash. One bad byte voids the whole text: "ok\xC3" gives an empty string,
    // not "ok".
    for (const char* bad : {"\xFF", "ok\xC3", "\xED\xA0\x80", "\xC0\xAF"})
        EXPECT_EQ(rfc3986PercentEncoded(bad), "") << bad;
}

TEST(GASettingsTest, TheCollectorComesFromTheEnvironment) {
    EXPECT_EQ(GASettings{}.collectorURL, "https://collect.measurement.velk.example");
    EXPECT_EQ(GASettings{}.collectEndpoint(), "https://collect.measurement.velk.example/collect");
    EXPECT_EQ(GASettings::environmentVariableNames(), (std::vector<std::string>{"VELK_GA_COLLECTOR_URL"}));
    // The environment is passed in, so the result does not depend on the variables of the process
    // running the tests. The trailing slash again leaves one slash before "collect".
    platform::FixedEnvironment env(
        std::map<std::string, std::string>{{"VELK_GA_COLLECTOR_URL", "http://127.0.0.1:9/collect/ga/"}});
    EXPECT_EQ(GASettings::fromEnvironment(env).collectEndpoint(), "http://127.0.0.1:9/collect/ga/collect");
    // A variable that is set but empty counts as unset and leaves the default.
    platform::FixedEnvironment empty(std::map<std::string, std::string>{{"VELK_GA_COLLECTOR_URL", ""}});
    EXPECT_EQ(GASettings::fromEnvironment(empty).collectorURL, "https://collect.measurement.velk.example");
}

} // namespace
} // namespace analytics
