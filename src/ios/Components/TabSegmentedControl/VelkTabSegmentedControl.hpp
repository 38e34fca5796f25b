#pragma once
// The app's tab bar: a 48-point strip of equal-width text tabs with a 3-point bar under the
// selected one. Only a viewer's tap that changes the selection sends value-changed, after
// selectedIndex holds the new tab; code that sets selectedIndex moves the bar (animated,
// 0.2 s) and sends nothing. Every titles write rebuilds the tabs; an index past the end
// selects nothing and leaves the bar where it was. Tab titles keep the Large text size
// whatever the viewer's setting. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

class VelkTabSegmentedControl : public platform::ui::Control {
public:
    static std::shared_ptr<VelkTabSegmentedControl> create(platform::ui::Rect frame = {});
    static std::shared_ptr<VelkTabSegmentedControl> decode(const platform::ui::Coder& coder);
    explicit VelkTabSegmentedControl(platform::ui::Rect frame = {}); // through create() or decode()
    const char* kindName() const override { return "VelkTabSegmentedControl"; }

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    // Never clamped to the number of titles.
    std::ptrdiff_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::ptrdiff_t index);
    // The tab's enabled state; an index out of range is ignored.
    void setEnable(bool enabled, std::ptrdiff_t at);

    // The tabs in title order and the bar (for hosts and tests reading the tree).
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::ui::View>& indicatorView() const { return indicatorView_; }
    const std::shared_ptr<platform::ui::StackView>& stackView() const { return stackView_; }

private:
    void commonInit();
    void buildView();
    void updateView();
    void layoutIndicatorView(bool animated);
    void didTapButton(platform::ui::Control& button);
    std::shared_ptr<platform::ui::Button> selectedButton() const;

    std::vector<std::string> titles_;
    std::ptrdiff_t selectedIndex_ = 0;
    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<platform::ui::View> indicatorView_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

// The tab title per state: selected white, normal white 70 %, disabled white 20 %, in
// bodyCardBold at the Large size, left aligned, clipped; none when the style has no entry.
std::vector<std::pair<std::optional<platform::ui::AttributedString>, platform::ui::ControlState>>
tabAttributedTitle(const std::string& title);

} // namespace tovix
