#pragma once
// The section header above the history cards: "Viewing history" and "CLEAR VIEWING HISTORY",
// whose tap tells the delegate (held weakly; nothing without one). Built in code only.
// Main thread only.
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

namespace tovix {

class SubprofileViewingHistoryHeaderViewDelegate {
public:
    virtual ~SubprofileViewingHistoryHeaderViewDelegate() = default;
    virtual void didTapClearButton() = 0;
};

class SubprofileViewingHistoryHeaderView : public platform::ui::CollectionReusableView {
public:
    static constexpr const char* title = "Viewing history";
    static constexpr const char* clearTitle = "CLEAR VIEWING HISTORY";
    static std::string reuseIdentifier() { return "SubprofileViewingHistoryHeaderView_Id"; }

    // Built, ready to use (the collection view's factory makes it so).
    static std::shared_ptr<SubprofileViewingHistoryHeaderView> create();
    SubprofileViewingHistoryHeaderView();
    [[noreturn]] static std::shared_ptr<SubprofileViewingHistoryHeaderView> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "SubprofileViewingHistoryHeaderView"; }

    std::weak_ptr<SubprofileViewingHistoryHeaderViewDelegate> delegate;

    // The target's width; the height of the stack's content with its 40 above and 20 below.
    using platform::ui::CollectionReusableView::systemLayoutSizeFitting;
    platform::ui::Size systemLayoutSizeFitting(platform::ui::Size target, platform::ui::LayoutPriority horizontalFitting,
                                               platform::ui::LayoutPriority verticalFitting) const override;

    // ---- read by tests
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VelkPaddedButton>& button() const { return button_; }

private:
    void configureUI();
    void didTapButton();
    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<VelkPaddedButton> button_;
};

} // namespace tovix
