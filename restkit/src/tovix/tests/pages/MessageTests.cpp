// Service messages: the targeting query from the running process, and the lenient record.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "restkit/src/tovix/Message/Message.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"
#include "testing/ProcessWide.hpp"

namespace {

using namespace restkit;
using pagestest::read;
using Items = std::vector<URLQueryItem>;

// Pins the process-wide values that MessagesURI reads, so the expected query can be written out as
// literals. SetUp installs the device facts and a main bundle rooted in a temporary folder. The
// plist is left to each test, which calls writeInfo before it asks for the query items.
class MessagesURITest : public testing::Test {
protected:
    void SetUp() override {
        platform::DeviceFacts facts = platform::DeviceFacts::detect();
        // These two facts come back in the query as "device" and "platformVersion"; the other
        // facts stay as detected on the host.
        facts.model = "arm64";
        facts.systemVersion = "17.4";
        facts_.emplace(testing::scopedDeviceFacts(facts));
        // The test name in the folder name keeps the tests of this fixture from sharing one plist.
        folder_ = std::filesystem::temp_directory_path() /
                  ("catpages-bundle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "Resources");
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    void TearDown() override {
        // The bundle override ends before the folder it points at is deleted, and the overrides
        // are undone in the reverse of their setup order.
        bundle_.reset();
        facts_.reset();
        std::filesystem::remove_all(folder_);
    }
    std::optional<testing::ScopedDeviceFacts> facts_;
    // The argument is raw plist XML set inside the dict, so a caller can leave the key out or give
    // it a non-string type. Opening the stream truncates the file, so a second call replaces the
    // first version. The temporary stream closes at the end of the statement, which puts the text
    // on disk before the next query.
    void writeInfo(const std::string& versionEntry) {
        std::ofstream(folder_ / "Resources" / "Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" << versionEntry
            << "</dict></plist>";
    }
    std::filesystem::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
};

// The vectors are compared whole, so a changed order fails just as a changed value does.
TEST_F(MessagesURITest, SixItemsInOrderWithTheBundleVersion) {
    writeInfo("<key>CFBundleShortVersionString</key><string>5.2.1</string>");
    const MessagesURI uri(MessagesAppId::tovix, false);
    EXPECT_EQ(uri.path(), "v2/messages");
    EXPECT_EQ(uri.queryItems(), (Items{{"appId", "tovix"},
                                       {"appVersion", "5.2.1"},
                                       {"platform", "ios"},
                                       {"platformVersion", "17.4"},
                                       {"device", "arm64"},
                                       {"authStatus", "false"}}));
    EXPECT_EQ(uri.httpMethod(), std::nullopt);
    EXPECT_EQ(uri.postData(), std::nullopt);
}

TEST_F(MessagesURITest, NoTextVersionDropsOnlyThatItem) {
    // The first entry leaves the dict empty and the second stores the version as an integer.
    // Either way appVersion is left out instead of being sent empty, and the other five items keep
    // their order.
    for (const std::string& entry :
         {std::string(""), std::string("<key>CFBundleShortVersionString</key><integer>5</integer>")}) {
        writeInfo(entry);
        const Items items = MessagesURI(MessagesAppId::tovixInternational, true).queryItems();
        EXPECT_EQ(items, (Items{{"appId", "tovix int"},
                                {"platform", "ios"},
                                {"platformVersion", "17.4"},
                                {"device", "arm64"},
                                {"authStatus", "true"}}))
            << entry;
    }
}

// One uri object is queried before and after the plist is rewritten, and its second item goes from
// "1" to "2". A version cached at construction, or by the bundle, would break this.
TEST_F(MessagesURITest, ReadsTheProcessFactsAtEveryAccess) {
    writeInfo("<key>CFBundleShortVersionString</key><string>1</string>");
    const MessagesURI uri(MessagesAppId::kidstovix, true);
    EXPECT_EQ(uri.queryItems()[1].value, "1");
    writeInfo("<key>CFBundleShortVersionString</key><string>2</string>");
    EXPECT_EQ(uri.queryItems()[1].value, "2");
    // The raw text of kidstovix differs from its enumerator name, which is why "kidstovix" is not
    // accepted by fromRawValue in RawTexts below.
    EXPECT_EQ(uri.queryItems()[0].value, "tumbo");
}

TEST(MessagesAppIdTest, RawTexts) {
    EXPECT_EQ(platform::rawValue(MessagesAppId::zinnet), "zinnet");
    EXPECT_EQ(platform::fromRawValue<MessagesAppId>("tovix int"), MessagesAppId::tovixInternational);
    EXPECT_EQ(platform::fromRawValue<MessagesAppId>("Tovix"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<MessagesAppId>("kidstovix"), std::nullopt);
}

// An empty id or interval means the field must be absent after reading, which differs from a zero.
struct MessageCase {
    const char* name;
    const char* json;
    std::optional<std::uint64_t> id;
    std::optional<double> interval;
    std::size_t links;
};
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageRead : public testing::TestWithParam<MessageCase> {};

// Each case here is a JSON object, so the read must succeed however badly its members are typed.
TEST_P(MessageRead, OnlyANonObjectFails) {
    const auto& c = GetParam();
    const auto m = read<Message>(c.json);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->messageId, c.id);
    EXPECT_EQ(m->interval, c.interval);
    EXPECT_EQ(m->links.size(), c.links);
}

// A mistyped member costs that member alone: the text "12" and the number -1 both give no id,
// while the integer 3600 is accepted as the double 3600.0. Links are all or nothing: in
// OneLinkWithoutHref the second link has no href, so the count is 0 and not 1, yet id 3 survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageRead,
    testing::Values(
        MessageCase{"NoKeys", "{}", {}, {}, 0}, MessageCase{"IdDigitsText", R"({"id":"12"})", {}, {}, 0},
        MessageCase{"IdNegative", R"({"id":-1})", {}, {}, 0},
        MessageCase{"IdNumber", R"({"id":12})", 12, {}, 0},
        MessageCase{"IntegerInterval", R"({"interval":3600})", {}, 3600.0, 0},
        MessageCase{"FractionInterval", R"({"interval":0.5})", {}, 0.5, 0},
        MessageCase{"IntervalText", R"({"interval":"60"})", {}, {}, 0},
        MessageCase{"TwoLinks", R"({"links":[{"href":"/a"},{"href":"/b","title":"Go"}]})", {}, {}, 2},
        MessageCase{"OneLinkWithoutHref", R"({"id":3,"links":[{"href":"/a"},{"title":"Go"}]})", 3, {}, 0},
        MessageCase{"LinksNotArray", R"({"links":{"href":"/a"}})", {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageTest, ReadsTextsAndCount) {
    const auto m = read<Message>(R"({"id":9,"title":"T","count":3,"message":"M","links":[{"href":"/x"}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "T");
    EXPECT_EQ(m->count, 3u);
    EXPECT_EQ(m->message, "M");
    EXPECT_EQ(m->links.at(0).href, "/x");
    const auto mistyped = read<Message>(R"({"title":1,"count":"3","message":[]})");
    ASSERT_TRUE(mistyped);
    EXPECT_EQ(mistyped->title, std::nullopt);
    EXPECT_EQ(mistyped->count, std::nullopt);
    EXPECT_EQ(mistyped->message, std::nullopt);
}

// A list is strict about its elements but not about their members. The string "x" fails the whole
// array, while {"id":"bad"} stays as a message without an id, so the last list still has two
// entries.
TEST(MessageTest, AnswerFailsOnlyForANonObjectElement) {
    EXPECT_FALSE(read<std::vector<Message>>(R"([{}, "x"])"));
    EXPECT_FALSE(read<std::vector<Message>>("{}"));
    const auto list = read<std::vector<Message>>(R"([{"id":"bad"}, {"id":2}])");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
}

} // namespace
