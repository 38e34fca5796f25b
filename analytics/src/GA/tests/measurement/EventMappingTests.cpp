/*
 * Checks how event mapping files are decoded, named, located and loaded. The decoding tests feed
 * JSON text straight to the decoder, while the loading tests plant files in a temporary bundle and
 * go through EventSpec, which turns an event and an application name into a resource name. Further
 * tests walk the mapping files in the library's own bundle and check the order in which bundle
 * folders are searched. The bundle override and the process environment are shared by the whole
 * process, so tests change them through scoped objects or in a child process.
 */
#include "analytics/src/GA/EventMapping.hpp"

#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/GA/GACoreBundle.hpp"
#include "analytics/src/GA/tests/measurement/MeasurementTestSupport.hpp"
#include "platform/json/Decoder.hpp"
#include "testing/ProcessWide.hpp"

namespace analytics {
namespace {

using gatest::MappingBundleTest;
namespace fs = std::filesystem;

// A failed decode becomes a null pointer, so callers test success and failure the same way as with
// the file-loading functions, which also give null.
std::shared_ptr<const EventSpec> decodeText(const std::string& text) {
    auto r = platform::json::decode<EventSpec>(std::string_view(text));
    return r ? std::make_shared<const EventSpec>(r.value()) : nullptr;
}

TEST(EventSpecCodingKeys, AreTheFilesMemberNames) {
    // The comparison is against a vector, so the order of the keys is checked as well as their
    // spelling.
    EXPECT_EQ(allRawValues<EventSpec::myCodingKeys>(),
              (std::vector<std::string>{"event_name", "Definition", "targets"}));
    EXPECT_EQ(allRawValues<DataTool::myCodingKeys>(), (std::vector<std::string>{"toolName", "parameters"}));
    EXPECT_EQ(allRawValues<EventParameter::myCodingKeys>(),
              (std::vector<std::string>{"name", "friendlyName", "type", "mandatory", "prefix"}));
}

TEST(EventSpecDecoding, ReadsEveryFieldInOrder) {
    // The members stand in a different order from the coding keys, and two of them, "extra" on the
    // root and "prefix" on the tool, are not among the keys at all. Decoding has to succeed
    // regardless of both.
    auto spec = decodeText(R"({
        "Definition": "shown", "event_name": "Screen.Viewed", "extra": {"x": 1},
        "targets": [
          {"toolName": "Other", "parameters": []},
          {"toolName": "GA", "prefix": "p", "parameters": [
            {"name": "cd5", "friendlyName": "d_program_name", "type": "string", "mandatory": true, "prefix": "x"},
            {"name": "cd6", "type": "number", "mandatory": false},
            {"name": "cd7", "friendlyName": 5, "type": "string", "mandatory": false},
            {"name": "cd8", "friendlyName": null, "type": "string", "mandatory": false}
          ]}
        ]})");
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->eventName(), "Screen.Viewed");
    EXPECT_EQ(spec->description(), "shown");
    ASSERT_EQ(spec->targets().size(), 2u);
    EXPECT_EQ(spec->targets()[0].name(), "Other");
    EXPECT_TRUE(spec->targets()[0].parameters().empty());
    const auto& params = spec->targets()[1].parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name(), "cd5");
    EXPECT_EQ(params[0].friendlyName(), "d_program_name");
    EXPECT_EQ(params[0].type(), "string");
    EXPECT_TRUE(params[0].mandatory());
    // A friendly name that is missing, a number or null reads as empty; the element stays.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(params[i].friendlyName(), "") << params[i].name();
    EXPECT_FALSE(params[1].mandatory());
}

TEST(EventSpecDecoding, EmptyTargetsDecode) {
    auto spec = decodeText(R"({"event_name": "e", "Definition": "d", "targets": []})");
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(spec->targets().empty());
}

TEST(EventSpecDecoding, AnyBadPartRejectsTheWholeFile) {
    const std::string good = R"({"name":"cd1","friendlyName":"a","type":"string","mandatory":true})";
    // Places the bad parameter after a good one, so a null result shows that one faulty element
    // discards the whole spec instead of just being skipped.
    auto withParam = [&](const std::string& bad) {
        return R"({"event_name":"e","Definition":"d","targets":[{"toolName":"GA","parameters":[)" + good +
               "," + bad + "]}]}";
    };
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"root is an array", "[]"},
        {"root is text", R"("spec")"},
        {"no Definition", R"({"event_name":"e","targets":[]})"},
        {"no event_name", R"({"Definition":"d","targets":[]})"},
        {"no targets", R"({"event_name":"e","Definition":"d"})"},
        {"targets null", R"({"event_name":"e","Definition":"d","targets":null})"},
        {"targets an object", R"({"event_name":"e","Definition":"d","targets":{}})"},
        {"event_name a number", R"({"event_name":1,"Definition":"d","targets":[]})"},
        {"member names are case-sensitive", R"({"Event_name":"e","Definition":"d","targets":[]})"},
        {"tool without toolName", R"({"event_name":"e","Definition":"d","targets":[{"parameters":[]}]})"},
        {"tool without parameters", R"({"event_name":"e","Definition":"d","targets":[{"toolName":"GA"}]})"},
        {"mandatory as text", withParam(R"({"name":"n","type":"string","mandatory":"true"})")},
        {"mandatory as number", withParam(R"({"name":"n","type":"string","mandatory":1})")},
        {"mandatory missing", withParam(R"({"name":"n","type":"string"})")},
        {"type missing", withParam(R"({"name":"n","mandatory":true})")},
        {"name null", withParam(R"({"name":null,"type":"string","mandatory":true})")},
        {"parameter not an object", withParam(R"("cd2")")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText(c.text), nullptr) << c.why;
    // The same wrapper with two good parameters decodes, which proves that the rejections above
    // come from the bad element and not from the text around it.
    EXPECT_NE(decodeText(withParam(good)), nullptr);
}

// The resource name of every event that has a file prefix.
TEST(EventSpecFileName, IsThePrefixUnderscoreAndApplication) {
    // Each event family is a separate enum type, so a variant lets one table hold them all.
    struct Case {
        std::variant<Event::app, Event::screen, Event::module, Event::search, Event::user, Event::media>
            event;
        const char* file;
    };
    // An event without a prefix leaves only the underscore and the application, as linkOut gives
    // "_tovix". Two events may share a file: played and watch both give "Play_tovix", stopped and
    // complete both give "Complete_tovix".
    const Case cases[] = {
        {Event::screen::viewed, "ScreenView_tovix"},
        {Event::screen::itemTapped, "ScreenItemTapped_tovix"},
        {Event::app::launched, "AppLaunch_tovix"},
        {Event::app::linkOut, "_tovix"},
        {Event::user::created, "_tovix"},
        {Event::user::linkedDevice, "Link_tovix"},
        {Event::user::rejectedReconsent, "RejectReconsent_tovix"},
        {Event::module::interact, "ModuleInteract_tovix"},
        {Event::search::queried, "Search_tovix"},
        {Event::media::played, "Play_tovix"},
        {Event::media::watch, "Play_tovix"},
        {Event::media::stopped, "Complete_tovix"},
        {Event::media::complete, "Complete_tovix"},
        {Event::media::captionsTurnedOff, "CaptionTurnedOff_tovix"},
    };
    for (const auto& c : cases) {
        // The generic lambda is instantiated for each enum type in the variant, so specFilePrefix
        // is called with the event's real type.
        std::string file = std::visit(
            [](auto e) {
                return EventSpec::fileName(specFilePrefix(e), rawValue(GADirectSupportedApps::tovix));
            },
            c.event);
        EXPECT_EQ(file, c.file);
    }
}

class EventSpecLoading : public MappingBundleTest {};

TEST_F(EventSpecLoading, LooksUpTheEventsResource) {
    plant("Play_tovix", gatest::gaMapping(gatest::param("cd1", "d_program_name")));
    for (auto event : {Event::media::played, Event::media::watch}) {
        auto spec = EventSpec::spec(event, "tovix");
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->targets().at(0).parameters().at(0).name(), "cd1");
    }
    // Neither lookup has a planted file: paused has another prefix than played, and the
    // application "other" changes the end of the resource name.
    EXPECT_EQ(EventSpec::spec(Event::media::paused, "tovix"), nullptr);
    EXPECT_EQ(EventSpec::spec(Event::media::played, "other"), nullptr);
}

TEST_F(EventSpecLoading, ReadsTheFileAgainOnEveryCall) {
    plant("ScreenView_tovix", gatest::gaMapping(gatest::param("cd1", "a")));
    auto first = EventSpec::fromJSONFile("ScreenView_tovix");
    // Replaces the file under the same name. A cached result would make the second read give cd1
    // again, while the spec decoded first must keep its own cd1.
    plant("ScreenView_tovix", gatest::gaMapping(gatest::param("cd2", "a")));
    auto second = EventSpec::fromJSONFile("ScreenView_tovix");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->targets()[0].parameters()[0].name(), "cd1");
    EXPECT_EQ(second->targets()[0].parameters()[0].name(), "cd2");
}

TEST_F(EventSpecLoading, MissingUnreadableOrBadFilesGiveNone) {
    plant("Bad_tovix", "not json");
    // Each entry fails for its own reason: a folder that carries the .json name, a file with the
    // wrong extension, and a file in the temporary root that a name with "../" tries to reach.
    fs::create_directories(bundleFolder() / "Folder_tovix.json");
    gatest::writeFile(bundleFolder() / "Other_tovix.txt", gatest::gaMapping(""));
    gatest::writeFile(tmp.path() / "Outside_tovix.json", gatest::gaMapping(""));
    for (const char* name :
         {"Missing_tovix", "Bad_tovix", "Folder_tovix", "Other_tovix", "../Outside_tovix", ""})
        EXPECT_EQ(EventSpec::fromJSONFile(name), nullptr) << name;
}

// The installed override reads back, so a scope puts back the case's bundle, also over one
// set inside it.
TEST_F(EventSpecLoading, AScopedBundleGivesBackTheOneFromBefore) {
    const auto before = GACore::Bundle::spec();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(GACore::Bundle::currentSpecOverride(), before);
    {
        // An empty optional means no override, so spec() falls back to module(). A null pointer,
        // set two lines below, is an override that holds no bundle, so spec() gives null and does
        // not fall back.
        auto inner = gatest::scopedSpecBundle(std::nullopt);
        EXPECT_EQ(GACore::Bundle::spec(), GACore::Bundle::module());
        inner.set(std::shared_ptr<platform::bundle::Bundle>());
        EXPECT_EQ(GACore::Bundle::spec(), nullptr);
    }
    EXPECT_EQ(GACore::Bundle::spec(), before);
}

TEST_F(EventSpecLoading, NoBundleMeansNoMapping) {
    plant("ScreenView_tovix", gatest::gaMapping(gatest::param("cd1", "a")));
    // The planted file is still on disk, so the null spec below can only come from the missing
    // bundle.
    spec_->set(std::shared_ptr<platform::bundle::Bundle>());
    EXPECT_EQ(GACore::Bundle::spec(), nullptr);
    EXPECT_EQ(EventSpec::spec(Event::screen::viewed, "tovix"), nullptr);
}

// The mapping files the library ships.
TEST(ShippedMappingFiles, AreFoundInTheLibrarysOwnResources) {
    // This suite uses no fixture, so no override is installed and spec() must return the same
    // bundle as module().
    auto bundle = GACore::Bundle::module();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->bundlePath().filename(), "VelkAnalytics_GACore.bundle");
    EXPECT_EQ(GACore::Bundle::module(), bundle) << "located once and kept";
    EXPECT_EQ(GACore::Bundle::spec(), bundle);
}

TEST(ShippedMappingFiles, EachDecodesWithOneGATargetAndNamesAKnownEvent) {
    // Holds the resource name of every event in the six families. Being a set, it folds shared
    // names into one, such as "Play_tovix" for played and watch. Every family has to be added
    // here, or its files would be reported as naming no event.
    std::set<std::string> known;
    auto add = [&](auto e) { known.insert(EventSpec::fileName(specFilePrefix(e), "tovix")); };
    for (auto e : allCases<Event::app>())
        add(e);
    for (auto e : allCases<Event::screen>())
        add(e);
    for (auto e : allCases<Event::module>())
        add(e);
    for (auto e : allCases<Event::search>())
        add(e);
    for (auto e : allCases<Event::user>())
        add(e);
    for (auto e : allCases<Event::media>())
        add(e);

    auto bundle = GACore::Bundle::module();
    ASSERT_NE(bundle, nullptr);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(*bundle->resourcePath())) {
        if (entry.path().extension() != ".json")
            continue;
        ++files;
        // The stem drops the extension, so "Play_tovix.json" is compared and loaded as
        // "Play_tovix".
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(known.count(name)) << name << " names no event";
        auto spec = EventSpec::fromJSONFile(name);
        // These two checks use ASSERT because the lines after them dereference the spec and index
        // its first target.
        ASSERT_NE(spec, nullptr) << name;
        ASSERT_FALSE(spec->targets().empty()) << name;
        EXPECT_EQ(spec->targets()[0].name(), "GA") << name;
        std::set<std::string> friendly;
        for (const auto& p : spec->targets()[0].parameters()) {
            EXPECT_FALSE(p.name().empty()) << name;
            EXPECT_FALSE(p.friendlyName().empty()) << name;
            // The insert reports false for a friendly name already seen, so two parameters of one
            // shipped file may not be fed by the same input key.
            EXPECT_TRUE(friendly.insert(p.friendlyName()).second)
                << name << ": " << p.friendlyName() << " twice";
        }
    }
    // Without this, an empty resource folder would let the loop check nothing and the test still
    // pass.
    EXPECT_GT(files, 0u);
}

// The library bundle search, with the candidates of this process.
TEST_F(EventSpecLoading, TheEnvironmentsFolderWinsOverTheLibrarysCopy) {
    // The marker file tells the two bundles apart: its text can be read only if the lookup settled
    // on the override folder.
    gatest::writeFile(tmp.path() / "override" / "VelkAnalytics_GACore.bundle" / "where.txt", "override");
    auto environment = testing::scopedProcessEnvironment(
        {{"PACKAGE_RESOURCE_BUNDLE_URL", (tmp.path() / "override").string()}});
    auto search = GACore::Bundle::search();
    auto candidates = search.candidates();
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates.front(), tmp.path() / "override");
    EXPECT_EQ(search.libraryResources, GACore::Bundle::libraryResources());
    auto found = platform::bundle::Bundle::find("VelkAnalytics_GACore", search);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->contents("where", "txt").value_or(platform::Data()).toString(), "override");

    environment.set(nullptr);
    // The search is built anew so that it is made under the changed environment, and the lookup
    // must now end in the library's own resources.
    found = platform::bundle::Bundle::find("VelkAnalytics_GACore", GACore::Bundle::search());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bundlePath(), *GACore::Bundle::libraryResources() / "VelkAnalytics_GACore.bundle");
}

// module() itself, in a fresh process: the override folder is searched first.
TEST(EventSpecModuleLookup, TheEnvironmentsFolderIsSearchedFirst) {
    // module() keeps the bundle it located first, so an earlier test in this process could already
    // have fixed the answer. The threadsafe style starts the test binary again for the child,
    // which runs this test from its beginning and so has not looked up a bundle yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gatest::TempFolder tmp;
    gatest::writeFile(tmp.path() / "VelkAnalytics_GACore.bundle" / "ScreenView_tovix.json",
                      gatest::gaMapping(gatest::param("cd99", "x")));
    const std::string folder = tmp.path().string();
    // The child reports through its exit code: 0 if the first parameter is cd99, which only the
    // planted file is sure to show, and 1 if the spec is null or another file was read. The
    // environment is replaced before the first lookup, since a later change would miss the kept
    // bundle.
    EXPECT_EXIT(
        {
            platform::ProcessEnvironment::setShared(std::make_shared<platform::FixedEnvironment>(
                std::map<std::string, std::string>{{"PACKAGE_RESOURCE_BUNDLE_URL", folder}}));
            auto spec = EventSpec::spec(Event::screen::viewed, "tovix");
            bool ok = spec && spec->targets()[0].parameters()[0].name() == "cd99";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace analytics
