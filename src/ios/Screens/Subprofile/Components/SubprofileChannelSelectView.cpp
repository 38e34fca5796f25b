/*
 * Builds two form rows in code, one for choosing a channel and one for the child-profile question,
 * both ending in a switch. The create functions construct the row and then run build, which lays
 * out the subviews and needs the row to be owned by a shared_ptr already. The switch holds the
 * on/off state, and the accessibility overrides read it when asked, so the row keeps no copy that
 * could fall out of step. The channel row also needs updateLogoSize after build, because its logo
 * starts at zero size.
 */
#include "src/ios/Screens/Subprofile/Components/SubprofileChannelSelectView.hpp"

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using platform::ui::View;

namespace {
// Content hugging priorities. The channel row's labels get the low one and the switches and logo
// the required one, so spare width goes to the text and the controls keep their natural size.
constexpr float priorityLow = 250, priorityRequired = 1000;
// The same "1" and "0" a UIKit switch reports as its accessibility value, so VoiceOver, given the
// switch's traits as well, can speak the row as on or off.
const char* a11yValue(bool on) {
    return on ? "1" : "0";
}
} // namespace

// The name is shown in the row, spoken in its accessibility label and turned into the switch's
// element key by build, so changing it here changes all three.
std::string SubprofileChannelSelectView::asName(ChannelType type) {
    return type == ChannelType::zinnet ? "Zinnet" : "Tumbo";
}

std::string SubprofileChannelSelectView::asDescription(ChannelType type) {
    return type == ChannelType::zinnet ? "Shows to entertain school aged children"
                                       : "Shows for preschool children to explore";
}

std::shared_ptr<platform::ui::Image> SubprofileChannelSelectView::logoImage(ChannelType type) {
    return platform::ui::Image::named(type == ChannelType::zinnet ? "subprofile_zinnet_logo"
                                                                  : "subprofile_tumbo_logo");
}

platform::ui::Color SubprofileChannelSelectView::logoTintColor(ChannelType type) {
    return type == ChannelType::zinnet ? plume::colorWithNetHex(0xE6F300) : UIColor::fromHexString("FA4A47", 1);
}

// Holder and icon are both squares, and updateLogoSize relies on it: it passes the width alone to
// a constraint that covers both dimensions.
platform::ui::Size SubprofileChannelSelectView::containerSize(LogoSizeType type) {
    return type == LogoSizeType::small ? platform::ui::Size{55, 55} : platform::ui::Size{80, 80};
}

platform::ui::Size SubprofileChannelSelectView::iconSize(LogoSizeType type) {
    return type == LogoSizeType::small ? platform::ui::Size{41, 41} : platform::ui::Size{60, 60};
}

// The test is for tumbo here but for zinnet in the channel helpers above. A further ChannelType
// would get Tumbo's name and logo with Zinnet's id, so it needs a branch of its own in each of
// them.
std::string SubprofileChannelSelectView::channelId(ChannelType type) {
    return type == ChannelType::tumbo ? "velk4kids" : "velk3";
}

// isOn is the state after the change: switching Tumbo on reports "add" with the id "velk4kids",
// switching it off reports "remove" with the same id. The consent is read from the shared manager
// on each call, so the context carries its value at that moment.
analytics::ModuleEventContext SubprofileChannelSelectView::selectionInteraction(ChannelType type, bool isOn) {
    const auto id = channelId(type);
    analytics::ModuleEventContext::InteractArguments a{
        .interactedElement = analytics::InteractedElement::contentSelection(
            analytics::ContentSourceType::predefined(analytics::ContentSource::tovix), "channel", id,
            isOn ? "add" : "remove"),
        .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::subprofile),
        .contentId = "channels",
        .userConsent = SubprofilesManager::shared()->userConsent(),
        .screenType = "subprofile",
        .campaignName = "subprofile",
        .humanReadableTitle = id,
    };
    return analytics::ModuleEventContext::interact(std::move(a));
}

std::shared_ptr<SubprofileChannelSelectView> SubprofileChannelSelectView::create(ChannelType channelType) {
    auto view = std::make_shared<SubprofileChannelSelectView>(channelType);
    // build calls shared_from_this, which needs a shared_ptr owner, so it can't run from the
    // constructor.
    view->build();
    return view;
}

std::shared_ptr<SubprofileChannelSelectView> SubprofileChannelSelectView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileChannelSelectView::SubprofileChannelSelectView(ChannelType channelType)
    : View(platform::ui::Rect{}), channelType_(channelType), logoContainer_(View::create({})),
      logoImageView_(platform::ui::ImageView::create()), nameLabel_(plume::PlumeTextStyledLabel::create()),
      descriptionLabel_(plume::PlumeTextStyledLabel::create()), toggleSwitch_(platform::ui::Switch::create()) {}

void SubprofileChannelSelectView::build() {
    auto self = shared_from_this();
    auto labels = platform::ui::StackView::create();
    labels->setAxis(platform::ui::LayoutAxis::vertical);
    labels->setAlignment(platform::ui::StackViewAlignment::leading);
    labels->addArrangedSubview(nameLabel_);
    labels->addArrangedSubview(descriptionLabel_);

    auto row = platform::ui::StackView::create();
    row->setAxis(platform::ui::LayoutAxis::horizontal);
    row->setAlignment(platform::ui::StackViewAlignment::center);
    row->setSpacing(10);
    row->addArrangedSubview(logoContainer_);
    row->addArrangedSubview(labels);
    row->addArrangedSubview(toggleSwitch_);
    addSubview(row);
    row->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });

    nameLabel_->setNumberOfLines(0);
    nameLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::headlineXSmall);
    nameLabel_->setTextColor(platform::ui::Color::white());
    nameLabel_->setText(asName(channelType_));
    nameLabel_->setContentHuggingPriority(priorityLow, false);

    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    descriptionLabel_->setTextColor(platform::ui::Color::white());
    descriptionLabel_->setText(asDescription(channelType_));
    descriptionLabel_->setContentHuggingPriority(priorityLow, false);

    toggleSwitch_->setOnTintColor(UIColor::tovixTovixAccent());
    toggleSwitch_->setContentHuggingPriority(priorityRequired, false);
    // The switch by its channel: the row's label gains a validation message.
    toggleSwitch_->setElementKey(keys::word(asName(channelType_)));

    logoContainer_->addSubview(logoImageView_);
    auto container = logoContainer_;
    logoImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(container);
        // The handle is kept so that updateLogoSize can resize the icon. Zero is a starting value.
        iconSizeConstraint_ = make.size().equalTo(platform::ui::Size{0, 0}).constraint();
    });
    logoImageView_->setImage(logoImage(channelType_));
    logoImageView_->setTintColor(logoTintColor(channelType_));
    logoImageView_->setContentHuggingPriority(priorityRequired, false);

    // Sets the first spoken label, so the row can be read out before any validation has run.
    updateA11YWithValidateState(SubprofileInputValidateState::valid());
}

// The first call creates the holder's size constraint and later calls update it, so repeated
// layout changes don't pile up constraints. build must have run before, as iconSizeConstraint_ is
// dereferenced without a check.
void SubprofileChannelSelectView::updateLogoSize(LogoSizeType logoSizeType) {
    const auto holder = containerSize(logoSizeType);
    const auto icon = iconSize(logoSizeType);
    if (!containerSizeConstraint_) {
        logoContainer_->makeConstraints([&](ConstraintMaker& make) {
            containerSizeConstraint_ = make.size().equalTo(holder).constraint();
        });
    } else {
        containerSizeConstraint_->updateOffset(holder.width);
    }
    iconSizeConstraint_->updateOffset(icon.width);
    holderSize_ = holder;
    logoSize_ = icon;
    // The frames are set directly as well, so the new geometry can be read straight after the
    // call, before a layout pass. The icon is centred in its holder: small gives (55 - 41) / 2 = 7
    // on both axes, large gives (80 - 60) / 2 = 10.
    logoContainer_->setFrame({logoContainer_->frame().origin, holder});
    logoImageView_->setFrame({{(holder.width - icon.width) / 2, (holder.height - icon.height) / 2}, icon});
}

// Rebuilds the label from the name and description each time instead of appending to the old one,
// so messages don't accumulate and a state without a message drops the previous one.
void SubprofileChannelSelectView::updateA11YWithValidateState(const SubprofileInputValidateState& validateState) {
    setIsAccessibilityElement(true);
    std::string label = asName(channelType_) + ", " + asDescription(channelType_);
    if (auto message = validateState.message()) {
        label += ", " + *message;
    }
    setAccessibilityLabel(label);
    // The children are hidden from accessibility because the row speaks for them; otherwise the
    // name, description and switch would be read a second time.
    nameLabel_->setIsAccessibilityElement(false);
    descriptionLabel_->setIsAccessibilityElement(false);
    toggleSwitch_->setIsAccessibilityElement(false);
}

std::optional<std::string> SubprofileChannelSelectView::accessibilityValue() const {
    return a11yValue(toggleSwitch_->isOn());
}

platform::ui::AccessibilityTraits SubprofileChannelSelectView::accessibilityTraits() const {
    return toggleSwitch_->accessibilityTraits();
}

bool SubprofileChannelSelectView::accessibilityActivate() {
    toggleSwitch_->setOn(!toggleSwitch_->isOn(), true);
    // In UIKit, setting a switch from code doesn't raise value-changed, so it is sent by hand. It
    // comes after setOn, so that observers read the new state.
    toggleSwitch_->sendActions(platform::ui::ControlEvents::valueChanged());
    // True tells the system that the activation was handled here.
    return true;
}

// ---- child toggle row

std::shared_ptr<SubprofileChildProfileToggleView> SubprofileChildProfileToggleView::create(platform::ui::Rect frame) {
    auto view = std::make_shared<SubprofileChildProfileToggleView>(frame);
    view->build();
    return view;
}

std::shared_ptr<SubprofileChildProfileToggleView>
SubprofileChildProfileToggleView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileChildProfileToggleView::SubprofileChildProfileToggleView(platform::ui::Rect frame)
    : View(frame), label_(plume::PlumeTextStyledLabel::create()), toggleSwitch_(platform::ui::Switch::create()) {}

void SubprofileChildProfileToggleView::build() {
    auto self = shared_from_this();
    auto stack = platform::ui::StackView::create();
    stack->setAxis(platform::ui::LayoutAxis::horizontal);
    stack->setSpacing(16);
    stack->setAlignment(platform::ui::StackViewAlignment::center);
    addSubview(stack);
    stack->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });

    label_->setNumberOfLines(0);
    label_->setText(std::string(title));
    label_->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    label_->setTextColor(UIColor::fromHexString("BDBDBD", 1));
    stack->addArrangedSubview(label_);

    toggleSwitch_->setOnTintColor(UIColor::tovixTovixAccent());
    toggleSwitch_->setContentHuggingPriority(priorityRequired, false);
    toggleSwitch_->setElementKey("is-this-a-child-profile");
    stack->addArrangedSubview(toggleSwitch_);

    setIsAccessibilityElement(true);
    label_->setIsAccessibilityElement(false);
    toggleSwitch_->setIsAccessibilityElement(false);
}

// Taken from the label itself, so the spoken text follows whatever the row shows.
std::optional<std::string> SubprofileChildProfileToggleView::accessibilityLabel() const {
    return label_->text();
}

std::optional<std::string> SubprofileChildProfileToggleView::accessibilityValue() const {
    return a11yValue(toggleSwitch_->isOn());
}

// Borrowed from the switch, so this plain view is announced as the control it stands in for.
platform::ui::AccessibilityTraits SubprofileChildProfileToggleView::accessibilityTraits() const {
    return toggleSwitch_->accessibilityTraits();
}

bool SubprofileChildProfileToggleView::accessibilityActivate() {
    toggleSwitch_->setOn(!toggleSwitch_->isOn(), true);
    return true;
}

} // namespace tovix
