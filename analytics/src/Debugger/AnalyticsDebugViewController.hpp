#pragma once
// A debugging aid for hosts: a child controller that shows, as JSON text, the latest event each
// analytics reporter sent, refreshed whenever a reporter records one. It takes the shared
// holder's one observer slot, so only the latest controller made refreshes; the observer holds
// the controller weakly and hops to the main queue before it reads the text again. The app
// itself places none. Main thread only (the observer may be called on any thread).
#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/TextView.hpp"
#include "platform/ui/ViewController.hpp"

namespace analytics {

class AnalyticsDebugViewController : public platform::ui::ViewController {
public:
    struct Token {};
    AnalyticsDebugViewController(Token, bool showCloseButton, double viewAlpha);
    // Makes the controller: its text from the holder, and the holder's observer installed.
    static std::shared_ptr<AnalyticsDebugViewController> create(bool withCloseButtonShown, double viewAlpha = 0.5);
    // Controllers are not made from interface files: stops with "XIB not supported".
    [[noreturn]] static void fromCoder();

    std::function<void()> closeButtonHandler;

    // Makes a controller (opacity 0.5), embeds it in parent and lays it out: by the configurator
    // when given, else over the parent's whole view.
    static std::shared_ptr<AnalyticsDebugViewController>
    add(const std::shared_ptr<platform::ui::ViewController>& to, bool showCloseButton,
        const std::function<void(const std::shared_ptr<platform::ui::View>&)>& layoutConfigurator = nullptr);
    // Makes view cover other exactly (centres, width and height).
    static void align(const std::shared_ptr<platform::ui::View>& view, const std::shared_ptr<platform::ui::View>& with);

    void closeTapped();
    void viewDidLoad() override;

    const std::shared_ptr<platform::ui::TextView>& debugStreamTextView() const { return textView_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    // Top 16, left 16, bottom −16, right −16: each the constant of one constraint.
    const platform::ui::EdgeInsets& padding() const { return padding_; }

private:
    void installObserver();

    std::shared_ptr<platform::ui::TextView> textView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    const platform::ui::EdgeInsets padding_{16, 16, -16, -16};
    const bool showCloseButton_;
    const double viewAlpha_;
};

} // namespace analytics
