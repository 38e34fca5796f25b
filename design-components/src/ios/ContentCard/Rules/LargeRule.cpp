#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentLargeCardCell::applyLargeCardRules() {
    set(largeRuleConstraints, true);
}

Constraints PlumeContentLargeCardCell::generateLargeCardRules() {
    auto& safe = contentView()->safeAreaLayoutGuide();
    Constraints list;
    auto made = [this](ConstraintRef c) {
        all_.push_back(c);
        return c;
    };
    auto listed = [&](ConstraintRef c) {
        list.push_back(made(c));
        return c;
    };
    listed(imageView->topAnchor().constraintEqualTo(safe->topAnchor(), 16));
    listed(imageView->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16));
    listed(safe->trailingAnchor().constraintEqualTo(imageView->trailingAnchor(), 16));
    imgHeightRatio = made(imageView->heightAnchor().constraintEqualTo(imageView->widthAnchor(), 0.5625, 0));
    imgHeightZero = made(imageView->heightAnchor().constraintEqualToConstant(0));
    listed(mediaIndicator->widthAnchor().constraintEqualToConstant(40));
    listed(mediaIndicator->heightAnchor().constraintEqualToConstant(40));
    listed(mediaIndicator->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    listed(mediaIndicator->bottomAnchor().constraintEqualTo(imageView->bottomAnchor()));
    listed(topicTagButton->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    topicPinToImageView = listed(topicTagButton->topAnchor().constraintEqualTo(imageView->bottomAnchor(), 16));
    topicTagCollapsedHeightConstraint = made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    topicTagHeadlineMarginConstraint =
        listed(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), hasTopic() ? 8 : 0));
    listed(headingLabel->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    listed(headingLabel->trailingAnchor().constraintEqualTo(imageView->trailingAnchor()));
    descriptionHeightZero = made(descriptionLabel->heightAnchor().constraintEqualToConstant(0));
    descriptionPinToHeading = listed(descriptionLabel->topAnchor().constraintEqualTo(headingLabel->bottomAnchor(), 16));
    listed(descriptionLabel->leadingAnchor().constraintEqualTo(headingLabel->leadingAnchor()));
    listed(descriptionLabel->trailingAnchor().constraintEqualTo(headingLabel->trailingAnchor()));
    timeStampToDescriptionConstraint =
        listed(timeStampLabel->topAnchor().constraintEqualTo(descriptionLabel->bottomAnchor(), 8));
    timeStampCollapsedHeightConstraint = listed(timeStampLabel->heightAnchor().constraintEqualToConstant(0));
    listed(timeStampLabel->leadingAnchor().constraintEqualTo(descriptionLabel->leadingAnchor()));
    listed(contentView()->bottomAnchor().constraintGreaterThanOrEqualTo(timeStampLabel->bottomAnchor(), 8));
    headingLabel->setContentCompressionResistancePriority(751, true);
    descriptionLabel->setContentCompressionResistancePriority(251, true);
    return list;
}

} // namespace plume
