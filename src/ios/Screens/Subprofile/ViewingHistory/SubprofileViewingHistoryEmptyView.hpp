#pragma once
// What the history screen shows without entries: "Viewing history", "Your viewing history is
// empty" and "BACK TO EDIT PROFILE", whose tap tells the delegate (held weakly; nothing
// without one). The screen sets the two spacings with each layout. Built in code only.
// Main thread only.
#include <memory>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

namespace tovix {

class SubprofileViewingHistoryEmptyViewDelegate {
public:
    virtual ~SubprofileViewingHistoryEmptyViewDelegate() = default;
    virtual void didTapEmptyViewCTAButton() = 0;
};

class SubprofileViewingHistoryEmptyView : public platform::ui::View {
public:
    static constexpr const char* title = "Viewing history";
    static constexpr const char* descriptionText = "Your viewing history is empty";
    static constexpr const char* buttonTitle = "BACK TO EDIT PROFILE";

    static std::shared_ptr<SubprofileViewingHistoryEmptyView> create(platform::ui::Rect frame = {});
    [[noreturn]] static std::shared_ptr<SubprofileViewingHistoryEmptyView> decode(const platform::ui::Coder& coder);
    explicit SubprofileViewingHistoryEmptyView(platform::ui::Rect frame);
    const char* kindName() const override { return "SubprofileViewingHistoryEmptyView"; }

    std::weak_ptr<SubprofileViewingHistoryEmptyViewDelegate> delegate;
    void updateSpacing(double titleBottomSpacing, double contentSpacing);

    // ---- read by tests
    const std::shared_ptr<platform::ui::StackView>& stackView() const { return stackView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<VelkPaddedButton>& button() const { return button_; }

private:
    void configureUI();
    void didTapButton();
    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel_;
    std::shared_ptr<VelkPaddedButton> button_;
};

} // namespace tovix
