#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentMediumCardCell::applyMediumRule() {
    updateImageViewConstraints();
    set(mediumRuleConstraints, true);
}

Constraints PlumeContentMediumCardCell::generateMediumCardRules() {
    auto& margins = contentView()->layoutMarginsGuide();
    Constraints list;
    auto made = [this](ConstraintRef c) {
        all_.push_back(c);
        return c;
    };
    auto listed = [&](ConstraintRef c) {
        list.push_back(made(c));
        return c;
    };
    listed(imageView->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    imageWidthConstraint = listed(imageView->widthAnchor().constraintEqualToConstant(110));
    listed(imageView->topAnchor().constraintEqualTo(margins->topAnchor()));
    imageHeightConstraint = listed(imageView->heightAnchor().constraintEqualToConstant(110));
    listed(mediaIndicator->widthAnchor().constraintEqualToConstant(40));
    listed(mediaIndicator->heightAnchor().constraintEqualToConstant(40));
    listed(mediaIndicator->leadingAnchor().constraintEqualTo(imageView->leadingAnchor()));
    listed(mediaIndicator->bottomAnchor().constraintEqualTo(imageView->bottomAnchor()));
    listed(topicTagButton->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    listed(topicTagButton->topAnchor().constraintEqualTo(margins->topAnchor(), -8));
    listed(imageView->leadingAnchor().constraintEqualTo(topicTagButton->trailingAnchor(), 8));
    topicTagCollapsedHeightConstraint = made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    listed(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), 8));
    listed(headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    listed(imageView->leadingAnchor().constraintEqualTo(headingLabel->trailingAnchor(), 16));
    descriptionTopConstraint =
        listed(descriptionLabel->topAnchor().constraintGreaterThanOrEqualTo(headingLabel->bottomAnchor(), 16));
    descriptionTopToImage =
        listed(descriptionLabel->topAnchor().constraintGreaterThanOrEqualTo(imageView->bottomAnchor(), 16));
    listed(descriptionLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    listed(descriptionLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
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
