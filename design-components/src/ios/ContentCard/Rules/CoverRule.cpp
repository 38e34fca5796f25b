/*
 * Lays out the cover card: the picture is tied to the safe area, and the text is stacked upwards
 * from the bottom margin. The generated list is inactive until applyCoverRule switches it on.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentCoverCardCell::applyCoverRule() {
    set(coverRuleConstraints, true);
}

// The headline has no top constraint, so extra lines grow upwards and push the indicator up with
// them.
Constraints PlumeContentCoverCardCell::generateCoverCardRules() {
    auto& margins = contentView()->layoutMarginsGuide();
    auto& safe = contentView()->safeAreaLayoutGuide();
    auto& image = imageView;
    auto gradient = gradientView();
    // The gradient takes the lower half of the picture: 200 of 400 points. The indicator's offset
    // is negative because y grows downwards, so -16 puts its bottom edge 16 above the headline.
    return {
        image->topAnchor().constraintEqualTo(safe->topAnchor()),
        image->bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
        image->leftAnchor().constraintEqualTo(safe->leftAnchor()),
        image->rightAnchor().constraintEqualTo(safe->rightAnchor()),
        gradient->leftAnchor().constraintEqualTo(image->leftAnchor()),
        gradient->rightAnchor().constraintEqualTo(image->rightAnchor()),
        gradient->bottomAnchor().constraintEqualTo(image->bottomAnchor()),
        gradient->heightAnchor().constraintEqualTo(image->heightAnchor(), 0.5, 0),
        headingLabel->bottomAnchor().constraintEqualTo(margins->bottomAnchor()),
        headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()),
        headingLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()),
        mediaIndicator->widthAnchor().constraintEqualToConstant(88),
        mediaIndicator->heightAnchor().constraintEqualToConstant(88),
        mediaIndicator->leadingAnchor().constraintEqualTo(headingLabel->leadingAnchor()),
        mediaIndicator->bottomAnchor().constraintEqualTo(headingLabel->topAnchor(), -16),
    };
}

} // namespace plume
