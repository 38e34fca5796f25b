/*
 * Keeps the title, button text, style and alignment as state and rebuilds the attributed texts
 * when they are set. awakeFromNib must run first, with both outlets connected, because it fills
 * the constraint lists that applySmall and applyLarge swap. A tap travels through
 * actionButtonTapped to didTapActionButton.
 */
#pragma once
// The utility card's view, loaded from its nib: a title and an action button, small (title
// above a full-width button) or large (side by side). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutConstraint.hpp"

namespace plume {

class UtilityCardView : public platform::ui::View {
public:
    explicit UtilityCardView(platform::ui::Rect frame = {}) : View(frame) {}
    const char* kindName() const override { return "UtilityCardView"; }

    // May be empty, in which case taps do nothing. A handler that holds this view strongly would
    // keep it alive.
    std::function<void()> didTapActionButton;
    // Outlets.
    std::shared_ptr<platform::ui::Button> actionButton;
    std::shared_ptr<platform::ui::Label> titleLabel;

    const std::string& actionButtonText() const { return actionButtonText_; }
    void setActionButtonText(std::string text);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    void awakeFromNib() override;
    void applySmall();
    void applyLarge();
    void actionButtonTapped();

    const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>& smallScreenConstraints() const { return small_; }
    const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>& largeScreenContraints() const { return large_; }
    const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>& commonConstraints() const { return common_; }
    const PlumeTextStyleName& titleTextStyle() const { return titleTextStyle_; }

private:
    void setTextAlignment(platform::ui::TextAlignment alignment);
    void updateActionButtonText();
    void updateTitle();
    // Filled by awakeFromNib and empty before it. The apply methods keep at most one of small_ and
    // large_ active, while common_ stays on in both.
    std::vector<std::shared_ptr<platform::ui::LayoutConstraint>> small_, large_, common_;
    PlumeTextStyleName titleTextStyle_ = PlumeTextStyleName::bodyBold;
    // These texts show until the setters replace them, since awakeFromNib already renders them.
    std::string actionButtonText_ = "Action Text";
    std::string title_ = "This is dummy text";
    platform::ui::TextAlignment textAlignment_ = platform::ui::TextAlignment::center;
};

} // namespace plume
