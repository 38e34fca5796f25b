/*
 * Checks the editing rules of text fields and of the search bar built on one. Each edit made as a
 * user would make it is first put to the delegate with a range in UTF-16 units, and text and
 * events change only if the answer is yes. Recording delegates keep the questions and events in
 * one log, so the tests can compare their order as well as their content. A field must be first
 * responder before it accepts typing, so most tests begin editing first. Text set from code skips
 * the questions and events.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Text.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/Toolbar.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "testing/MainQueuePump.hpp"

namespace text_field_tests {
namespace {

using namespace platform::ui;

// Fields live in a window (only a field in a window can take the keyboard).
class TextFieldTest : public platform::ui::tests::UiTest {
protected:
    // The base set-up comes first because it resets the application and installs the fresh
    // environment; the window is made after that, so that it belongs to the new state.
    void SetUp() override {
        UiTest::SetUp();
        window_ = Window::create(Rect{0, 0, 375, 667});
    }
    std::shared_ptr<TextField> field(const std::string& text = "") {
        auto f = TextField::create();
        f->setText(text);
        window_->addSubview(f);
        return f;
    }
    std::shared_ptr<Window> window_;
};

// Records every question and event, and answers should-change from a rule.
class RecordingDelegate : public TextFieldDelegate {
public:
    std::vector<std::string> log;
    bool allowChange = true, allowBegin = true, allowEnd = true, allowReturn = true;
    std::size_t maxLength = 1000;
    // The comma operator logs the question first and then returns the flag, so a refused question
    // still shows in the log.
    bool textFieldShouldBeginEditing(TextField&) override { return log.push_back("shouldBegin"), allowBegin; }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override { return log.push_back("shouldEnd"), allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log.push_back("didEnd"); }
    // Answers from the length the text would have after the edit, in UTF-16 units: length now,
    // less the replaced range, plus the replacement. Adding an emoji to "abc" gives 3 - 0 + 2 = 5,
    // which a limit of 4 refuses.
    bool textFieldShouldChangeCharactersIn(TextField& f, TextRange r, const std::string& s) override {
        log.push_back("shouldChange {" + std::to_string(r.location) + ", " + std::to_string(r.length) +
                      "} \"" + s + "\"");
        return allowChange && f.utf16Length() - r.length + platform::utf16Length(s) <= maxLength;
    }
    bool textFieldShouldReturn(TextField&) override { return log.push_back("shouldReturn"), allowReturn; }
};

struct EditCase {
    const char* name;
    const char* start;
    TextRange range;
    const char* replacement;
    std::size_t maxLength;
    bool changed;
    const char* result;
};
std::ostream& operator<<(std::ostream& os, const EditCase& c) {
    return os << c.name;
}

class TextFieldEditTable : public TextFieldTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextFieldEditTable, AsksWithTheUtf16RangeAndAppliesWhenAllowed) {
    const auto& c = GetParam();
    auto f = field(c.start);
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->maxLength = c.maxLength;
    f->setDelegate(delegate);
    int changes = 0;
    f->addAction("changed", ControlEvents::editingChanged(), [&](Control&) { ++changes; });
    ASSERT_TRUE(f->becomeFirstResponder());
    // Beginning to edit has already logged its own question and event. Clearing them leaves the
    // edit's question as the one entry, at index 0.
    delegate->log.clear();

    EXPECT_EQ(f->replaceCharacters(c.range, c.replacement), c.changed);
    ASSERT_EQ(delegate->log.size(), 1u);
    EXPECT_EQ(delegate->log[0], "shouldChange {" + std::to_string(c.range.location) + ", " +
                                    std::to_string(c.range.length) + "} \"" + c.replacement + "\"");
    EXPECT_EQ(f->text(), c.result);
    EXPECT_EQ(changes, c.changed ? 1 : 0);
}

// The emoji U+1F600 is one character but two UTF-16 units, so replacing it in the middle of "a?b"
// takes the range {1, 2}, and after it the insertion point is 2. Added to "ab" it makes 4 units
// and just fits a limit of 4. A flag is two code points of two units each, so {0, 4} deletes it
// whole and leaves "x".
INSTANTIATE_TEST_SUITE_P(
    Table, TextFieldEditTable,
    ::testing::Values(EditCase{"appendAscii", "ab", {2, 0}, "c", 10, true, "abc"},
                      EditCase{"replaceEmojiTakesTwoUnits", "a\U0001F600b", {1, 2}, "x", 10, true, "axb"},
                      EditCase{"insertAfterEmoji", "\U0001F600", {2, 0}, "!", 10, true, "\U0001F600!"},
                      EditCase{"emojiCountsTwoAgainstALimit", "abc", {3, 0}, "\U0001F600", 4, false, "abc"},
                      EditCase{"emojiFitsTheLimit", "ab", {2, 0}, "\U0001F600", 4, true, "ab\U0001F600"},
                      EditCase{"deleteFlag", "\U0001F1F3\U0001F1F4x", {0, 4}, "", 10, true, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, TypingAndDeletingGoThroughTheSameQuestion) {
    auto f = field();
    auto delegate = std::make_shared<RecordingDelegate>();
    f->setDelegate(delegate);
    EXPECT_FALSE(f->typeText("x")); // not editing: the keyboard is not up
    ASSERT_TRUE(f->tap());
    EXPECT_TRUE(f->typeText("hi \U0001F468\u200D\U0001F469\u200D\U0001F467"));
    // "hi " is 3 units. The family is three emoji of 2 units and two joiners of 1, so 8 more,
    // which makes 11. Deleting backwards must remove the joined sequence as a whole, hence the
    // range {3, 8} in the log.
    EXPECT_EQ(f->utf16Length(), 11u);
    EXPECT_TRUE(f->deleteBackward()); // the whole family, eight units
    EXPECT_EQ(f->text(), "hi ");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{
                                 "shouldBegin", "didBegin",
                                 "shouldChange {0, 0} \"hi \U0001F468\u200D\U0001F469\u200D\U0001F467\"",
                                 "shouldChange {3, 8} \"\""}));
    delegate->allowChange = false;
    EXPECT_FALSE(f->deleteBackward());
    EXPECT_EQ(f->text(), "hi ");
    // The text has 3 units and this range would end at 7.
    EXPECT_FALSE(f->replaceCharacters({2, 5}, "")); // outside the text
}

TEST_F(TextFieldTest, OneFirstResponderAtATimeAndRefusalsHold) {
    auto first = field(), second = field();
    auto d1 = std::make_shared<RecordingDelegate>(), d2 = std::make_shared<RecordingDelegate>();
    first->setDelegate(d1);
    second->setDelegate(d2);
    std::vector<std::string> events;
    first->addAction("begin", ControlEvents::editingDidBegin(),
                     [&](Control&) { events.push_back("first began"); });
    first->addAction("end", ControlEvents::editingDidEnd(),
                     [&](Control&) { events.push_back("first ended"); });

    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    // Moving the keyboard to another field needs the current one to give it up first. With its
    // delegate refusing, the second field gets nothing and the first goes on editing.
    d1->allowEnd = false;
    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_TRUE(first->isEditing());
    d1->allowEnd = true;
    ASSERT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(window_->firstResponder(), second);
    EXPECT_TRUE(Environment::shared()->keyboard().isVisible());
    // One begin and one end: the refused attempt to move the keyboard sent no end event.
    EXPECT_EQ(events, (std::vector<std::string>{"first began", "first ended"}));

    d2->allowBegin = false;
    EXPECT_TRUE(second->resignFirstResponder());
    EXPECT_FALSE(Environment::shared()->keyboard().isVisible());
    EXPECT_FALSE(second->becomeFirstResponder());
    auto loose = TextField::create(); // in no window
    EXPECT_FALSE(loose->becomeFirstResponder());
    // The delegate is set to allow editing again, so that the disabled state is the one reason
    // left for the refusal.
    second->setEnabled(false);
    d2->allowBegin = true;
    EXPECT_FALSE(second->becomeFirstResponder());
}

TEST_F(TextFieldTest, ReturnEndsEditingWhenTheExitEventHasRegistrations) {
    auto f = field("query");
    auto delegate = std::make_shared<RecordingDelegate>();
    f->setDelegate(delegate);
    f->setReturnKeyType(ReturnKeyType::search);
    f->setKeyboardType(KeyboardType::emailAddress);
    auto toolbar = Toolbar::create();
    toolbar->setItems(
        {BarButtonItem::flexibleSpace(), BarButtonItem::withTitle("Done", BarButtonItemStyle::done)});
    f->setInputAccessoryView(toolbar);
    ASSERT_TRUE(f->becomeFirstResponder());
    // The result is true in all three presses here, so it doesn't tell whether editing ended;
    // isEditing does.
    EXPECT_TRUE(f->pressReturn());
    EXPECT_TRUE(f->isEditing()); // nothing registered for the exit event
    int exits = 0;
    f->addAction("exit", ControlEvents::editingDidEndOnExit(), [&](Control&) { ++exits; });
    // The delegate's refusal comes before the exit event: the registered action must not run,
    // although the press itself still returns true.
    delegate->allowReturn = false;
    EXPECT_TRUE(f->pressReturn());
    EXPECT_EQ(exits, 0);
    delegate->allowReturn = true;
    EXPECT_TRUE(f->pressReturn());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(f->isEditing());
    EXPECT_EQ(f->returnKeyType(), ReturnKeyType::search);
    EXPECT_EQ(f->keyboardType(), KeyboardType::emailAddress);
    EXPECT_EQ(std::static_pointer_cast<Toolbar>(f->inputAccessoryView())->items().size(), 2u);
}

TEST_F(TextFieldTest, TextSetInCodeTellsNoOneAndLeavingTheWindowEndsEditing) {
    auto f = field();
    auto delegate = std::make_shared<RecordingDelegate>();
    f->setDelegate(delegate);
    int changes = 0;
    f->addAction("changed", ControlEvents::editingChanged(), [&](Control&) { ++changes; });
    f->setText("set in code");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(delegate->log.empty());
    ASSERT_TRUE(f->becomeFirstResponder());
    // A field outside a window can't hold the keyboard, so removal has to end editing and clear
    // the window's first responder, and the delegate still hears didEnd last.
    f->removeFromSuperview();
    EXPECT_FALSE(f->isEditing());
    EXPECT_FALSE(window_->firstResponder());
    EXPECT_EQ(delegate->log.back(), "didEnd");
}

// Refuses just the replacement "!", so one test can follow both an accepted and a refused edit.
class RecordingSearchDelegate : public SearchBarDelegate {
public:
    std::vector<std::string> log;
    bool searchBarShouldChangeTextIn(SearchBar&, TextRange r, const std::string& s) override {
        log.push_back("shouldChange {" + std::to_string(r.location) + ", " + std::to_string(r.length) + "} " +
                      s);
        return s != "!";
    }
    void searchBarTextDidChange(SearchBar&, const std::string& text) override {
        log.push_back("didChange " + text);
    }
    void searchBarSearchButtonClicked(SearchBar& b) override { log.push_back("search " + b.text()); }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
};

TEST_F(TextFieldTest, SearchBarHandsItsFieldsEditsToItsDelegate) {
    auto bar = SearchBar::create();
    window_->addSubview(bar);
    auto delegate = std::make_shared<RecordingSearchDelegate>();
    bar->setDelegate(delegate);
    ASSERT_TRUE(bar->becomeFirstResponder());
    bar->searchTextField()->typeText("\U0001F600");
    bar->searchTextField()->typeText("!");
    bar->clickSearchButton();
    // A press on a hidden cancel button returns false and must not reach the delegate, which is
    // why the log below has a single "cancel".
    EXPECT_FALSE(bar->clickCancelButton()); // not shown
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(bar->clickCancelButton());
    // The refused "!" has a question but no didChange after it, and the search still reports the
    // emoji alone. Its range starts at 2 because the emoji before it takes two units.
    EXPECT_EQ(delegate->log,
              (std::vector<std::string>{"shouldChange {0, 0} \U0001F600", "didChange \U0001F600",
                                        "shouldChange {2, 0} !", "search \U0001F600", "cancel"}));
    EXPECT_EQ(bar->searchTextField()->returnKeyType(), ReturnKeyType::search);
}

} // namespace
} // namespace text_field_tests
