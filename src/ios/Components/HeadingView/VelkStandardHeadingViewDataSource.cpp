/*
 * Supplies heading content in two forms: one computed for a section of a rails view model, the
 * other a fixed page title. The section form caches no content, so each read reflects the view
 * model's current answers. What it does store is the button's event, which decides whether a link
 * is offered.
 */
#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"

#include "platform/core/Fatal.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

namespace tovix {

bool VelkHeadingViewModelProvider::headingViewIsVerticalLayout() const {
    if (auto themeable = dynamic_cast<const VelkThemeable*>(this))
        return themeable->isAccessibilityCategory();
    return false;
}

VelkStandardHeadingViewDataSource::VelkStandardHeadingViewDataSource(
    std::size_t section, bool isHighlighted, std::shared_ptr<const VelkAggregationViewModelProvider> viewModel)
    : section(section), isHighlighted(isHighlighted), viewModel(std::move(viewModel)),
      headings_(dynamic_cast<const VelkHeadingViewModelProvider*>(this->viewModel.get())) {
    if (!headings_)
        platform::fatal("VelkStandardHeadingViewDataSource needs a view model that provides headings");
}

VelkHeadingViewDataSource::TextStyleItem VelkStandardHeadingViewDataSource::primaryTextStyle() const {
    auto t = theme();
    auto style = primaryTextStyleName ? *primaryTextStyleName : t.titleStyle(VelkTovixHeadingStyle::Heading2);
    return {headings_->headingViewTitle(section).value_or(""), style, t.primaryTextColor()};
}

std::optional<VelkHeadingViewDataSource::TextStyleItem> VelkStandardHeadingViewDataSource::secondaryTextStyle() const {
    auto text = headings_->headingViewDescriptionText(section);
    // Only a missing description yields no item; an empty string still counts as one, and the
    // heading keeps its gap of 8.
    if (!text)
        return std::nullopt;
    // White at 70 % on both themes.
    return TextStyleItem{*text, plume::PlumeTextStyleName::bodyCard, UIColor::tovixWhite70()};
}

std::optional<HeadingButtonLinkItem> VelkStandardHeadingViewDataSource::buttonLinkItem() const {
    auto link = headings_->headingViewButtonLink(section);
    if (!link)
        return std::nullopt;
    // A link without a stored event is withheld, which hides the button, so the event must be set
    // before the heading is configured.
    auto event = buttonTargetEvent();
    if (!event)
        return std::nullopt;
    auto style = headings_->headingViewButtonStyle(section).value_or(plume::PlumeTextStyleName::button);
    return HeadingButtonLinkItem{*link, style, *event};
}

VelkHeadingViewDataSource::TextStyleItem VelkLargeTitleHeadingDatasource::primaryTextStyle() const {
    return {titleText, theme_.titleStyle(VelkTovixHeadingStyle::Heading1), theme_.primaryTextColor()};
}

} // namespace tovix
