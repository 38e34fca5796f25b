/*
 * Lays out the large card as a column in which each part hangs from the one above, so collapsing
 * one moves up all that follow. Constraints that are made but not listed are left alone when the
 * rule is applied, and the card's methods switch them one by one.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentLargeCardCell::applyLargeCardRules() {
    set(largeRuleConstraints, true);
}

Constraints PlumeContentLargeCardCell::generateLargeCardRules() {
    auto& safe = contentView()->safeAreaLayoutGuide();
    RuleMaker rule(all_);
    rule.listed(imageView->topAnchor().constraintEqualTo(safe->topAnchor(), 16));
    rule.listed(imageView->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16));
    // The safe area comes first here so that a positive 16 insets the picture.
    rule.listed(safe->trailingAnchor().constraintEqualTo(imageView->trailingAnchor(), 16));
    // The factor is 9 / 16. This height and the zero one below exclude each other, so neither may
    // be listed.
    imgHeightRatio =
        rule.made(imageView->heightAnchor().constraintEqualTo(imageView->widthAnchor(), 0.5625, 0));
    imgHeightZero = rule.made(imageView->heightAnchor().constraintEqualToConstant(0));
    listCornerMediaIndicator(rule, *this);
    rule.listed(topicTagButton->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    // Kept because setImageView drops the gap to 0 along with the picture.
    topicPinToImageView =
        rule.listed(topicTagButton->topAnchor().constraintEqualTo(imageView->bottomAnchor(), 16));
    topicTagCollapsedHeightConstraint =
        rule.made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    // Starts from the topic known now; updateTopic sets it again later.
    topicTagHeadlineMarginConstraint = rule.listed(
        headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), hasTopic() ? 8 : 0));
    rule.listed(headingLabel->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    rule.listed(headingLabel->trailingAnchor().constraintEqualTo(imageView->trailingAnchor()));
    // Unlisted, or each synopsis would start out flattened.
    descriptionHeightZero = rule.made(descriptionLabel->heightAnchor().constraintEqualToConstant(0));
    descriptionPinToHeading =
        rule.listed(descriptionLabel->topAnchor().constraintEqualTo(headingLabel->bottomAnchor(), 16));
    rule.listed(descriptionLabel->leadingAnchor().constraintEqualTo(headingLabel->leadingAnchor()));
    rule.listed(descriptionLabel->trailingAnchor().constraintEqualTo(headingLabel->trailingAnchor()));
    const auto stamp = listTimeStampBelowSynopsis(rule, *this);
    timeStampToDescriptionConstraint = stamp.top;
    timeStampCollapsedHeightConstraint = stamp.collapsedHeight;
    return std::move(rule).list();
}

} // namespace plume
