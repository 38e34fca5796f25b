#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentLightCardCell::applyLightRule() {
    set(lightRuleConstraints, true);
}

Constraints PlumeContentLightCardCell::generateLightCardRules() {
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
    listed(topicTagButton->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    listed(topicTagButton->topAnchor().constraintEqualTo(margins->topAnchor(), -8));
    topicTagCollapsedHeightConstraint = made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    listed(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), 8));
    listed(headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    listed(headingLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    timeStampToHeadingConstraint = listed(timeStampLabel->topAnchor().constraintEqualTo(headingLabel->bottomAnchor(), 8));
    timeStampCollapsedHeightConstraint = listed(timeStampLabel->heightAnchor().constraintEqualToConstant(0));
    listed(timeStampLabel->leadingAnchor().constraintEqualTo(headingLabel->leadingAnchor()));
    listed(contentView()->bottomAnchor().constraintGreaterThanOrEqualTo(timeStampLabel->bottomAnchor()));
    return list;
}

} // namespace plume
