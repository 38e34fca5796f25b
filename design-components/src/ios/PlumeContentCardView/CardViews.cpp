/*
 * Builds the two card views in code under the nib names that getView looks up, then gives them
 * their behaviour. A factory creates a view and connects its outlets; awakeFromNib then styles the
 * parts and adds the constraints the factory left out, so it has to run after the outlets are
 * filled and before the view is used. From then on the medium card opens and closes parts by
 * switching constraints, while the utility card swaps two whole arrangements and rebuilds its
 * texts. Nearly all outlet access goes through outlet(), which stops the program when one is
 * missing.
 */
#include "design-components/src/ios/PlumeContentCardView/CardView.hpp"
#include "design-components/src/ios/PlumeContentCardView/MediumSmallAppliedCardView.hpp"
#include "design-components/src/ios/PlumeContentCardView/UtilityCardView.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "design-components/src/ios/ContentCard/PlumeContentCardCell.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutGuide.hpp"

namespace plume {

using namespace platform::ui;

namespace {

// These names only go into outlet()'s fatal message, where they tell which view lacked an outlet.
constexpr const char* kMediumSource = "PlumeComponentsiOS/MediumSmallAppliedCardView";
constexpr const char* kUtilitySource = "PlumeComponentsiOS/UtilityCardView";

// Ends each present part with a line break and leaves an absent one out altogether. A present but
// empty text still adds its break.
std::string accessibilityPart(const std::optional<std::string>& text) {
    return text ? *text + "\r\n" : "";
}

// The layout file of the small-breakpoint medium card: image on top, then topic tag, heading
// and time stamp; the hide constraints close each part's space.
std::vector<std::shared_ptr<View>> mediumSmallAppliedNib(void*) {
    auto view = std::make_shared<MediumSmallAppliedCardView>();
    view->imageView = ImageView::create();
    view->headingLabel = PlumeTextStyledLabel::create();
    view->timestampLabel = PlumeTextStyledLabel::create();
    view->mediaIndicatorImageView = ImageView::create();
    view->topicTagButton = Button::create();
    // The media indicator is missing from this list because awakeFromNib puts it inside the image.
    // The parts must be in the view before the constraints below are activated, since a constraint
    // can only join views that share an ancestor.
    for (const std::shared_ptr<View>& v : std::initializer_list<std::shared_ptr<View>>{
             view->imageView, view->topicTagButton, view->headingLabel, view->timestampLabel}) {
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
        view->addSubview(v);
    }
    auto& image = view->imageView;
    // The time stamp's gap of 4 has priority 999, just under required, so that it can yield when
    // timestampPintToHeading demands a gap of 0. The card's bottom is only a minimum, 8 below the
    // time stamp, so the card may be taller than its content.
    LayoutConstraint::activate({
        image->topAnchor().constraintEqualTo(view->topAnchor()),
        image->leadingAnchor().constraintEqualTo(view->leadingAnchor()),
        image->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
        view->topicTagButton->topAnchor().constraintEqualTo(image->bottomAnchor(), 8),
        view->topicTagButton->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 8),
        view->headingLabel->topAnchor().constraintEqualTo(view->topicTagButton->bottomAnchor(), 4),
        view->headingLabel->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 8),
        view->headingLabel->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -8),
        withPriority(view->timestampLabel->topAnchor().constraintEqualTo(view->headingLabel->bottomAnchor(), 4), 999),
        view->timestampLabel->leadingAnchor().constraintEqualTo(view->headingLabel->leadingAnchor()),
        view->bottomAnchor().constraintGreaterThanOrEqualTo(view->timestampLabel->bottomAnchor(), 8),
    });
    // Of the constraints made from here on, only the wide ratio starts active: an image 320 wide
    // becomes 180 high, where the square ratio would make it 320. The others wait for the setters
    // or the cell to switch them on.
    view->imageWideRatioConstraint = image->heightAnchor().constraintEqualTo(image->widthAnchor(), 9.0 / 16, 0);
    view->imageSquareRatioConstraint = image->heightAnchor().constraintEqualTo(image->widthAnchor(), 1, 0);
    view->imageWideRatioConstraint->setActive(true);
    view->headingPintToSuperView = view->topicTagButton->topAnchor().constraintEqualTo(view->topAnchor(), 8);
    view->imageViewHeight = image->heightAnchor().constraintEqualToConstant(0);
    view->timestampLabelHeight = view->timestampLabel->heightAnchor().constraintEqualToConstant(0);
    view->timestampPintToHeading =
        view->timestampLabel->topAnchor().constraintEqualTo(view->headingLabel->bottomAnchor(), 0);
    // getView takes the first object of this list, so the card view has to be at the front.
    return {view};
}

std::vector<std::shared_ptr<View>> utilityNib(void*) {
    auto view = std::make_shared<UtilityCardView>();
    view->actionButton = Button::create();
    view->titleLabel = Label::create();
    view->titleLabel->setNumberOfLines(0);
    view->addSubview(view->titleLabel);
    view->addSubview(view->actionButton);
    // The button's tap is connected to the view's action, as the nib connects it.
    std::weak_ptr<UtilityCardView> weak = view;
    // The view owns the button and the button owns this action, so a strong capture would form a
    // cycle and the view would never be freed.
    view->actionButton->addAction("actionButtonTapped", ControlEvents::touchUpInside(), [weak](Control&) {
        if (auto v = weak.lock())
            v->actionButtonTapped();
    });
    return {view};
}

} // namespace

// getView calls this on each load. The checks make repeated calls harmless and leave a nib that
// was registered earlier under the same name in place.
void registerPlumeCardViewNibs() {
    if (!LayoutFactories::hasNib("MediumSmallAppliedCardView"))
        LayoutFactories::registerNib("MediumSmallAppliedCardView", mediumSmallAppliedNib);
    if (!LayoutFactories::hasNib("UtilityCardView"))
        LayoutFactories::registerNib("UtilityCardView", utilityNib);
}

// ---- MediumSmallAppliedCardView

void MediumSmallAppliedCardView::awakeFromNib() {
    View::awakeFromNib();
    auto& image = outlet(imageView, kMediumSource);
    auto& indicator = outlet(mediaIndicatorImageView, kMediumSource);
    // As a subview of the image, the indicator moves with it. It sits in the bottom leading corner
    // as a 40 by 40 square.
    image.addSubview(mediaIndicatorImageView);
    // Without this, constraints derived from the indicator's frame would compete with the four
    // below.
    indicator.setTranslatesAutoresizingMaskIntoConstraints(false);
    for (auto c : {indicator.widthAnchor().constraintEqualToConstant(40),
                   indicator.heightAnchor().constraintEqualToConstant(40),
                   indicator.leadingAnchor().constraintEqualTo(image.leadingAnchor()),
                   indicator.bottomAnchor().constraintEqualTo(image.bottomAnchor())})
        c->setActive(true);
    // Created here rather than by the factory, and left inactive, so the topic tag keeps its
    // natural height until setTopicTag(true).
    topicTagHeightConstraint = outlet(topicTagButton, kMediumSource).heightAnchor().constraintEqualToConstant(0);
    outlet(headingLabel, kMediumSource).setPlumeTextStyleName(PlumeTextStyleName::headlineSmall);
    outlet(timestampLabel, kMediumSource).setPlumeTextStyleName(PlumeTextStyleName::utility);
    timestampLabel->setTextColor(PlumePalette(PlumePalette::aaGray).color());
    image.setBackgroundColor(PlumePalette(PlumePalette::lightGray).color());
    // Starts with the image shown, which also makes sure both of its closing constraints are off.
    setImageView(false);
}

// Hiding sets the image's height to 0 and pins the topic tag 8 below the card's top. That agrees
// with the tag's standing gap of 8 below the image, whose bottom is then at the top edge.
void MediumSmallAppliedCardView::setImageView(bool hidden) {
    outlet(imageView, kMediumSource).setHidden(hidden);
    outlet(headingPintToSuperView, kMediumSource).setActive(hidden);
    outlet(imageViewHeight, kMediumSource).setActive(hidden);
}

// Closes the tag by height alone; the button is not marked hidden. The gaps around it remain, so
// the heading then starts 8 + 0 + 4 = 12 below the image. Before awakeFromNib there is no
// constraint yet and the call does nothing.
void MediumSmallAppliedCardView::setTopicTag(bool hidden) {
    if (topicTagHeightConstraint)
        topicTagHeightConstraint->setActive(hidden);
}

// When hidden, the label has no height and its gap to the heading drops from 4 to 0, so the card's
// minimum bottom is 8 below the heading.
void MediumSmallAppliedCardView::setTimestampLabel(bool hidden) {
    outlet(timestampLabel, kMediumSource).setHidden(hidden);
    outlet(timestampLabelHeight, kMediumSource).setActive(hidden);
    outlet(timestampPintToHeading, kMediumSource).setActive(hidden);
}

// The hint is kept for accessibilityLabel, which reads it between heading and time stamp; the
// view's own accessibilityHint does not change. Passing no hint removes that part from the label.
void MediumSmallAppliedCardView::setMediaIndicatorImage(std::shared_ptr<Image> image,
                                                        std::optional<std::string> accessibilityHint) {
    outlet(mediaIndicatorImageView, kMediumSource).setImage(std::move(image));
    mediaIndicatorAccessibilityHint_ = std::move(accessibilityHint);
}

// A heading "A" and a time stamp "1h" without a media hint give "A\r\n1h\r\n".
std::optional<std::string> MediumSmallAppliedCardView::accessibilityLabel() const {
    return accessibilityPart(outlet(headingLabel, kMediumSource).text()) +
           accessibilityPart(mediaIndicatorAccessibilityHint_) +
           accessibilityPart(outlet(timestampLabel, kMediumSource).text());
}

// ---- UtilityCardView

void UtilityCardView::awakeFromNib() {
    View::awakeFromNib();
    outlet(actionButton, kUtilitySource)
        .setBackgroundColor(PlumePalette::Brand::News(PlumePalette::Brand::News::accent).color());
    // The colour must be set before applySmall below, because updateTitle reads it back from the
    // label for the attributed text.
    outlet(titleLabel, kUtilitySource).setTextColor(Color::black());
    actionButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The preferred width is below required, so the small arrangement's edges win: in a safe area
    // 375 wide the button becomes 375 - 32 = 343 wide, not 289. Neither arrangement switches
    // common_ off.
    auto width = actionButton->widthAnchor().constraintEqualToConstant(289);
    width->setPriority(layoutPriorityDefaultHigh);
    common_ = {width, actionButton->heightAnchor().constraintEqualToConstant(42)};
    LayoutConstraint::activate(common_);
    auto& safe = safeAreaLayoutGuide();
    auto& title = *titleLabel;
    auto& button = *actionButton;
    // Only collected here; applySmall activates them. A title 40 high gives a safe area height of
    // 16 + 40 + 16 + 42 + 32 = 146.
    small_ = {
        title.topAnchor().constraintEqualTo(safe->topAnchor(), 16),
        title.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16),
        safe->trailingAnchor().constraintEqualTo(title.trailingAnchor(), 16),
        button.topAnchor().constraintEqualTo(title.bottomAnchor(), 16),
        button.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16),
        safe->trailingAnchor().constraintEqualTo(button.trailingAnchor(), 16),
        safe->bottomAnchor().constraintEqualTo(button.bottomAnchor(), 32),
    };
    auto trailing = safe->trailingAnchor().constraintGreaterThanOrEqualTo(button.trailingAnchor(), 16);
    trailing->setPriority(layoutPriorityDefaultHigh);
    // Title and button meet around the centre line, each 16 away from it, which leaves 32 between
    // them. The title alone sets the height, and the button is centred on it.
    large_ = {
        safe->centerXAnchor().constraintEqualTo(title.trailingAnchor(), 16),
        title.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 32),
        title.topAnchor().constraintEqualTo(safe->topAnchor(), 16),
        safe->bottomAnchor().constraintEqualTo(title.bottomAnchor(), 16),
        button.leadingAnchor().constraintEqualTo(safe->centerXAnchor(), 16),
        trailing,
        button.centerYAnchor().constraintEqualTo(title.centerYAnchor()),
    };
    // Has to come last, as it needs the finished constraint lists and both styled outlets.
    applySmall();
}

void UtilityCardView::setActionButtonText(std::string text) {
    actionButtonText_ = std::move(text);
    updateActionButtonText();
}

void UtilityCardView::setTitle(std::string title) {
    title_ = std::move(title);
    updateTitle();
}

void UtilityCardView::setTextAlignment(TextAlignment alignment) {
    textAlignment_ = alignment;
    updateTitle();
}

void UtilityCardView::applySmall() {
    // The other arrangement goes first, so that no two required equalities meet.
    LayoutConstraint::deactivate(large_);
    LayoutConstraint::activate(small_);
    // The style is set before the alignment because setTextAlignment already rebuilds the title
    // with it.
    titleTextStyle_ = PlumeTextStyleName::bodyBold;
    setTextAlignment(TextAlignment::center);
    updateTitle();
    updateActionButtonText();
}

void UtilityCardView::applyLarge() {
    // Deactivating first matters here for the same reason as in applySmall. Right alignment then
    // brings the title's text up against the gap beside the button.
    LayoutConstraint::deactivate(small_);
    LayoutConstraint::activate(large_);
    titleTextStyle_ = PlumeTextStyleName::headlineSmall;
    setTextAlignment(TextAlignment::right);
    updateTitle();
    updateActionButtonText();
}

void UtilityCardView::actionButtonTapped() {
    // Calling an empty std::function would throw, so a tap without a handler is ignored.
    if (didTapActionButton)
        didTapActionButton();
}

// Rebuilds the whole attributed text from the stored title, style and alignment, so a change to
// one of them shows only after this call. The user's text size is read anew each time.
void UtilityCardView::updateTitle() {
    auto& label = outlet(titleLabel, kUtilitySource);
    label.setAttributedText(attributedString(title_, Application::shared()->preferredContentSizeCategory(),
                                             titleTextStyle_, label.textColor(), Language::english(), textAlignment_,
                                             LineBreakMode::byWordWrapping));
}

void UtilityCardView::updateActionButtonText() {
    outlet(actionButton, kUtilitySource)
        .setAttributedTitle(attributedString(actionButtonText_, Application::shared()->preferredContentSizeCategory(),
                                             PlumeTextStyleName::button, PlumePalette(PlumePalette::black).color(),
                                             Language::english(), TextAlignment::center, LineBreakMode::byWordWrapping),
                            ControlState::normal());
}

} // namespace plume
