#include "platform/ui/Application.hpp"

#include <gtest/gtest.h>

using platform::ui::Application;
using platform::ui::ApplicationShortcutItem;

TEST(ApplicationTest, ShortcutItemsKeepAbsentApartFromEmpty) {
    Application app;
    EXPECT_FALSE(app.shortcutItems().has_value());
    app.setShortcutItems(std::vector<ApplicationShortcutItem>{});
    ASSERT_TRUE(app.shortcutItems().has_value());
    EXPECT_TRUE(app.shortcutItems()->empty());
    app.setShortcutItems({{{"a", "A", std::nullopt, {}}}});
    ASSERT_EQ(app.shortcutItems()->size(), 1u);
    EXPECT_EQ(app.shortcutItems()->front().type, "a");
    app.setShortcutItems(std::nullopt);
    EXPECT_FALSE(app.shortcutItems().has_value());
}

TEST(ApplicationTest, SharedIsOneObject) {
    EXPECT_EQ(Application::shared().get(), Application::shared().get());
}
