/*
 * Builds five kinds of content card cell and keeps their layout in step with what they show. Each
 * constructor runs commonInit, which sets up the base, adds the views and then makes and activates
 * the layout constraints, in that order, since a constraint can only be activated between views
 * with a common ancestor. Afterwards the bind and update methods adjust the layout by changing
 * constants or switching constraints kept in named members. Those members are null until the rule
 * is made, so the update methods test them first. The free functions at the top hold constraints
 * that several cards share.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCards.hpp"

#include <algorithm>

#include "design-components/src/common/PlumePalette.hpp"
#include "design-components/src/common/RemoteImageLoading.hpp"

namespace plume {

// The leading and bottom edges follow the picture, so the indicator moves with it, but its size is
// fixed and does not shrink when the picture's height goes to 0.
void listCornerMediaIndicator(RuleMaker& rule, PlumeContentCardCell& cell) {
    const auto& indicator = cell.mediaIndicator;
    rule.listed(indicator->widthAnchor().constraintEqualToConstant(40));
    rule.listed(indicator->heightAnchor().constraintEqualToConstant(40));
    rule.listed(indicator->leadingAnchor().constraintEqualTo(cell.imageView->leadingAnchor()));
    rule.listed(indicator->bottomAnchor().constraintEqualTo(cell.imageView->bottomAnchor()));
}

// Nothing is activated here: the constraints take effect when the calling card applies its rule.
// Both the stamp and `above` must be in the card's view tree by then.
TimeStampRule listTimeStampBelow(RuleMaker& rule, PlumeContentCardCell& cell, platform::ui::View& above,
                                 double bottomMargin) {
    const auto& stamp = cell.timeStampLabel;
    TimeStampRule made;
    made.top = rule.listed(stamp->topAnchor().constraintEqualTo(above.bottomAnchor(), 8));
    made.collapsedHeight = rule.listed(stamp->heightAnchor().constraintEqualToConstant(0));
    rule.listed(stamp->leadingAnchor().constraintEqualTo(above.leadingAnchor()));
    // An inequality, so a card stretched taller than its text leaves the spare room below the
    // stamp instead of breaking a constraint. With a margin of 8 and a stamp ending at 200, the
    // content ends at 208 or lower.
    rule.listed(cell.contentView()->bottomAnchor().constraintGreaterThanOrEqualTo(stamp->bottomAnchor(),
                                                                                  bottomMargin));
    return made;
}

TimeStampRule listTimeStampBelowSynopsis(RuleMaker& rule, PlumeContentCardCell& cell) {
    auto made = listTimeStampBelow(rule, cell, *cell.descriptionLabel, 8);
    // With 751 against 251, a card short of height squeezes the synopsis before the headline.
    cell.headingLabel->setContentCompressionResistancePriority(751, true);
    cell.descriptionLabel->setContentCompressionResistancePriority(251, true);
    return made;
}

using namespace platform::ui;

// ---- cover

PlumeContentCoverCardCell::PlumeContentCoverCardCell() {
    // A virtual call made in a base constructor would not reach this override, so each card's own
    // constructor starts the setup, and the base's part runs as its first step.
    commonInit();
}

void PlumeContentCoverCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    // The member is passed, not `style`, which has just been moved from.
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentCoverCardCell::commonInit() {
    PlumeContentCardCell::commonInit();
    // The order is the stacking order: the gradient lies over the picture, and the indicator and
    // headline over both. addSubview takes a shared owner, so shared_from_this turns each raw
    // pointer back into one.
    for (View* v : std::initializer_list<View*>{imageView.get(), gradientView().get(), mediaIndicator.get(),
                                                 headingLabel.get()})
        contentView()->addSubview(v->shared_from_this());
    headingLabel->setTextColor(PlumePalette(PlumePalette::white).color());
    headingLabel->setPlumeTextStyleName(headlineStyle_);
    // Generating only creates the constraints. The list is kept so that the rule can be switched
    // as a whole.
    coverRuleConstraints = generateCoverCardRules();
    applyCoverRule();
}

std::optional<platform::Url> PlumeContentCoverCardCell::imageUrl(const PlumeReadContent& content) const {
    return resolveImageUrl(PlumeImageRatio::r16x9, content);
}

// ---- hero

PlumeContentHeroCardCell::PlumeContentHeroCardCell() {
    commonInit();
}

void PlumeContentHeroCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentHeroCardCell::commonInit() {
    PlumeContentCardCell::commonInit();
    for (View* v : std::initializer_list<View*>{imageView.get(), mediaIndicator.get(), topicTagButton.get(),
                                                 headingLabel.get()})
        contentView()->addSubview(v->shared_from_this());
    headingLabel->setTextAlignment(TextAlignment::center);
    // Zero lifts the limit on lines, so a long headline wraps and makes the card taller.
    headingLabel->setNumberOfLines(0);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
    // Has to follow the addSubview calls, because this rule activates each constraint as soon as
    // it is made.
    setupHeroCardContraints();
}

// Fills the card itself instead of calling the base's bind. Without an address the picture is
// cleared, or a reused cell would go on showing the previous content's image.
void PlumeContentHeroCardCell::bind(const PlumeReadContent& content) {
    if (auto url = imageUrl(content))
        setImage(imageView, *url);
    else
        imageView->setImage(nullptr);
    headingLabel->setText(content.headline());
    setTimeStamp(content.timeStamp());
}

void PlumeContentHeroCardCell::setMediaIndicatorImage(std::shared_ptr<Image> image,
                                                      std::optional<std::string> accessibilityHint) {
    // The image is tested before it is moved into the view below; afterwards the pointer would be
    // empty. With an image the indicator hangs 40 / 3, about 13.3 points, below the picture;
    // without one its bottom is level with the picture's, and the topic and headline move up by
    // the same amount.
    if (mediaIndicatorBottomConstraint)
        mediaIndicatorBottomConstraint->setConstant(image ? 1 * PlumeHeroCardConstants::mediaIndicatorSide / 3 : 0);
    mediaIndicator->setImage(std::move(image));
    mediaIndicatorAccessibilityHint = std::move(accessibilityHint);
}

// The result depends on the traits at the time of the call, so the same content can give a
// different address once the size class changes.
std::optional<platform::Url> PlumeContentHeroCardCell::imageUrl(const PlumeReadContent& content) const {
    const auto ratio = sizeClass(traitCollection()) == SizeClass::iPhonePortrait ? PlumeImageRatio::r4x3
                                                                                  : PlumeImageRatio::r16x9;
    return resolveImageUrl(ratio, content);
}

// The base goes first, because the measurement that follows reads the title from the topic button.
void PlumeContentHeroCardCell::updateTopic() {
    PlumeContentCardCell::updateTopic();
    updateTopicConstraints();
}

void PlumeContentHeroCardCell::updateTopicConstraints() {
    // A cell without a frame yet measures at no width rather than a negative one.
    const double width = std::max(0.0, frame().size.width - 60);
    // The measured height drives both constraints. A title 20 points high gives a tag of 20 with a
    // gap of 8 under it; a height of 0 gives 0 and 0, so the headline starts where the tag would
    // have.
    const auto size = estimateSize(topicTagButton->attributedTitle(ControlState::normal()), width);
    if (topicTagHeadlineMarginConstraint)
        topicTagHeadlineMarginConstraint->setConstant(size.height > 0 ? PlumeHeroCardConstants::headingTopicMargin : 0);
    if (topicTagCollapsedHeightConstraint)
        topicTagCollapsedHeightConstraint->setConstant(size.height);
}

// ---- large

PlumeContentLargeCardCell::PlumeContentLargeCardCell() {
    commonInit();
}

void PlumeContentLargeCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentLargeCardCell::commonInit() {
    PlumeContentCardCell::commonInit();
    for (View* v : std::initializer_list<View*>{imageView.get(), topicTagButton.get(), headingLabel.get(),
                                                 descriptionLabel.get(), timeStampLabel.get()})
        contentView()->addSubview(v->shared_from_this());
    // The indicator is a child of the picture here, not of the content view. It must be attached
    // before the rule is applied, since its corner constraints refer to the picture.
    imageView->addSubview(mediaIndicator);
    largeRuleConstraints = generateLargeCardRules();
    applyLargeCardRules();
    // Neither picture height is in the rule's list, so applying the rule leaves them alone and the
    // starting choice is made here: the ratio on, the zero height off.
    imgHeightRatio->setActive(true);
    imgHeightZero->setActive(false);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

// The base's binding comes first, then the picture and synopsis are collapsed or opened according
// to this content. Both calls run on each binding, so a reused cell also gets back the parts the
// previous content lacked.
void PlumeContentLargeCardCell::bind(const PlumeReadContent& content) {
    PlumeContentCardCell::bind(content);
    setImageView(!imageUrl(content));
    setDescriptionLabel(!content.synopsis());
}

std::optional<platform::Url> PlumeContentLargeCardCell::imageUrl(const PlumeReadContent& content) const {
    return resolveImageUrl(PlumeImageRatio::r16x9, content);
}

// The two heights contradict each other for a picture with any width, so one is on while the other
// is off. With 352 points of safe width the picture is 320 wide and 180 high, and the topic starts
// at 16 + 180 + 16 = 212; hidden, it starts at 16.
void PlumeContentLargeCardCell::setImageView(bool hidden) {
    imgHeightZero->setActive(hidden);
    imgHeightRatio->setActive(!hidden);
    topicPinToImageView->setConstant(hidden ? 0 : 16);
}

// The height and the gap have to change together: with the height alone, an absent synopsis would
// still leave 16 empty points under the headline.
void PlumeContentLargeCardCell::setDescriptionLabel(bool hidden) {
    descriptionHeightZero->setActive(hidden);
    descriptionPinToHeading->setConstant(hidden ? 0 : 16);
}

// Without a topic the tag gets zero height and the gap under it closes, so the headline moves up
// to the tag's top edge.
void PlumeContentLargeCardCell::updateTopic() {
    PlumeContentCardCell::updateTopic();
    if (topicTagHeadlineMarginConstraint)
        topicTagHeadlineMarginConstraint->setConstant(hasTopic() ? 8 : 0);
    if (topicTagCollapsedHeightConstraint)
        topicTagCollapsedHeightConstraint->setActive(!hasTopic());
}

// The gap above the stamp goes with its height, so a card without a time stamp has no empty 8
// points after the synopsis.
void PlumeContentLargeCardCell::updateTimeStamp() {
    PlumeContentCardCell::updateTimeStamp();
    if (timeStampToDescriptionConstraint)
        timeStampToDescriptionConstraint->setConstant(timeStamp() ? 8 : 0);
    if (timeStampCollapsedHeightConstraint)
        timeStampCollapsedHeightConstraint->setActive(!timeStamp());
}

// ---- light

PlumeContentLightCardCell::PlumeContentLightCardCell() {
    commonInit();
}

void PlumeContentLightCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentLightCardCell::commonInit() {
    PlumeContentCardCell::commonInit();
    // The picture and synopsis are not added, so the light rule must not refer to them.
    for (View* v : std::initializer_list<View*>{topicTagButton.get(), headingLabel.get(), timeStampLabel.get()})
        contentView()->addSubview(v->shared_from_this());
    lightRuleConstraints = generateLightCardRules();
    applyLightRule();
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

// Only the height is switched. The tag starts 8 above the margin and the headline 8 below the tag,
// so a collapsed tag puts the headline exactly on the margin: -8 + 0 + 8 = 0.
void PlumeContentLightCardCell::updateTopic() {
    PlumeContentCardCell::updateTopic();
    if (topicTagCollapsedHeightConstraint)
        topicTagCollapsedHeightConstraint->setActive(!hasTopic());
}

void PlumeContentLightCardCell::updateTimeStamp() {
    PlumeContentCardCell::updateTimeStamp();
    if (timeStampToHeadingConstraint)
        timeStampToHeadingConstraint->setConstant(timeStamp() ? 8 : 0);
    if (timeStampCollapsedHeightConstraint)
        timeStampCollapsedHeightConstraint->setActive(!timeStamp());
}

// ---- medium

Size PlumeContentMediumCardCell::imageSize(ImageRatio ratio) {
    // The square case leaves the switch for the final return, so a value outside the enum also
    // gets 110 by 110.
    switch (ratio) {
    case ImageRatio::narrow:
        return {106, 80};
    case ImageRatio::wide:
        return {170, 96};
    case ImageRatio::square:
        break;
    }
    return {110, 110};
}

PlumeContentMediumCardCell::PlumeContentMediumCardCell() {
    commonInit();
}

void PlumeContentMediumCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentMediumCardCell::commonInit() {
    PlumeContentCardCell::commonInit();
    for (View* v : std::initializer_list<View*>{imageView.get(), topicTagButton.get(), headingLabel.get(),
                                                 descriptionLabel.get(), timeStampLabel.get()})
        contentView()->addSubview(v->shared_from_this());
    imageView->addSubview(mediaIndicator);
    mediumRuleConstraints = generateMediumCardRules();
    applyMediumRule();
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentMediumCardCell::updateTopic() {
    PlumeContentCardCell::updateTopic();
    if (topicTagCollapsedHeightConstraint)
        topicTagCollapsedHeightConstraint->setActive(!hasTopic());
}

void PlumeContentMediumCardCell::updateTimeStamp() {
    PlumeContentCardCell::updateTimeStamp();
    if (timeStampToDescriptionConstraint)
        timeStampToDescriptionConstraint->setConstant(timeStamp() ? 8 : 0);
    if (timeStampCollapsedHeightConstraint)
        timeStampCollapsedHeightConstraint->setActive(!timeStamp());
}

// Works from showsImage_ and imageRatio, so both must be set before the call. Without a picture
// its width goes to 0 as well as its height, which gives the headline the freed room.
void PlumeContentMediumCardCell::updateImageViewConstraints() {
    if (!showsImage_) {
        if (imageWidthConstraint)
            imageWidthConstraint->setConstant(0);
        if (imageHeightConstraint)
            imageHeightConstraint->setConstant(0);
        // Left on, this would still hold the synopsis 16 below the top of an empty picture.
        if (descriptionTopToImage)
            descriptionTopToImage->setActive(false);
        return;
    }
    if (descriptionTopToImage)
        descriptionTopToImage->setActive(true);
    const auto size = imageSize(imageRatio);
    if (imageWidthConstraint)
        imageWidthConstraint->setConstant(size.width);
    if (imageHeightConstraint)
        imageHeightConstraint->setConstant(size.height);
}

void PlumeContentMediumCardCell::bind(const PlumeReadContent& content, ImageRatio ratio) {
    // Stored first, because updateImageViewConstraints takes the picture's size from this member.
    imageRatio = ratio;
    PlumeContentCardCell::bind(content);
    // The load is asynchronous: decide from the address, not from an image not there yet.
    showsImage_ = imageUrl(content).has_value();
    // The indicator keeps its 40 points when the picture shrinks to 0, so it has to be hidden on
    // its own.
    mediaIndicator->setHidden(!showsImage_);
    updateImageViewConstraints();
    // A missing synopsis and an empty one are treated alike: neither keeps the gap under the
    // headline.
    if (descriptionTopConstraint)
        descriptionTopConstraint->setConstant(content.synopsis().value_or("").empty() ? 0 : 16);
}

} // namespace plume
