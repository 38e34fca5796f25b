/*
 * Keeps the inputs of a button's look (title, colour, image, padding rule) and turns them into
 * styled text and constraints during layout. create builds the view tree first and then subscribes
 * to text-size changes. The setters store their values, some of them in the label and image view
 * themselves. layoutSubviews reads that state back: refreshTitle restyles the label's own text and
 * refreshLayout picks insets and constraints for the same text size.
 */
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using platform::ui::ContentSizeCategory;
using platform::ui::EdgeInsets;

namespace {
// Padding limits use 500, below hugRequired's 1000, so they can give way to stronger constraints.
constexpr platform::ui::LayoutPriority medium = 500;
constexpr float hugRequired = 1000;
constexpr float resistLow = 250;
} // namespace

// Sizes not listed, unspecified included, fall to the default of 14 and 24, so every category has
// an answer.
EdgeInsets buttonContentInset(ContentSizeCategory category) {
    switch (category) {
    case ContentSizeCategory::accessibilityExtraLarge:
    case ContentSizeCategory::accessibilityExtraExtraLarge:
        return {16, 26, 16, 26};
    case ContentSizeCategory::accessibilityExtraExtraExtraLarge:
        return {16, 28, 16, 28};
    default:
        return {14, 24, 14, 24};
    }
}

// Custom insets are the same at every text size, while predefined ones grow with it: the top inset
// goes from 14 to 16 at the largest sizes. A rule that is neither gives zero.
EdgeInsets VelkPaddedButton::PaddingRule::insets(ContentSizeCategory category) const {
    if (auto custom = asCustom())
        return custom->insets;
    if (isPredefined())
        return buttonContentInset(category);
    return EdgeInsets::zero();
}

std::ostream& operator<<(std::ostream& os, const VelkPaddedButton::PaddingRule& rule) {
    if (auto custom = rule.asCustom())
        return os << "custom(" << custom->insets.top << ", " << custom->insets.left << ", "
                  << custom->insets.bottom << ", " << custom->insets.right << ")";
    return os << (rule.isPredefined() ? "predefined" : "none");
}

// Makes the parts but does not join them: the subviews and the observer come from create, since
// shared_from_this needs a shared owner, which does not exist yet during construction.
VelkPaddedButton::VelkPaddedButton(plume::PlumeTextStyleName style)
    : Control(platform::ui::Rect{}), titleLabel_(platform::ui::Label::create()),
      imageView_(platform::ui::ImageView::create()), titleStyle_(style),
      contentView_(platform::ui::View::create()) {
    setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
    setIsAccessibilityElement(true);
}

// The order matters: setupNotification calls shared_from_this, so the button must already be held
// by a shared_ptr.
std::shared_ptr<VelkPaddedButton> VelkPaddedButton::create(plume::PlumeTextStyleName style) {
    auto button = std::make_shared<VelkPaddedButton>(style);
    button->configureUI();
    button->setupNotification();
    return button;
}

std::shared_ptr<VelkPaddedButton> VelkPaddedButton::decode(const platform::ui::Coder&) {
    platform::fatal("init(coder:) has not been implemented");
}

void VelkPaddedButton::configureUI() {
    addSubview(contentView_);
    // Touches reach the control, not its content.
    contentView_->setUserInteractionEnabled(false);

    contentView_->addSubview(titleLabel_);
    // On this axis the title resists stretching (1000) but yields early to squeezing (250), and
    // with a line count of 0 it may wrap to as many lines as it needs.
    titleLabel_->setContentHuggingPriority(hugRequired, false);
    titleLabel_->setContentCompressionResistancePriority(resistLow, false);
    titleLabel_->setNumberOfLines(0);
    // The button itself is the accessibility element and speaks the title, so the label and the
    // image stay out to avoid being read separately.
    titleLabel_->setIsAccessibilityElement(false);

    contentView_->addSubview(imageView_);
    imageView_->setContentHuggingPriority(hugRequired, false);
    imageView_->setContentHuggingPriority(hugRequired, true);
    imageView_->setIsAccessibilityElement(false);
}

void VelkPaddedButton::setupNotification() {
    // The button owns the token of this observation, so a strong capture in the block would let
    // the button keep itself alive.
    std::weak_ptr<VelkPaddedButton> weak = std::static_pointer_cast<VelkPaddedButton>(shared_from_this());
    contentSizeObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(platform::ui::Environment::contentSizeCategoryDidChangeNotification), {}, nullptr,
        [weak](const platform::notifications::Notification&) {
            if (auto button = weak.lock())
                button->setNeedsLayout();
        });
}

void VelkPaddedButton::setPaddingRule(PaddingRule rule) {
    platform::ui::requireMainThread(kindName(), "setPaddingRule");
    paddingRule_ = rule;
    setNeedsLayout();
}

void VelkPaddedButton::setImageTitleSpacing(double spacing) {
    platform::ui::requireMainThread(kindName(), "setImageTitleSpacing");
    imageTitleSpacing_ = spacing;
}

void VelkPaddedButton::setPreferredImageSize(std::optional<platform::ui::Size> size) {
    platform::ui::requireMainThread(kindName(), "setPreferredImageSize");
    preferredImageSize_ = size;
}

// The styled title and the insets both ask here, so they follow the same text size within a pass.
ContentSizeCategory VelkPaddedButton::contentSizeCategory() const {
    const auto own = traitCollection().preferredContentSizeCategory;
    if (own != ContentSizeCategory::unspecified)
        return own;
    return platform::ui::Application::shared()->preferredContentSizeCategory();
}

// The label is the store for text and colour: refreshTitle reads both back from it at each layout.
// An absent title clears the visible text and the spoken label together.
void VelkPaddedButton::setTitle(std::optional<std::string> title, platform::ui::Color color) {
    titleLabel_->setText(title);
    titleLabel_->setTextColor(color);
    setAccessibilityLabel(title);
    setNeedsLayout();
}

// A null image is allowed and makes the next layout use the title-only arrangement.
void VelkPaddedButton::setImage(std::shared_ptr<platform::ui::Image> image, double imageTitleSpacing,
                                std::optional<platform::ui::Size> preferredImageSize) {
    platform::ui::requireMainThread(kindName(), "setImage");
    imageView_->setImage(std::move(image));
    imageTitleSpacing_ = imageTitleSpacing;
    preferredImageSize_ = preferredImageSize;
    setNeedsLayout();
}

// The line spans the title's width, and its bottom sits lineOffset below the title's bottom, so an
// offset of 2 puts it 2 points lower. refreshLayout does not remake the line's constraints, so
// they follow the title through later layouts.
void VelkPaddedButton::underlineButtonTitle(double lineHeight, platform::ui::Color lineColor,
                                            double lineOffset) {
    auto line = platform::ui::View::create();
    addSubview(line);
    line->makeConstraints([&](ConstraintMaker& m) {
        m.height().equalTo(lineHeight);
        m.leading().equalTo(titleLabel_);
        m.trailing().equalTo(titleLabel_);
        m.bottom().equalTo(titleLabel_).offset(lineOffset);
    });
    line->setBackgroundColor(lineColor);
}

// The traits are rebuilt from the button trait, so any other trait set earlier is dropped.
void VelkPaddedButton::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    auto traits = platform::ui::AccessibilityTraits::button();
    if (!enabled)
        traits |= platform::ui::AccessibilityTraits::notEnabled();
    setAccessibilityTraits(traits);
}

void VelkPaddedButton::layoutSubviews() {
    Control::layoutSubviews();
    refreshTitle();
    refreshLayout();
}

// Styling starts again from the plain text each time, so a new text size replaces the old styling.
// A label without text gets an absent attributed text.
void VelkPaddedButton::refreshTitle() {
    std::optional<platform::ui::AttributedString> styled;
    if (const auto& text = titleLabel_->text())
        styled = plume::attributedString(*text, contentSizeCategory(), titleStyle_, titleLabel_->textColor());
    titleLabel_->setAttributedText(std::move(styled));
}

void VelkPaddedButton::refreshLayout() {
    const EdgeInsets insets = paddingRule_.insets(contentSizeCategory());
    // Together with the centring, the opposing limits fix the gap. In a button 48 high with insets
    // of 14, top must be at least 14 and bottom at least 34; equal gaps then leave 14 to 34, a
    // content height of 20. The bottom and right offsets are negative because those edges move
    // inwards.
    contentView_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().greaterThanOrEqualToSuperview().offset(insets.top).priority(medium);
        m.left().greaterThanOrEqualToSuperview().offset(insets.left).priority(medium);
        m.bottom().greaterThanOrEqualToSuperview().offset(-insets.bottom).priority(medium);
        m.right().greaterThanOrEqualToSuperview().offset(-insets.right).priority(medium);
        m.center().equalToSuperview();
    });

    // The title alone fills the content here, so the spacing and the preferred size play no part
    // in placing it.
    if (!imageView_->image()) {
        // The image view keeps whatever constraints it had.
        titleLabel_->remakeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(contentView_); });
        return;
    }
    // Remaking, not adding, removes the size constraint of a former preferred size. Without one,
    // the image view's own content size applies.
    imageView_->remakeConstraints([&](ConstraintMaker& m) {
        if (preferredImageSize_)
            m.size().equalTo(*preferredImageSize_);
        m.centerY().equalTo(contentView_);
        m.left().equalTo(contentView_);
        m.top().greaterThanOrEqualTo(contentView_).priority(medium);
        m.bottom().greaterThanOrEqualTo(contentView_).priority(medium);
    });
    // The title starts after the image and the spacing: a 24 wide image with a spacing of 8 puts
    // it at 32. Remaking also drops the all-edges constraints of the title-only arrangement.
    titleLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.centerY().equalTo(contentView_);
        m.left().equalTo(imageView_->rightAnchor()).offset(imageTitleSpacing_);
        m.right().equalTo(contentView_);
        m.top().greaterThanOrEqualTo(contentView_);
        m.bottom().greaterThanOrEqualTo(contentView_);
    });
}

} // namespace tovix
