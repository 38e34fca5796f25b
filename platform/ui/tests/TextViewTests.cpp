/*
 * Checks the state a new text view starts with, then that text, colours and the editable flag read
 * back as set.
 */
#include "platform/ui/TextView.hpp"

#include <gtest/gtest.h>

#include "platform/ui/tests/UiTest.hpp"

using namespace platform::ui;

namespace {
class TextViewTest : public tests::UiTest {};
} // namespace

TEST_F(TextViewTest, StartsEditableAndSelectableWithNoTextAndKeepsWhatIsSet) {
    auto view = TextView::create();
    EXPECT_EQ(view->text(), "");
    EXPECT_TRUE(view->isEditable());
    EXPECT_TRUE(view->isSelectable());
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->textColor(), Color::black());

    view->setText("{\"eventEntries\": []}");
    view->setEditable(false);
    view->setTextColor(Color::white());
    view->setBackgroundColor(Color::black());
    EXPECT_EQ(view->text(), "{\"eventEntries\": []}");
    EXPECT_FALSE(view->isEditable());
    EXPECT_EQ(view->textColor(), Color::white());
    // The text also serves as the accessibility value, so assistive technology reads what is
    // shown, and it appears in the view's description.
    EXPECT_TRUE(view->isAccessibilityElement());
    EXPECT_EQ(view->accessibilityValue(), "{\"eventEntries\": []}");
    EXPECT_NE(view->describe().find("eventEntries"), std::string::npos);
}
