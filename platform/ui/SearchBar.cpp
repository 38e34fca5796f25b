/*
 * Turns the events of an inner text field into calls on a search bar's delegate. The field reports
 * to a Bridge, which reaches the bar through a weak pointer and then asks it for its current
 * delegate; text changes come by a separate editing-changed action. The constructor sets up the
 * field, and create() adds what needs a shared pointer to the finished bar: the back pointer, the
 * action and the subview.
 */
#include "platform/ui/SearchBar.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

// The field's delegate: hands each question to the bar's delegate.
class SearchBar::Bridge : public TextFieldDelegate {
public:
    std::weak_ptr<SearchBar> bar;
    // Calls f with the bar and its delegate, or returns otherwise when either is gone, so an
    // editing question is answered yes without a delegate. The locked pointers b and d keep both
    // objects alive during the call.
    template <typename F, typename R> R ask(F f, R otherwise) {
        auto b = bar.lock();
        auto d = b ? b->delegate() : nullptr;
        return d ? f(*b, *d) : otherwise;
    }
    bool textFieldShouldBeginEditing(TextField&) override {
        return ask([](SearchBar& b, SearchBarDelegate& d) { return d.searchBarShouldBeginEditing(b); }, true);
    }
    void textFieldDidBeginEditing(TextField&) override {
        // The trailing 0 gives the void callback an int result to match R, which is deduced from
        // the second argument.
        ask([](SearchBar& b, SearchBarDelegate& d) { return d.searchBarTextDidBeginEditing(b), 0; }, 0);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        return ask([](SearchBar& b, SearchBarDelegate& d) { return d.searchBarShouldEndEditing(b); }, true);
    }
    void textFieldDidEndEditing(TextField&) override {
        ask([](SearchBar& b, SearchBarDelegate& d) { return d.searchBarTextDidEndEditing(b), 0; }, 0);
    }
    bool textFieldShouldChangeCharactersIn(TextField&, TextRange range,
                                           const std::string& replacement) override {
        return ask([&](SearchBar& b,
                       SearchBarDelegate& d) { return d.searchBarShouldChangeTextIn(b, range, replacement); },
                   true);
    }
    bool textFieldShouldReturn(TextField&) override {
        ask([](SearchBar& b, SearchBarDelegate& d) { return d.searchBarSearchButtonClicked(b), 0; }, 0);
        return true;
    }
};

std::shared_ptr<SearchBar> SearchBar::create(Rect frame) {
    auto bar = std::make_shared<SearchBar>(frame);
    bar->bridge_->bar = bar;
    std::weak_ptr<SearchBar> weak = bar;
    // The bar is captured weakly: it owns the field, so a strong capture kept in the field's
    // action would form a cycle that frees neither.
    bar->field_->addAction("searchBarTextDidChange", ControlEvents::editingChanged(), [weak](Control& field) {
        auto b = weak.lock();
        if (!b)
            return;
        if (auto d = b->delegate())
            d->searchBarTextDidChange(*b, static_cast<TextField&>(field).text());
    });
    bar->addSubview(bar->field_);
    return bar;
}

SearchBar::SearchBar(Rect frame)
    : View(frame), field_(TextField::create()), bridge_(std::make_shared<Bridge>()) {
    field_->setDelegate(bridge_);
    field_->setReturnKeyType(ReturnKeyType::search);
    field_->setClearButtonMode(TextFieldViewMode::whileEditing);
    field_->setAccessibilityTraits(AccessibilityTraits::searchField());
}

std::string SearchBar::describe() const {
    return View::describe() + " \"" + text() + "\"";
}

void SearchBar::setShowsCancelButton(bool shows, bool) {
    requireMainThread(kindName(), "setShowsCancelButton");
    showsCancel_ = shows;
}

void SearchBar::setDelegate(const std::shared_ptr<SearchBarDelegate>& delegate) {
    requireMainThread(kindName(), "setDelegate");
    delegate_ = delegate;
}

bool SearchBar::clickCancelButton() {
    requireMainThread(kindName(), "clickCancelButton");
    if (!showsCancel_ || isHidden() || !isUserInteractionEnabled())
        return false;
    // Holds the bar through the callback, in which the delegate may drop the last outside
    // reference.
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    if (auto d = delegate())
        d->searchBarCancelButtonClicked(*this);
    return true;
}

} // namespace platform::ui
