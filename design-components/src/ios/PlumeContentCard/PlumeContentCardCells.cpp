/*
 * Two collection cells that pin a ready-made card view to the edges of their content view and keep
 * it in step with the bound content. The medium card exposes the view's labels, image and button
 * through the cell's own fields, leaves the general binding to its base class and then tells the
 * view which parts are absent. The utility card keeps its texts and tap action itself and passes
 * each change on to its view.
 */
#include "design-components/src/ios/PlumeContentCard/PlumeContentCardCells.hpp"

#include "design-components/src/ios/PlumeContentCardView/CardView.hpp"

namespace plume {

using namespace platform::ui;

namespace {
constexpr const char* kCellSource = "PlumeComponentsiOS/PlumeContentMediumSmallAppliedCardCell";

void fill(const std::shared_ptr<View>& view, const std::shared_ptr<View>& in) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutConstraint::activate({
        view->leadingAnchor().constraintEqualTo(in->leadingAnchor()),
        view->topAnchor().constraintEqualTo(in->topAnchor()),
        in->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
        in->bottomAnchor().constraintEqualTo(view->bottomAnchor()),
    });
}
} // namespace

// ---- small-breakpoint medium card

PlumeContentMediumSmallAppliedCardCell::PlumeContentMediumSmallAppliedCardCell()
    : cardView_(getView<MediumSmallAppliedCardView>()) {
    commonInit();
}

void PlumeContentMediumSmallAppliedCardCell::setHeadlineStyle(PlumeTextStyleName style) {
    headlineStyle_ = std::move(style);
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentMediumSmallAppliedCardCell::setImageRatio(ImageRatio ratio) {
    imageRatio_ = ratio;
    updateImageConstraints();
}

void PlumeContentMediumSmallAppliedCardCell::commonInit() {
    contentView()->addSubview(cardView_);
    // True marks the part as absent, as in updateTimeStamp(), which passes it when there is no
    // timestamp.
    cardView_->setTimestampLabel(true);
    fill(cardView_, contentView());
    // The view's parts are taken over here so that they are in place when
    // PlumeContentCardCell::commonInit() runs.
    imageView = cardView_->imageView;
    mediaIndicator = cardView_->mediaIndicatorImageView;
    topicTagButton = cardView_->topicTagButton;
    cardView_->setTopicTag(!hasTopic());
    headingLabel = cardView_->headingLabel;
    headingLabel->setPlumeTextStyleName(headlineStyle_);
    timeStampLabel = cardView_->timestampLabel;
    updateImageConstraints();
    PlumeContentCardCell::commonInit();
    // Set again so that the cell's own style is the one left standing after the base set-up.
    headingLabel->setPlumeTextStyleName(headlineStyle_);
}

void PlumeContentMediumSmallAppliedCardCell::bind(const PlumeReadContent& content) {
    PlumeContentCardCell::bind(content);
    // Follows the base binding; true when the content has no image URL.
    cardView_->setImageView(!imageUrl(content));
}

void PlumeContentMediumSmallAppliedCardCell::updateTopic() {
    PlumeContentCardCell::updateTopic();
    if (cardView_)
        cardView_->setTopicTag(!hasTopic());
}

void PlumeContentMediumSmallAppliedCardCell::updateTimeStamp() {
    PlumeContentCardCell::updateTimeStamp();
    if (cardView_)
        cardView_->setTimestampLabel(!timeStamp());
}

void PlumeContentMediumSmallAppliedCardCell::didMoveToSuperview() {
    PlumeContentCardCell::didMoveToSuperview();
    updateImageConstraints();
}

// Each call leaves one of the two constraints active; a ratio other than wide selects the square
// one.
void PlumeContentMediumSmallAppliedCardCell::updateImageConstraints() {
    auto& wide = outlet(cardView_->imageWideRatioConstraint, kCellSource);
    auto& square = outlet(cardView_->imageSquareRatioConstraint, kCellSource);
    if (imageRatio_ == ImageRatio::wide) {
        wide.setActive(true);
        square.setActive(false);
    } else {
        wide.setActive(false);
        square.setActive(true);
    }
}

// Built afresh on each call, in the order headline, topic, media hint, time.
std::optional<std::string> PlumeContentMediumSmallAppliedCardCell::accessibilityLabel() const {
    return accessibilityString(headingLabel->text()) + accessibilityString(topic() ? topic()->name : std::nullopt) +
           accessibilityString(mediaIndicatorAccessibilityHint) + accessibilityString(timeStamp());
}

// ---- utility card

PlumeUtilityCard::PlumeUtilityCard() : cardView_(getView<UtilityCardView>()) {
    contentView()->addSubview(cardView_);
    fill(cardView_, contentView());
    cardView_->didTapActionButton = buttonTapped_;
    cardView_->applySmall();
}

void PlumeUtilityCard::setButtonTapped(std::function<void()> action) {
    buttonTapped_ = std::move(action);
    cardView_->didTapActionButton = buttonTapped_;
}

void PlumeUtilityCard::setButtonText(std::string text) {
    buttonText_ = std::move(text);
    cardView_->setActionButtonText(buttonText_);
}

void PlumeUtilityCard::setTitleText(std::string text) {
    titleText_ = std::move(text);
    cardView_->setTitle(titleText_);
}

// The synopsis serves as the button text, with a dash when there is none. The tap action isn't
// touched.
void PlumeUtilityCard::bind(const PlumeReadContent& content) {
    setTitleText(content.headline());
    setButtonText(content.synopsis().value_or("-"));
}

void PlumeUtilityCard::prepareForReuse() {
    CollectionViewCell::prepareForReuse();
    // Dropped from both the cell and its view, so a reused cell can't run the previous item's
    // action. bind() doesn't restore it, so setButtonTapped() has to be called again after reuse.
    buttonTapped_ = nullptr;
    buttonText_.clear();
    titleText_.clear();
    cardView_->didTapActionButton = nullptr;
    cardView_->setTitle("This is dummy text");
    cardView_->setActionButtonText("Action Text");
    cardView_->applySmall();
}

std::vector<std::shared_ptr<AccessibilityCustomAction>> PlumeUtilityCard::accessibilityCustomActions() const {
    // Weak, so an action still held elsewhere doesn't keep the view alive; once the view is gone
    // the action does nothing but still returns true. Its name is the button text at the time of
    // this call.
    std::weak_ptr<UtilityCardView> view = cardView_;
    return {AccessibilityCustomAction::create(buttonText_, [view](AccessibilityCustomAction&) {
        if (auto v = view.lock())
            v->actionButtonTapped();
        return true;
    })};
}

} // namespace plume
