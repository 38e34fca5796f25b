/*
 * Lays out the medium card: the picture is held to the trailing margin, the topic and headline
 * fill the width left beside it, and the synopsis and time stamp run below at full width. The
 * picture's size sits in two kept constraints, so changing their constants reflows the text around
 * it.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentMediumCardCell::applyMediumRule() {
    // Runs before activation, so a card not yet bound starts with a picture of 0 by 0 instead of
    // the 110 by 110 the rule was made with.
    updateImageViewConstraints();
    set(mediumRuleConstraints, true);
}

Constraints PlumeContentMediumCardCell::generateMediumCardRules() {
    auto& margins = contentView()->layoutMarginsGuide();
    RuleMaker rule(all_);
    rule.listed(imageView->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    imageWidthConstraint = rule.listed(imageView->widthAnchor().constraintEqualToConstant(110));
    rule.listed(imageView->topAnchor().constraintEqualTo(margins->topAnchor()));
    imageHeightConstraint = rule.listed(imageView->heightAnchor().constraintEqualToConstant(110));
    listCornerMediaIndicator(rule, *this);
    rule.listed(topicTagButton->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    rule.listed(topicTagButton->topAnchor().constraintEqualTo(margins->topAnchor(), -8));
    rule.listed(imageView->leadingAnchor().constraintEqualTo(topicTagButton->trailingAnchor(), 8));
    topicTagCollapsedHeightConstraint =
        rule.made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    rule.listed(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), 8));
    rule.listed(headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    // The headline ends where the picture begins, less 16. With 300 points between the margins and
    // a picture 110 wide, it gets 300 - 110 - 16 = 174; with no picture, 284.
    rule.listed(imageView->leadingAnchor().constraintEqualTo(headingLabel->trailingAnchor(), 16));
    // Two lower bounds, of which the larger decides. If the headline ends at 60 and the picture at
    // 110, they ask for 76 and 126, so the synopsis starts no higher than 126.
    descriptionTopConstraint = rule.listed(
        descriptionLabel->topAnchor().constraintGreaterThanOrEqualTo(headingLabel->bottomAnchor(), 16));
    descriptionTopToImage = rule.listed(
        descriptionLabel->topAnchor().constraintGreaterThanOrEqualTo(imageView->bottomAnchor(), 16));
    rule.listed(descriptionLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    rule.listed(descriptionLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    const auto stamp = listTimeStampBelowSynopsis(rule, *this);
    timeStampToDescriptionConstraint = stamp.top;
    timeStampCollapsedHeightConstraint = stamp.collapsedHeight;
    return std::move(rule).list();
}

} // namespace plume
