#pragma once
// A debugging aid for hosts: a process-wide toggle that lays a half-transparent text view of the
// latest analytics events over a view (the top-most screen's, which appTopView gives). Its text
// is taken once, when the text view is first made. Main thread only.
#include <memory>

#include "platform/ui/TextView.hpp"
#include "platform/ui/ViewController.hpp"

namespace analytics {

class AnalyticsDebugger {
public:
    static AnalyticsDebugger& sharedInstance();

    // No view: nothing. Shown: hidden. Hidden: shown over the view.
    void showOrHideAnalyticsView(const std::shared_ptr<platform::ui::View>& fromView);
    void showAnalyticsInfo(const std::shared_ptr<platform::ui::View>& fromView);
    void hideAnalyticsInfo();
    // The view of the top-most controller of the key window; none without one.
    std::shared_ptr<platform::ui::View> appTopView() const;
    // The top of a controller: a navigation controller's visible one, a tab bar controller's
    // selected one, a presented one, else the controller itself.
    static std::shared_ptr<platform::ui::ViewController>
    topViewController(const std::shared_ptr<platform::ui::ViewController>& controller);

    // Made on first use and kept.
    const std::shared_ptr<platform::ui::TextView>& textView();

private:
    AnalyticsDebugger() = default;
    std::shared_ptr<platform::ui::TextView> textView_;
};

} // namespace analytics
