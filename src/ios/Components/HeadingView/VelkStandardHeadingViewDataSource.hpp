#pragma once
// Heading models: the heading of one section of a rails screen, computed on every read from a
// view model that is both a rails view model and a heading view-model provider (held); and a
// page title drawn as a heading. Main thread only.
#include <memory>

#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewDataSource.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"

namespace tovix {

class VelkStandardHeadingViewDataSource : public VelkHeadingViewDataSource {
public:
    // The view model must also adopt VelkHeadingViewModelProvider (a programming fault else).
    VelkStandardHeadingViewDataSource(std::size_t section, bool isHighlighted,
                                      std::shared_ptr<const VelkAggregationViewModelProvider> viewModel);

    const std::size_t section;
    const bool isHighlighted;
    const std::shared_ptr<const VelkAggregationViewModelProvider> viewModel;
    // Forces the title style when present.
    std::optional<plume::PlumeTextStyleName> primaryTextStyleName;

    TextStyleItem primaryTextStyle() const override;
    std::optional<TextStyleItem> secondaryTextStyle() const override;
    bool isVerticalLayout() const override { return headings_->headingViewIsVerticalLayout(); }
    VelkBrandTheme theme() const override { return viewModel->theme(); }
    std::optional<HeadingButtonLinkItem> buttonLinkItem() const override;
    std::optional<TargetEvent> buttonTargetEvent() const override { return buttonTargetEvent_; }
    void setButtonTargetEvent(std::optional<TargetEvent> event) override { buttonTargetEvent_ = std::move(event); }
    platform::ui::Color backgroundColor() const override {
        return isHighlighted ? theme().cellOpenBackgroundColor() : theme().backgroundColor();
    }
    float horizontalMargin() const override { return viewModel->rowMargin(section); }
    float topMargin() const override { return headings_->headingViewTopMargin(section); }
    float bottomMargin() const override { return headings_->headingViewBottomMargin(section); }

private:
    const VelkHeadingViewModelProvider* headings_;
    std::optional<TargetEvent> buttonTargetEvent_;
};

class VelkLargeTitleHeadingDatasource : public VelkHeadingViewDataSource {
public:
    VelkLargeTitleHeadingDatasource(std::string title, VelkBrandTheme theme,
                                    std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared())
        : theme_(theme), titleText(std::move(title)), velkConfig(std::move(velkConfig)) {}

private:
    VelkBrandTheme theme_;

public:
    const std::string titleText;
    const std::shared_ptr<const VelkConfig> velkConfig;

    TextStyleItem primaryTextStyle() const override;
    std::optional<TargetEvent> buttonTargetEvent() const override { return buttonTargetEvent_; }
    void setButtonTargetEvent(std::optional<TargetEvent> event) override { buttonTargetEvent_ = std::move(event); }
    platform::ui::Color backgroundColor() const override { return theme_.cellOpenBackgroundColor(); }
    float horizontalMargin() const override { return velkConfig->appMargin(); }
    bool isVerticalLayout() const override { return false; }
    float topMargin() const override { return 10; }
    VelkBrandTheme theme() const override { return theme_; }

private:
    std::optional<TargetEvent> buttonTargetEvent_;
};

} // namespace tovix
