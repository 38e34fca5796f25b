/*
 * Lays out the hero card as one vertical chain from the safe area's top through picture,
 * indicator, topic and headline to the bottom margin, which lets the content set the height. Each
 * constraint is activated when made, so the views must already be in the content view.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

namespace plume {

void PlumeContentHeroCardCell::setupHeroCardContraints() {
    using C = PlumeHeroCardConstants;
    auto& margins = contentView()->layoutMarginsGuide();
    auto& safe = contentView()->safeAreaLayoutGuide();
    auto add = [this](ConstraintRef c) {
        c->setActive(true);
        rule_.push_back(c);
        return c;
    };
    add(imageView->topAnchor().constraintEqualTo(safe->topAnchor()));
    add(imageView->centerXAnchor().constraintEqualTo(safe->centerXAnchor()));
    add(imageView->widthAnchor().constraintEqualTo(safe->widthAnchor(), 1, 0));
    // Three quarters of the width: a picture 320 wide is 240 high.
    add(imageView->heightAnchor().constraintEqualTo(imageView->widthAnchor(), C::imageAspectRatio, 0));
    add(mediaIndicator->widthAnchor().constraintEqualToConstant(C::mediaIndicatorSide));
    add(mediaIndicator->heightAnchor().constraintEqualToConstant(C::mediaIndicatorSide));
    add(mediaIndicator->centerXAnchor().constraintEqualTo(imageView->centerXAnchor()));
    mediaIndicatorBottomConstraint =
        add(mediaIndicator->bottomAnchor().constraintEqualTo(imageView->bottomAnchor(), 1 * C::mediaIndicatorSide / 3));
    add(topicTagButton->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    add(topicTagButton->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
    // Hangs from the indicator, not the picture, so changing the indicator's offset shifts
    // everything below it.
    add(topicTagButton->topAnchor().constraintEqualTo(mediaIndicator->bottomAnchor(), C::imageHeadingMargin));
    // Stays active for good; updateTopicConstraints replaces the 0 with the title's measured
    // height.
    topicTagCollapsedHeightConstraint = add(topicTagButton->heightAnchor().constraintEqualToConstant(0));
    topicTagHeadlineMarginConstraint = add(headingLabel->topAnchor().constraintEqualTo(topicTagButton->bottomAnchor()));
    // The margin is the first item, so the positive 8 leaves room under the headline.
    add(margins->bottomAnchor().constraintEqualTo(headingLabel->bottomAnchor(), C::bottomMargin));
    add(headingLabel->leadingAnchor().constraintEqualTo(margins->leadingAnchor()));
    add(headingLabel->trailingAnchor().constraintEqualTo(margins->trailingAnchor()));
}

} // namespace plume
