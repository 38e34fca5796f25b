#pragma once
// The section heading: a title, an optional description under it and an optional link
// button beside or below them, from the layout file "VelkHeadingView"
// (registerVelkHeadingViewLayout()). Configured on every reuse from a heading data source,
// of which it keeps nothing. The whole heading is one accessibility element (header trait)
// whose link is a custom action.
//
// The link button's target is registered once per (target, action, event): configuring a
// reused heading again adds nothing, and a new target for the same action replaces the old
// one, so a tap runs its handler once. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewDataSource.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkHeadingView : public platform::ui::View, public VelkThemeable {
public:
    static std::shared_ptr<VelkHeadingView> create();
    explicit VelkHeadingView(platform::ui::Rect frame = {}); // init(frame:): outlets empty
    const char* kindName() const override { return "VelkHeadingView"; }

    void configureHeading(VelkHeadingViewDataSource* datasource,
                          const std::optional<std::string>& allyIdentifier = std::nullopt);

    // The application's current text size, as the design library reads it for views.
    platform::ui::ContentSizeCategory preferredContentSizeCategory() const override;

    // Outlets (read-only outside the layout file).
    const std::shared_ptr<platform::ui::StackView>& mainStackView() const { return mainStackView_; }
    const std::shared_ptr<platform::ui::StackView>& labelsStackView() const { return labelsStackView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& primaryLabel() const { return primaryLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& secondaryLabel() const { return secondaryLabel_; }
    const std::shared_ptr<VelkLinkButton>& button() const { return button_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& marginLeadingConstraint() const {
        return marginLeading_;
    }
    const std::shared_ptr<platform::ui::LayoutConstraint>& marginTrailingConstraint() const {
        return marginTrailing_;
    }
    const std::shared_ptr<platform::ui::LayoutConstraint>& marginTopConstraint() const { return marginTop_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& marginBottomConstraint() const {
        return marginBottom_;
    }

private:
    friend struct VelkHeadingViewLayout;
    void configureLayoutAxisAndMargins(const VelkHeadingViewDataSource& datasource);
    void configureLabels(const VelkHeadingViewDataSource& datasource);
    void configureLinkButton(const VelkHeadingViewDataSource& datasource);
    void refreshAccessibility(const std::optional<TargetEvent>& event,
                              const std::optional<std::string>& allyIdentifier);

    std::shared_ptr<platform::ui::StackView> mainStackView_;
    std::shared_ptr<platform::ui::StackView> labelsStackView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> secondaryLabel_;
    std::shared_ptr<VelkLinkButton> button_;
    std::shared_ptr<platform::ui::LayoutConstraint> marginLeading_;
    std::shared_ptr<platform::ui::LayoutConstraint> marginTrailing_;
    std::shared_ptr<platform::ui::LayoutConstraint> marginTop_;
    std::shared_ptr<platform::ui::LayoutConstraint> marginBottom_;
};

void registerVelkHeadingViewLayout();

} // namespace tovix
