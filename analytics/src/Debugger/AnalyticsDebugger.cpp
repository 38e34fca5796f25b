/*
 * Lays one shared text view over a given view or takes it away, and finds the view of the screen
 * on top. No flag records whether the overlay is shown: the text view's superview is the state,
 * read by both the toggle and the hide. A caller can pass the result of appTopView to the toggle,
 * which ignores a null view.
 */
#include "analytics/src/Debugger/AnalyticsDebugger.hpp"

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Debugger/DebugViewIndentifiers.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"

namespace analytics {

using namespace platform::ui;

AnalyticsDebugger& AnalyticsDebugger::sharedInstance() {
    static AnalyticsDebugger instance;
    return instance;
}

const std::shared_ptr<TextView>& AnalyticsDebugger::textView() {
    if (!textView_) {
        textView_ = TextView::create();
        // With interaction off, touches go to the view underneath, so the covered screen stays
        // usable.
        textView_->setUserInteractionEnabled(false);
        textView_->setText(AnalyticsLastContextHolder::sharedInstance()->lastSentAnalyticsData());
        textView_->setAccessibilityIdentifier(std::string(platform::rawValue(DebugViewIndentifiers::textView)));
        textView_->setTranslatesAutoresizingMaskIntoConstraints(false);
        textView_->layer()->setOpacity(0.5);
        textView_->setBackgroundColor(Color::black());
        textView_->setTextColor(Color::white());
    }
    return textView_;
}

void AnalyticsDebugger::showOrHideAnalyticsView(const std::shared_ptr<View>& fromView) {
    if (!fromView)
        return;
    if (!textView()->superview())
        showAnalyticsInfo(fromView);
    else
        hideAnalyticsInfo();
}

// Needs a non-null view; the null check is in showOrHideAnalyticsView. The text is added before
// its constraints are activated because they tie it to fromView.
void AnalyticsDebugger::showAnalyticsInfo(const std::shared_ptr<View>& fromView) {
    const auto& text = textView();
    fromView->addSubview(text);
    LayoutConstraint::activate({
        text->widthAnchor().constraintEqualTo(fromView->widthAnchor(), 1, 0),
        text->heightAnchor().constraintEqualTo(fromView->heightAnchor(), 1, 0),
        text->centerXAnchor().constraintEqualTo(fromView->centerXAnchor()),
        text->centerYAnchor().constraintEqualTo(fromView->centerYAnchor()),
    });
    fromView->bringSubviewToFront(text);
}

void AnalyticsDebugger::hideAnalyticsInfo() {
    // textView() makes the view if there is none yet, so even a hide before the first show fixes
    // the text.
    if (textView()->superview())
        textView()->removeFromSuperview();
}

std::shared_ptr<View> AnalyticsDebugger::appTopView() const {
    const auto& window = Application::shared()->keyWindow();
    // A missing window and a window without a root both give a null controller here, and so a null
    // view.
    auto top = topViewController(window ? window->rootViewController() : nullptr);
    return top ? top->view() : nullptr;
}

// Recurses until no rule leads further. For tabs whose selected tab is a navigation controller, it
// goes from the tabs to the navigation controller, then to its visible screen, and returns that.
std::shared_ptr<ViewController> AnalyticsDebugger::topViewController(const std::shared_ptr<ViewController>& controller) {
    if (!controller)
        return nullptr;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(controller))
        return topViewController(nav->visibleViewController());
    // Without a selection, control falls through to the presented check and then to the tab bar
    // controller itself.
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller))
        if (auto selected = tabs->selectedViewController())
            return topViewController(selected);
    if (auto presented = controller->presentedViewController())
        return topViewController(presented);
    return controller;
}

} // namespace analytics
