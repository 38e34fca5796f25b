/*
 * Lays out the text-only card from the top margin down, with topic, headline and time stamp each
 * hanging from the one above.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentLightCardCell::applyLightRule() {
    set(lightRuleConstraints, true);
}

Constraints PlumeContentLightCardCell::generateLightCardRules() {
    auto& margins = contentView()->layoutMarginsGuide();
    RuleMaker rule(all_);
    rule.listed(topicTagButton->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    rule.listed(topicTagButton->topAnchor().constraintEqualTo(margins->topAnchor(), -8));
    // Left out of the list, so that applying the rule does not flatten a topic; updateTopic
    // switches it.
    topicTagCollapsedHeightConstraint =
        rule.made(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    rule.listed(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor(), 8));
    rule.listed(headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    rule.listed(headingLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    // The stamp hangs from the headline, as there is no synopsis, and may touch the content's
    // bottom edge.
    const auto stamp = listTimeStampBelow(rule, *this, *headingLabel, 0);
    timeStampToHeadingConstraint = stamp.top;
    timeStampCollapsedHeightConstraint = stamp.collapsedHeight;
    return std::move(rule).list();
}

} // namespace plume
