/*
 * Shows the holder's last sent analytics data as text, with a close button that can be hidden. The
 * constructor only builds and styles the two views. create then fills in the text, wires the
 * button and installs the observer, steps that need a shared_ptr already owning the controller.
 * viewDidLoad places both views in the root, and add embeds a finished controller in a parent.
 * After that, a change in the holder leads to a fresh read of the whole text on the main queue.
 */
#include "analytics/src/Debugger/AnalyticsDebugViewController.hpp"

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Debugger/DebugViewIndentifiers.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/ui/LayoutConstraint.hpp"

namespace analytics {

using namespace platform::ui;

AnalyticsDebugViewController::AnalyticsDebugViewController(Token, bool showCloseButton, double viewAlpha)
    : showCloseButton_(showCloseButton), viewAlpha_(viewAlpha) {
    textView_ = TextView::create();
    // The constraints activated in viewDidLoad place this view, so constraints derived from an
    // autoresizing mask would conflict with them.
    textView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    textView_->setUserInteractionEnabled(true);
    textView_->setEditable(false);
    textView_->setBackgroundColor(Color::black());
    textView_->setTextColor(Color::white());
    textView_->setIsAccessibilityElement(true);
    textView_->setAccessibilityIdentifier(std::string(platform::rawValue(DebugViewIndentifiers::textView)));
    closeButton_ = Button::create();
    closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    closeButton_->setTitle("Close", ControlState::normal());
    closeButton_->setIsAccessibilityElement(true);
    closeButton_->setAccessibilityIdentifier(std::string(platform::rawValue(DebugViewIndentifiers::closeButton)));
}

std::shared_ptr<AnalyticsDebugViewController> AnalyticsDebugViewController::create(bool withCloseButtonShown,
                                                                                    double viewAlpha) {
    // shared_from_this in installObserver works only once a shared_ptr owns the object, which is
    // why this set-up is not in the constructor.
    auto controller = std::make_shared<AnalyticsDebugViewController>(Token{}, withCloseButtonShown, viewAlpha);
    controller->textView_->setText(AnalyticsLastContextHolder::sharedInstance()->lastSentAnalyticsData());
    controller->closeButton_->addTarget(controller, "closeTapped", &AnalyticsDebugViewController::closeTapped,
                                        ControlEvents::touchUpInside());
    controller->installObserver();
    return controller;
}

void AnalyticsDebugViewController::fromCoder() {
    platform::fatal("XIB not supported");
}

void AnalyticsDebugViewController::installObserver() {
    // The observer runs on the thread that changed the history: it hops to main, and the text
    // is read afresh there, so each refresh shows what is current when it runs.
    std::weak_ptr<AnalyticsDebugViewController> weak =
        std::static_pointer_cast<AnalyticsDebugViewController>(shared_from_this());
    AnalyticsLastContextHolder::sharedInstance()->setEventHistoryModified(
        [weak](const AnalyticsLastContextHolder::HistoryChange&) {
            // The queued block carries the weak pointer and locks it when it runs, so a waiting
            // refresh does not keep the controller alive, and one released in the meantime is
            // skipped.
            platform::dispatch::DispatchQueue::main()->async([weak] {
                if (auto controller = weak.lock())
                    controller->textView_->setText(AnalyticsLastContextHolder::sharedInstance()->lastSentAnalyticsData());
            });
        });
}

void AnalyticsDebugViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto& root = view();
    // Both views join the root before any constraint is activated, since constraints between views
    // need a common ancestor.
    root->addSubview(textView_);
    root->addSubview(closeButton_);
    // Each constant is added to the other view's edge, so the trailing and bottom insets are
    // negative to point inwards. In a root 320 wide the text runs from 16 to 320 - 16 = 304. Its
    // bottom hangs on the button's top, not on the root.
    LayoutConstraint::activate({
        textView_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), padding_.left),
        textView_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), padding_.right),
        textView_->topAnchor().constraintEqualTo(root->topAnchor(), padding_.top),
        textView_->bottomAnchor().constraintEqualTo(closeButton_->topAnchor(), padding_.bottom),
    });
    LayoutConstraint::activate({
        closeButton_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16),
        closeButton_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -16),
        closeButton_->heightAnchor().constraintEqualToConstant(44),
        closeButton_->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -16),
    });
    // Hidden, not removed: the text's bottom constraint refers to the button, so the button's
    // place stays reserved.
    if (!showCloseButton_)
        closeButton_->setHidden(true);
    root->setBackgroundColor(Color::darkGray());
    // The alpha is set on the root and so fades the text and the button together.
    root->setAlpha(viewAlpha_);
    // Turning interaction off at the root also shuts off its subviews, so without a button the
    // text cannot be scrolled either, although it has interaction enabled itself.
    root->setUserInteractionEnabled(showCloseButton_);
}

// A tap does no more than call the host's handler; the controller stays embedded until the host
// removes it.
void AnalyticsDebugViewController::closeTapped() {
    if (closeButtonHandler)
        closeButtonHandler();
}

std::shared_ptr<AnalyticsDebugViewController>
AnalyticsDebugViewController::add(const std::shared_ptr<ViewController>& to, bool showCloseButton,
                                  const std::function<void(const std::shared_ptr<View>&)>& layoutConfigurator) {
    auto controller = create(showCloseButton, 0.5);
    // Containment order: the child is registered first, its view is inserted next, and didMove
    // closes the sequence.
    to->addChild(controller);
    to->view()->addSubview(controller->view());
    to->view()->bringSubviewToFront(controller->view());
    controller->didMove(to);
    // A configurator replaces align altogether, so it must settle both position and size.
    if (layoutConfigurator)
        layoutConfigurator(controller->view());
    else
        align(controller->view(), to->view());
    return controller;
}

// Both views must already share an ancestor; add sees to that by inserting the view first.
void AnalyticsDebugViewController::align(const std::shared_ptr<View>& view, const std::shared_ptr<View>& with) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutConstraint::activate({
        view->centerXAnchor().constraintEqualTo(with->centerXAnchor()),
        view->centerYAnchor().constraintEqualTo(with->centerYAnchor()),
        view->widthAnchor().constraintEqualTo(with->widthAnchor(), 1, 0),
        view->heightAnchor().constraintEqualTo(with->heightAnchor(), 1, 0),
    });
}

} // namespace analytics
