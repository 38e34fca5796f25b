/*
 * Fills a card's views from one content record, empties them for reuse and passes taps on to the
 * delegate. bind() gets the picture's address through the virtual imageUrl() and sends topic and
 * time stamp through setters, which store the value and then call a virtual update method. Button
 * taps and accessibility actions end in the same two didTap methods, so an override of those
 * covers both. The remaining functions measure text, classify the layout and switch constraints.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCardCell.hpp"

#include <algorithm>
#include <cmath>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/ComponentBundleAccess.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "design-components/src/common/RemoteImageLoading.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/core/Text.hpp"

namespace plume {

using namespace platform::ui;

// Leaves commonInit() uncalled: a virtual call from here would run this class's version, not the
// card's own.
PlumeContentCardCell::PlumeContentCardCell()
    : largeSizeCategories_{ContentSizeCategory::accessibilityExtraExtraLarge,
                           ContentSizeCategory::accessibilityExtraExtraExtraLarge,
                           ContentSizeCategory::extraExtraLarge, ContentSizeCategory::extraExtraExtraLarge} {}

void PlumeContentCardCell::setTopic(std::optional<ContentCardTopic> topic) {
    // Stored first, because updateTopic() reads topic_ and takes no argument.
    topic_ = std::move(topic);
    updateTopic();
}

void PlumeContentCardCell::setTimeStamp(std::optional<std::string> timeStamp) {
    timeStamp_ = std::move(timeStamp);
    updateTimeStamp();
}

void PlumeContentCardCell::didTapActionButton() {
    // The lock keeps the delegate alive during the call; with no delegate set, or one already
    // destroyed, the tap does nothing.
    if (auto d = delegate.lock())
        d->contentCardCellDidTapAction(*this);
}

void PlumeContentCardCell::didTapTopicTagButton() {
    if (auto d = delegate.lock())
        d->contentCardCellDidTapTopic(*this);
}

void PlumeContentCardCell::commonInit() {
    topicTagButton->setAccessibilityIdentifier("TopicTagButton");
    headingLabel->setAccessibilityIdentifier("HeadingLabel");
    descriptionLabel->setAccessibilityIdentifier("descriptionLabel");
    actionButton->setAccessibilityIdentifier("Actionbutton");
    timeStampLabel->setAccessibilityIdentifier("TimeStampLabel");
    headingLabel->setAccessibilityLabel("Heading");
    descriptionLabel->setAccessibilityLabel("description");
    // Turned off so that a card's own constraints decide the frames; otherwise constraints derived
    // from the autoresizing mask would compete with them.
    for (View* view : std::initializer_list<View*>{mediaIndicator.get(), imageView.get(), topicTagButton.get(),
                                                    headingLabel.get(), descriptionLabel.get(), timeStampLabel.get(),
                                                    actionButton.get(), gradientView_.get()})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    gradientView_->setColours({Color::clear(), Color::black()});
    contentView()->setLayoutMargins({16, 16, 16, 16});
    headingLabel->setPlumeTextStyleName(PlumeTextStyleName::headlineLarge);
    descriptionLabel->setPlumeTextStyleName(PlumeTextStyleName::bodyCard);
    // Zero lifts the line limit, so long text wraps instead of being cut to one line.
    headingLabel->setNumberOfLines(0);
    descriptionLabel->setNumberOfLines(0);
    imageView->setContentMode(ContentMode::scaleAspectFill);
    topicTagButton->setContentHorizontalAlignment(ContentHorizontalAlignment::left);
    if (auto& title = topicTagButton->titleLabel())
        title->setLineBreakMode(LineBreakMode::byWordWrapping);
    timeStampLabel->setPlumeTextStyleName(PlumeTextStyleName::utility);
    timeStampLabel->setTextColor(PlumePalette(PlumePalette::aaGray).color());
    // The bundle, the file and the decoding can each come up empty, and the button then gets no
    // image. Template mode draws the picture's shape in the tint colour, whatever its own colours
    // are.
    if (auto bundle = forPlumeComponent())
        if (auto bytes = bundle->contents("Action", "png"))
            if (auto image = Image::withData(*bytes))
                actionButton->setImage(image->withRenderingMode(ImageRenderingMode::alwaysTemplate), ControlState::normal());
    // The handlers capture a bare this, so they test the token before using it. It must be
    // captured weakly: a strong copy inside an action would keep the token from expiring.
    std::weak_ptr<bool> alive = alive_;
    actionButton->addAction("didTapActionButton:", ControlEvents::touchUpInside(), [this, alive](Control&) {
        if (!alive.expired())
            didTapActionButton();
    });
    topicTagButton->addAction("didTapTopicTagButton:", ControlEvents::touchUpInside(), [this, alive](Control&) {
        if (!alive.expired())
            didTapTopicTagButton();
    });
}

// A square cell counts as narrow, since the comparison is strict.
bool PlumeContentCardCell::isWide() const {
    return bounds().size.width > bounds().size.height;
}

// Height over width: 300 wide by 150 high gives 0.5. Ask only after layout has given the content
// view a width, as that is the divisor.
double PlumeContentCardCell::sizeRatio() const {
    auto size = contentView()->bounds().size;
    return size.height / size.width;
}

bool PlumeContentCardCell::isLargeSizeCategory() const {
    auto category = preferredContentSizeCategory(*this);
    return std::find(largeSizeCategories_.begin(), largeSizeCategories_.end(), category) != largeSizeCategories_.end();
}

void PlumeContentCardCell::bind(const PlumeReadContent& content) {
    // A record without a usable address clears the picture, so the previous one does not stay.
    if (auto url = imageUrl(content))
        setImage(imageView, *url);
    else
        imageView->setImage(nullptr);
    headingLabel->setText(content.headline());
    descriptionLabel->setText(content.synopsis().value_or(""));
    // The setters are used so that a card's overrides of the update methods run as well.
    setTopic(ContentCardTopic{content.topicId(), content.topic()});
    setTimeStamp(content.timeStamp());
}

void PlumeContentCardCell::setMediaIndicatorImage(std::shared_ptr<Image> image,
                                                  std::optional<std::string> accessibilityHint) {
    mediaIndicator->setImage(std::move(image));
    // Kept as text because accessibilityLabel() reads it out as part of the card.
    mediaIndicatorAccessibilityHint = std::move(accessibilityHint);
}

std::optional<platform::Url> PlumeContentCardCell::imageUrl(const PlumeReadContent& content) const {
    return resolveImageUrl(PlumeImageRatio::r1x1, content);
}

// Keeps the images of the wanted ratio, sorts them by width and takes one from an end of the list.
// Square images 300, 150 and 600 wide sort to 150, 300, 600, and the 150 one is used.
std::optional<platform::Url> PlumeContentCardCell::resolveImageUrl(PlumeImageRatio ratio,
                                                                   const PlumeReadContent& content) const {
    std::vector<PlumeImageContent> candidates;
    for (const auto& image : content.images())
        if (image.ratio() == platform::rawValue(ratio))
            candidates.push_back(image);
    if (candidates.empty())
        return std::nullopt;
    // Stable, so among equal widths the record's order decides: the front is the first listed, the
    // back the last listed.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.width() < b.width(); });
    if (ratio == PlumeImageRatio::r1x1)
        return platform::Url::parse(candidates.front().url());
    // Points into candidates, which must not be changed from here on.
    const PlumeImageContent* chosen = &candidates.back();
    auto size = sizeClass(traitCollection());
    // With a 600 wide "-large" and a 1200 wide "-xlarge" image, a portrait tablet gets the 600
    // one. The hyphen in the search text matters: "-large" does not occur in "-xlarge". If no such
    // image exists, the widest stays chosen.
    if (chosen->url().find("xlarge") != std::string::npos &&
        (size == SizeClass::iPhoneLandscape || size == SizeClass::iPadPortrait)) {
        auto large = std::find_if(candidates.begin(), candidates.end(),
                                  [](const auto& c) { return c.url().find("-large") != std::string::npos; });
        if (large != candidates.end())
            chosen = &*large;
    }
    return platform::Url::parse(chosen->url());
}

void PlumeContentCardCell::updateTopic() {
    const std::string text = topic_ && topic_->name ? *topic_->name : "";
    const auto category = Application::shared()->preferredContentSizeCategory();
    // The colour is part of the attributed text, so each control state needs its own title.
    topicTagButton->setAttributedTitle(buttonTitleAttributedString(text, category, ControlState::normal()),
                                       ControlState::normal());
    topicTagButton->setAttributedTitle(buttonTitleAttributedString(text, category, ControlState::highlighted()),
                                       ControlState::highlighted());
    topicTagButton->setTitleColor(PlumePalette::Brand::News(PlumePalette::Brand::News::accent).color(),
                                  ControlState::normal());
}

std::optional<AttributedString> PlumeContentCardCell::buttonTitleAttributedString(const std::string& text,
                                                                                  ContentSizeCategory category,
                                                                                  ControlState state) const {
    const Color color = state == ControlState::normal()
                            ? PlumePalette::Brand::News(PlumePalette::Brand::News::assistant).color()
                            : Color::white();
    // The text is uppercased here, so measure this result and not the plain topic name, whose
    // width can differ.
    return attributedString(platform::uppercased(text), category, PlumeTextStyleName::topic, color,
                            Language::english(), TextAlignment::center, LineBreakMode::byWordWrapping);
}

Size PlumeContentCardCell::estimateSize(const std::optional<AttributedString>& string, double width) const {
    if (!string)
        return {width, 0};
    // The width comes back as given; only the height is measured.
    return {width, heightWithConstrainedWidth(*string, width)};
}

void PlumeContentCardCell::updateTimeStamp() {
    // An absent time stamp clears the label: a reused card must not show another item's.
    timeStampLabel->setText(timeStamp_);
}

// Unlike estimateSize(), this returns the suggested size as it comes, with no rounding added and a
// width that may differ from the one given.
Size PlumeContentCardCell::sizeOfString(const AttributedString& string, double width) const {
    return suggestFrameSize(string, {width, TextContainer::greatestFiniteMagnitude});
}

// When swapping layouts, switch the old set off before the new one on, so that conflicting
// constraints are not active together.
void PlumeContentCardCell::set(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints, bool active) {
    for (const auto& c : constraints)
        c->setActive(active);
}

SizeClass PlumeContentCardCell::sizeClass(const TraitCollection& traits) {
    using S = UserInterfaceSizeClass;
    if (traits.horizontalSizeClass == S::compact && traits.verticalSizeClass == S::compact)
        return SizeClass::iPhoneLandscape;
    if (traits.horizontalSizeClass == S::compact && traits.verticalSizeClass == S::regular)
        return SizeClass::iPhonePortrait;
    if (traits.horizontalSizeClass == S::regular && traits.verticalSizeClass == S::compact)
        return SizeClass::iPhoneAndIPadLandscape;
    // Also the fallback: regular by regular ends here, and so does any pair with an unspecified
    // class.
    return SizeClass::iPadPortrait;
}

// A topic with an empty name counts as no topic.
bool PlumeContentCardCell::hasTopic() const {
    return topic_ && topic_->name && !topic_->name->empty();
}

std::string PlumeContentCardCell::accessibilityString(const std::optional<std::string>& text) {
    return text ? *text + "\r\n" : "";
}

void PlumeContentCardCell::prepareForReuse() {
    CollectionViewCell::prepareForReuse();
    headingLabel->setText("");
    descriptionLabel->setText("");
    imageView->setImage(nullptr);
    // Every bound field goes, so that nothing of the previous item shows; the delegate stays.
    setMediaIndicatorImage(nullptr, std::nullopt);
    // Cleared through the setters, so that the button title and the label are redrawn too.
    setTopic(std::nullopt);
    setTimeStamp(std::nullopt);
}

// Spoken order is heading, topic, media hint, description, time stamp. Absent parts add nothing,
// while a present but empty one still adds its line break. Heading "A" and description "B" alone
// give "A\r\nB\r\n".
std::optional<std::string> PlumeContentCardCell::accessibilityLabel() const {
    return accessibilityString(headingLabel->text()) + accessibilityString(topic_ ? topic_->name : std::nullopt) +
           accessibilityString(mediaIndicatorAccessibilityHint) + accessibilityString(descriptionLabel->text()) +
           accessibilityString(timeStamp_);
}

std::vector<std::shared_ptr<AccessibilityCustomAction>> PlumeContentCardCell::accessibilityCustomActions() const {
    std::vector<std::shared_ptr<AccessibilityCustomAction>> actions;
    // The override is const but the tap methods are not, hence the cast. The list is built anew on
    // each request, so the topic action carries the current name.
    auto self = const_cast<PlumeContentCardCell*>(this);
    std::weak_ptr<bool> alive = alive_;
    if (topic_ && topic_->name)
        actions.push_back(AccessibilityCustomAction::create("Visit " + *topic_->name + " topic",
                                                            [self, alive](AccessibilityCustomAction&) {
                                                                if (!alive.expired())
                                                                    self->didTapTopicTagButton();
                                                                // Reports the action as handled, even when the card
                                                                // is already gone.
                                                                return true;
                                                            }));
    // Takes the same route as a tap on the action button.
    actions.push_back(AccessibilityCustomAction::create("Share", [self, alive](AccessibilityCustomAction&) {
        if (!alive.expired())
            self->didTapActionButton();
        return true;
    }));
    return actions;
}

double heightWithConstrainedWidth(const AttributedString& string, double width) {
    // Rounded up because a frame even a fraction too low could cut off the last line: 40.2 becomes
    // 41.
    return std::ceil(boundingRect(string, {width, TextContainer::greatestFiniteMagnitude}).size.height);
}

double widthWithConstrainedHeight(const AttributedString& string, double height) {
    // The width is left unbounded, so only explicit line breaks need start a new line.
    return std::ceil(boundingRect(string, {TextContainer::greatestFiniteMagnitude, height}).size.width);
}

std::shared_ptr<LayoutConstraint> withPriority(std::shared_ptr<LayoutConstraint> constraint, LayoutPriority priority) {
    // Changes the constraint passed in and hands the same one back, so the call fits inside an
    // expression that builds a list.
    constraint->setPriority(priority);
    return constraint;
}

} // namespace plume
