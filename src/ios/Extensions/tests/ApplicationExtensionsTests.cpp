/*
 * Checks three app extensions: the quick-action type with its ids, the updating and clearing of
 * the application's shortcut list, and the descriptions of an image error. List updates run
 * through a fake application whose list is a public field, so a test can seed it, call the update
 * and read the result directly. Clearing is checked on the wrapper around a platform application,
 * where the wrapper and the wrapped object must agree. The three ids built before the tests serve
 * as item types in the list tests.
 */
#include <gtest/gtest.h>

#include "src/ios/Application/Core/VelkQuickActionType.hpp"
#include "src/ios/Extensions/UIApplicationProtocol.hpp"
#include "src/ios/Extensions/VelkImageError.hpp"

using platform::ui::ApplicationShortcutItem;
using tovix::VelkQuickActionType;

namespace {

// A substitute application object, as the quick-action callers may be given.
class FakeApplication final : public tovix::UIApplicationProtocol {
public:
    Items items;
    Items shortcutItems() const override { return items; }
    void setShortcutItems(Items i) override { items = std::move(i); }
};

ApplicationShortcutItem item(const std::string& type, const std::string& title = "") {
    return {type, title, std::nullopt, {}};
}

// Reduces a list to its types in order, so a test can compare order and membership at once. An
// absent list gives the same result as an empty one, so absence needs its own check.
std::vector<std::string> types(const tovix::UIApplicationProtocol::Items& items) {
    std::vector<std::string> out;
    for (const auto& i : items.value_or(std::vector<ApplicationShortcutItem>{}))
        out.push_back(i.type);
    return out;
}

const std::string kSearch = VelkQuickActionType(VelkQuickActionType::search).id();
const std::string kVod = VelkQuickActionType(VelkQuickActionType::vod).id();
const std::string kLive = VelkQuickActionType(VelkQuickActionType::live).id();

} // namespace

TEST(VelkQuickActionTypeTest, IdsRawValuesAndLookUps) {
    EXPECT_EQ(kSearch, "com.velk.tovix.shortcutItem.search");
    EXPECT_EQ(kVod, "com.velk.tovix.shortcutItem.player.vod");
    EXPECT_EQ(kLive, "com.velk.tovix.shortcutItem.player.live");
    EXPECT_EQ(VelkQuickActionType::from(kVod), VelkQuickActionType(VelkQuickActionType::vod));
    for (std::string other : {".shortcutItem.search", "COM.VELK.TOVIX.SHORTCUTITEM.SEARCH", ""})
        EXPECT_FALSE(VelkQuickActionType::from(other)) << other;
    EXPECT_EQ(VelkQuickActionType::fromRawValue(2)->rawValue(), 2);
    EXPECT_FALSE(VelkQuickActionType::fromRawValue(3));
    EXPECT_FALSE(VelkQuickActionType::fromRawValue(-1));
}

TEST(UIApplicationProtocolTest, UpdateReplacesTheSameTypeAndOrdersTheKinds) {
    struct Case {
        std::vector<std::string> before;
        std::string added;
        std::vector<std::string> after;
    };
    // Kinds end up as search, vod, live whatever order they came in: a list of live and vod that
    // receives vod again becomes vod, live, still with two entries.
    const std::vector<Case> cases = {
        {{}, kVod, {kVod}},
        {{kVod}, kSearch, {kSearch, kVod}},
        {{kSearch, kVod}, kVod, {kSearch, kVod}},
        {{kLive, kVod}, kVod, {kVod, kLive}},
        {{kLive}, kSearch, {kSearch, kLive}},
    };
    for (const auto& c : cases) {
        FakeApplication app;
        std::vector<ApplicationShortcutItem> start;
        for (const auto& t : c.before)
            start.push_back(item(t, "old"));
        // An empty start is passed as no list at all, so the first case also proves that an update
        // creates the list.
        app.items = c.before.empty() ? tovix::UIApplicationProtocol::Items{} : start;
        app.updateShorcutItemEntry(item(c.added, "new"));
        EXPECT_EQ(types(app.items), c.after);
        // The added entry replaced the old one of its type.
        for (const auto& i : *app.items) {
            if (i.type == c.added) {
                EXPECT_EQ(i.localizedTitle, "new");
            }
        }
    }
}

TEST(UIApplicationProtocolTest, AnEntryOfAnotherTypeIsKeptAndTheKindsStillOrdered) {
    FakeApplication app;
    app.items = std::vector<ApplicationShortcutItem>{item(kLive), item("other"), item(kVod)};
    app.updateShorcutItemEntry(item(kSearch));
    auto got = types(app.items);
    // Where the unknown type lands is left open; only its survival and the relative order of the
    // known kinds are fixed.
    ASSERT_EQ(got.size(), 4u);
    std::vector<std::string> known;
    for (const auto& t : got)
        if (t != "other")
            known.push_back(t);
    EXPECT_EQ(known, (std::vector<std::string>{kSearch, kVod, kLive}));
}

TEST(UIApplicationProtocolTest, ClearLeavesNoListAtAll) {
    platform::ui::Application platformApp;
    // The deleter does nothing because the platform application lives on the stack; a default
    // deleter would try to free it. It is declared first so that it outlives the wrapper.
    tovix::PlatformApplication app(std::shared_ptr<platform::ui::Application>(&platformApp, [](auto*) {}));
    app.updateShorcutItemEntry(item(kVod));
    ASSERT_TRUE(platformApp.shortcutItems().has_value());
    app.clearDynamicShortcutItems();
    EXPECT_FALSE(app.shortcutItems().has_value());
    EXPECT_FALSE(platformApp.shortcutItems().has_value());
}

TEST(VelkImageErrorTest, TheGenericDescriptionLeavesTheMessageOut) {
    platform::Error e = tovix::VelkImageError::loadImageError(tovix::VelkImageError::unableToLoad("a b"));
    ASSERT_TRUE(e.is<tovix::VelkImageError>());
    EXPECT_EQ(e.as<tovix::VelkImageError>()->message(), "unable to load image at path: a b");
    // The path from the message does not reach this general text, which gives just the type name
    // and the error number; the message is read above by casting back to the concrete type.
    EXPECT_EQ(e.localizedDescription(),
              "The operation couldn’t be completed. (tovix.VelkImageError error 0.)");
    EXPECT_EQ(e.bridgedDescription(), e.localizedDescription());
    EXPECT_EQ(tovix::VelkImageError::loadImageError(tovix::VelkImageError::pathWasNil).message(),
              "image path was nil");
}
