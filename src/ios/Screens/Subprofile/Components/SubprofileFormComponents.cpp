/*
 * Supplies the pieces that sub-profile forms are assembled from: an input field with its error
 * line, button and headline styling, a scrolling frame and a consent footer. In the field, a
 * validation result goes through setValidateState, which brings the border, the error line and the
 * spoken label into line with it. The frame and the footer work in two phases: install adds the
 * views and keeps handles to some constraints, then refresh moves those constraints to the numbers
 * of a SubprofileLayout. refresh dereferences the handles, so install has to come first.
 */
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;

// Printing an invalid state dereferences its message, so that case must carry one;
// setValidateState relies on the same rule.
std::ostream& operator<<(std::ostream& os, const SubprofileInputValidateState& state) {
    switch (state.kind()) {
    case SubprofileInputValidateState::Case::invalid:
        return os << "invalid(" << *state.message() << ")";
    case SubprofileInputValidateState::Case::notValidated:
        return os << "notValidated";
    case SubprofileInputValidateState::Case::valid:
        return os << "valid";
    }
    return os;
}

Color subprofileBackgroundColor() {
    return plume::colorWithNetHex(0x1E2124);
}

Color borderColor(SubprofileEditingMode mode) {
    switch (mode) {
    case SubprofileEditingMode::idle:
        return Color::white();
    case SubprofileEditingMode::editing:
        return UIColor::tovixTovixPrimary();
    case SubprofileEditingMode::error:
        return plume::colorWithNetHex(0xFF6868);
    }
    // Reached only by a value outside the enum, which then gets the idle colour.
    return Color::white();
}

// Puts a new 16-point wide left view into the field on each call, which insets the text from the
// border. In editing mode an 8-point bar fills the left half of it and leaves 8 points of gap
// before the text. As the whole view is replaced, leaving editing mode needs no step to remove the
// bar.
void setEditingMode(platform::ui::TextField& textField, SubprofileEditingMode mode) {
    textField.layer()->setBorderWidth(1);
    textField.layer()->setBorderColor(borderColor(mode));
    auto left = View::create({0, 0, 16, 48});
    if (mode == SubprofileEditingMode::editing) {
        auto bar = View::create({0, 0, 8, 48});
        bar->setBackgroundColor(borderColor(mode));
        left->addSubview(bar);
    }
    textField.setLeftView(left);
}

// ---- error line

std::shared_ptr<SubprofileValidateErrorView> SubprofileValidateErrorView::create() {
    auto view = std::make_shared<SubprofileValidateErrorView>();
    view->build();
    return view;
}

std::shared_ptr<SubprofileValidateErrorView> SubprofileValidateErrorView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileValidateErrorView::SubprofileValidateErrorView()
    : View(platform::ui::Rect{}), label_(plume::PlumeTextStyledLabel::create()),
      iconImageView_(platform::ui::ImageView::create(plume::PlumeImageAsset::ErrorFilled::vector().image())) {}

// The label is pinned to the top and bottom of the view, so the message decides the height and a
// longer one makes the line grow. The minimum of 24 equals the icon's height, so a short message
// still leaves room for the icon.
void SubprofileValidateErrorView::build() {
    auto self = shared_from_this();
    addSubview(label_);
    label_->makeConstraints([&](ConstraintMaker& make) {
        make.top().trailing().bottom().equalTo(self);
        make.height().greaterThanOrEqualTo(24.0);
    });
    label_->setNumberOfLines(0);
    label_->setPlumeTextStyleName(plume::PlumeTextStyleName::utility);
    label_->setTextColor(Color::white());

    addSubview(iconImageView_);
    auto label = std::static_pointer_cast<View>(label_);
    iconImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(platform::ui::Size{24, 24});
        make.leading().equalTo(self);
        make.top().equalTo(label->topAnchor());
        make.trailing().equalTo(label->leadingAnchor()).offset(8);
    });
    // The same red that borderColor gives for the error mode; change the two together.
    iconImageView_->setTintColor(plume::colorWithNetHex(0xFF6868));
}

// ---- input field

std::shared_ptr<SubprofileInputFieldView> SubprofileInputFieldView::create(const std::string& title) {
    auto view = std::make_shared<SubprofileInputFieldView>(title);
    view->build(title);
    return view;
}

std::shared_ptr<SubprofileInputFieldView> SubprofileInputFieldView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

// The title is ignored here and set by build, which create calls with the same string.
SubprofileInputFieldView::SubprofileInputFieldView(const std::string&)
    : View(platform::ui::Rect{}), titleLabel_(plume::PlumeTextStyledLabel::create()),
      textField_(platform::ui::TextField::create()), errorView_(SubprofileValidateErrorView::create()) {}

void SubprofileInputFieldView::build(const std::string& title) {
    auto self = shared_from_this();
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](ConstraintMaker& make) { make.leading().trailing().top().equalTo(self); });
    // The title is spoken as part of the text field's own label, put together in refreshA11Y, so
    // the visible title is kept out of accessibility to avoid reading it twice.
    titleLabel_->setIsAccessibilityElement(false);
    titleLabel_->setText(title);
    titleLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyBold);
    titleLabel_->setTextColor(Color::white());

    auto stack = platform::ui::StackView::create();
    addSubview(stack);
    auto titleView = std::static_pointer_cast<View>(titleLabel_);
    stack->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(self);
        make.top().equalTo(titleView->bottomAnchor()).offset(8);
        make.bottom().equalTo(self);
    });
    stack->setAxis(platform::ui::LayoutAxis::vertical);
    stack->setSpacing(10);

    stack->addArrangedSubview(textField_);
    textField_->makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(textFieldHeight); });
    // Without this mode the left view from setEditingMode would not show, and both the text inset
    // and the editing bar would be missing.
    textField_->setLeftViewMode(platform::ui::TextFieldViewMode::always);
    textField_->setTextColor(Color::white());
    textField_->setBorderStyle(platform::ui::TextBorderStyle::line);
    // The field's text keeps the default text size whatever the viewer's setting.
    if (auto font = plume::PlumeFontUtilProtocol{}.font(platform::ui::ContentSizeCategory::large,
                                                        plume::PlumeTextStyleName::bodyBold, std::nullopt)) {
        textField_->setFont(*font);
    }
    setEditingMode(*textField_, SubprofileEditingMode::idle);

    stack->addArrangedSubview(errorView_);
    // A stack view leaves hidden arranged subviews out of its layout, so the field takes no room
    // for the error line, nor the 10-point gap above it, until there is an error to show.
    errorView_->setHidden(true);
    refreshA11Y();
}

// The one place where the validation state changes. A state equal to the current one returns early
// and leaves the border as it is, so a change of focus alone isn't reflected by calling this again
// with the same state.
void SubprofileInputFieldView::setValidateState(SubprofileInputValidateState state) {
    if (state == validateState_) {
        return;
    }
    // The argument is moved from here, so the code below reads validateState_ and not state.
    validateState_ = std::move(state);
    switch (validateState_.kind()) {
    case SubprofileInputValidateState::Case::valid:
        // Clearing an error must not make a focused field look idle, so the field's focus picks
        // the border: the editing colour with its bar while typing, the idle colour otherwise.
        setEditingMode(*textField_, textField_->isFirstResponder() ? SubprofileEditingMode::editing
                                                                   : SubprofileEditingMode::idle);
        break;
    case SubprofileInputValidateState::Case::notValidated:
        // The border stays as it was; the error line and the spoken label are still refreshed
        // below.
        break;
    case SubprofileInputValidateState::Case::invalid:
        setEditingMode(*textField_, SubprofileEditingMode::error);
        errorView_->label()->setText(*validateState_.message());
        break;
    }
    errorView_->setHidden(validateState_.shouldHideError());
    // Runs after validateState_ is set, because the spoken label takes its message from there.
    refreshA11Y();
}

// Checks the field's text and returns the accepted name, or nullopt after showing the error.
// Whatever the reason for a failure, the message is invalidName, and the typed text stays in place
// to be corrected.
std::optional<std::string>
SubprofileInputFieldView::validateName(const SubprofileNameValidatorProtocol& validator) {
    auto result = validator.validate(textField_->text());
    if (!result) {
        setValidateState(SubprofileInputValidateState::invalid(SubprofileValidateErrorMessage::invalidName));
        return std::nullopt;
    }
    setValidateState(SubprofileInputValidateState::valid());
    // The validator's result may differ from what was typed, so it is written back and the field
    // shows exactly the name that the caller receives.
    textField_->setText(result.value());
    return result.value();
}

// Builds the label anew from the title and the current message, so an old error is not left in it.
// A title "Name" with a message "Too long" gives "Name, Too long"; with no title the separator is
// dropped and the message stands alone.
void SubprofileInputFieldView::refreshA11Y() {
    std::string label;
    if (auto title = titleLabel_->text()) {
        label = *title;
    }
    if (auto message = validateState_.message()) {
        label += (label.empty() ? "" : ", ") + *message;
    }
    textField_->setAccessibilityLabel(label);
}

// ---- buttons

void setSubprofileTheme(VelkPaddedButton& button, SubprofileTheme theme, const std::string& title) {
    const bool enabled = theme == SubprofileTheme::enabled;
    button.setTitle(title, enabled ? Color::black() : Color::white().withAlphaComponent(0.6));
    button.setEnabled(enabled);
    button.setBackgroundColor(enabled ? plume::colorWithNetHex(0x2EBDBA) : Color::white().withAlphaComponent(0.05));
    button.layer()->setCornerRadius(4);
}

void configureNavigationBackButton(const std::shared_ptr<platform::ui::ViewController>& controller) {
    auto item = platform::ui::BarButtonItem::withImage(plume::PlumeImageAsset::ChevronLeft::_24().image(),
                                                       platform::ui::BarButtonItemStyle::plain);
    // The controller owns its navigation item, which holds this button and its action. A strong
    // capture would close that loop and keep the controller alive, so the action takes a weak
    // pointer and does nothing once the controller is gone.
    std::weak_ptr<platform::ui::ViewController> weak = controller;
    item->setAction(controller, "didTapNavigationBackButton", [weak](platform::ui::BarButtonItem&) {
        if (auto c = weak.lock()) {
            didTapNavigationBackButton(*c);
        }
    });
    item->setAccessibilityLabel("back");
    controller->navigationItem().setLeftBarButtonItem(item, false);
}

// Does nothing when the controller is not inside a navigation controller, for example when it is
// presented on its own.
void didTapNavigationBackButton(platform::ui::ViewController& controller) {
    if (auto navigation = controller.navigationController()) {
        navigation->popViewController(true);
    }
}

void setLoadingIndicator(platform::ui::ActivityIndicatorView& indicator, bool animated) {
    if (animated) {
        indicator.startAnimating();
    } else {
        indicator.stopAnimating();
    }
}

void styleSubprofileHeadline(plume::PlumeTextStyledLabel& label, const std::string& text) {
    label.setNumberOfLines(0);
    label.setTextAlignment(platform::ui::TextAlignment::center);
    // The header trait lets VoiceOver users reach the headline when they move from heading to
    // heading.
    label.setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
    label.setPlumeTextStyleName(plume::PlumeTextStyleName::headlineLarge);
    label.setTextColor(Color::white());
    label.setText(text);
}

void setUserInteractionEnabled(const std::vector<std::shared_ptr<View>>& views, bool isEnabled) {
    for (const auto& view : views)
        view->setUserInteractionEnabled(isEnabled);
}

// ---- the form's frame

SubprofileFormScaffold::SubprofileFormScaffold()
    : scrollView_(std::make_shared<platform::ui::ScrollView>()), contentView_(View::create({})),
      titleLabel_(plume::PlumeTextStyledLabel::create()) {}

// Meant to run once per scaffold, since a second run would add further constraints and keyboard
// observers. The offsets set here are starting values where a handle is kept, and refresh replaces
// them. A description that is present but empty still gets its label; only nullopt leaves it out.
void SubprofileFormScaffold::install(const std::shared_ptr<View>& root, const std::string& title,
                                     const std::optional<std::string>& description,
                                     SubprofileFormOptions options) {
    root->setBackgroundColor(subprofileBackgroundColor());

    root->addSubview(scrollView_);
    auto safeArea = root->safeAreaLayoutGuide();
    scrollView_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(root);
        make.top().equalTo(safeArea->topAnchor());
        scrollBottom_ = make.bottom().equalTo(safeArea->bottomAnchor()).constraint();
    });
    // Content scrolled past the scroll view's edges stays visible in the area outside the safe
    // area instead of being cut off there.
    scrollView_->setClipsToBounds(false);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setKeyboardDismissMode(options.keyboardDismissMode);

    scrollView_->addSubview(contentView_);
    auto scroll = std::static_pointer_cast<View>(scrollView_);
    contentView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(scroll);
        contentLeading_ = make.leading().equalTo(scroll).constraint();
        contentTrailing_ = make.trailing().equalTo(scroll).constraint();
        // Centring, together with equal insets on the two sides, fixes the content's width: in a
        // scroll view 800 wide with an inset of 100, the content is 600 wide and has no reason to
        // scroll sideways.
        make.centerX().equalTo(scroll);
        // Taller content scrolls; shorter content fills the screen.
        make.height().equalTo(scroll).priority(250);
    });

    const auto& content = contentView_;
    content->addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](ConstraintMaker& make) {
        titleLeading_ = make.leading().equalTo(content).constraint();
        titleTrailing_ = make.trailing().equalTo(content).constraint();
        make.top().equalTo(content).offset(40);
    });
    // No text style is set here, because refresh takes it from the layout.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setText(title);

    if (description) {
        descriptionLabel_ = plume::PlumeTextStyledLabel::create();
        content->addSubview(descriptionLabel_);
        auto titleView = std::static_pointer_cast<View>(titleLabel_);
        descriptionLabel_->makeConstraints([&](ConstraintMaker& make) {
            make.leading().trailing().equalTo(content);
            // The handle exists only when there is a description, so refresh checks
            // descriptionLabel_ before using it.
            descriptionTop_ = make.top().equalTo(titleView->bottomAnchor()).offset(28).constraint();
        });
        descriptionLabel_->setNumberOfLines(0);
        descriptionLabel_->setTextAlignment(platform::ui::TextAlignment::center);
        descriptionLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
        descriptionLabel_->setTextColor(Color::white());
        descriptionLabel_->setText(*description);
    }
    if (options.keyboardInsets) {
        observeKeyboard();
    }
}

// Gives the last view of the heading, for a form to place its first field under. Ask after
// install, because until then the description label doesn't exist and the title is returned even
// for a form that will have one.
std::shared_ptr<View> SubprofileFormScaffold::headingBottom() const {
    return descriptionLabel_ ? std::static_pointer_cast<View>(descriptionLabel_)
                             : std::static_pointer_cast<View>(titleLabel_);
}

// Works out the layout from the traits and the scroll view's current width, so it should run once
// that view has its frame and again whenever the frame or the traits change. The layout is
// returned so that the caller can apply the same numbers to its own views.
SubprofileLayout SubprofileFormScaffold::refresh(const platform::ui::TraitCollection& traits) {
    SubprofileLayout layout(traits, scrollView_->frame().size.width);
    // Bottom and trailing offsets are negated because positive values point down and towards the
    // trailing side. A content inset of 20 becomes +20 at the leading edge and -20 at the trailing
    // edge, which moves both inwards.
    scrollBottom_->updateOffset(-layout.contentBottomInset);
    contentLeading_->updateOffset(layout.contentInset);
    contentTrailing_->updateOffset(-layout.contentInset);
    titleLabel_->setPlumeTextStyleName(layout.titleTextStyle);
    if (descriptionLabel_) {
        descriptionTop_->updateOffset(layout.titleLabelBottomSpacing);
    } else {
        // With no description below it, the title takes the input fields' inset; with one, it
        // keeps the full content width.
        titleLeading_->updateOffset(layout.inputFieldInset);
        titleTrailing_->updateOffset(-layout.inputFieldInset);
    }
    return layout;
}

void SubprofileFormScaffold::observeKeyboard() {
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    // The notification centre holds the closures, so they capture the scroll view weakly and don't
    // extend its life.
    std::weak_ptr<platform::ui::ScrollView> weak = scrollView_;
    auto setBottomInset = [weak](double bottom) {
        if (auto scroll = weak.lock()) {
            // All four insets are written, so a top or side inset set elsewhere is reset to zero.
            // The value replaces the last one and is not added to it, so repeated show
            // notifications, such as for a keyboard that changes height, give the right result.
            const platform::ui::EdgeInsets insets{0, 0, bottom, 0};
            scroll->setContentInset(insets);
            scroll->setScrollIndicatorInsets(insets);
        }
    };
    keyboardObservers_.push_back(center->addObserver(
        std::string(platform::ui::Keyboard::willShowNotification),
        [setBottomInset](const platform::notifications::Notification& n) {
            // If the notification has no end frame, or holds another type under that key, the
            // rectangle stays empty and the inset becomes 0. With a frame 336 high, the bottom
            // inset is 336 and the last field can be scrolled clear of the keyboard.
            platform::ui::Rect frame{};
            if (const auto* value =
                    n.userInfo.find(std::string(platform::ui::Keyboard::frameEndUserInfoKey))) {
                if (const auto* rect = value->asPtr<platform::ui::Rect>()) {
                    frame = *rect;
                }
            }
            setBottomInset(frame.size.height);
        }));
    keyboardObservers_.push_back(center->addObserver(
        std::string(platform::ui::Keyboard::willHideNotification),
        [setBottomInset](const platform::notifications::Notification&) { setBottomInset(0); }));
}

// ---- the create steps' foot

SubprofileConsentFooter::SubprofileConsentFooter()
    : privacyLabel_(subprofilePrivacyLabel()), viewPolicyButton_(initSubprofilePrivacyButton("View Policy")),
      nextButton_(VelkPaddedButton::create()) {}

// Stacks the notice, the policy button and the next button below the view passed as above, which
// must share an ancestor with content for the constraints to be valid. Runs once, before the first
// refresh.
void SubprofileConsentFooter::install(const std::shared_ptr<View>& content,
                                      const std::shared_ptr<View>& above, const std::string& callToAction) {
    constexpr float priorityMedium = 500, priorityHigh = 750;
    content->addSubview(privacyLabel_);
    privacyLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(content);
        // The gap is a minimum, while the next button is pinned to the content's bottom. On a tall
        // screen the spare height therefore collects here and the footer sits at the bottom; with
        // a long form the gap shrinks to 40 and the content grows and scrolls.
        make.top().greaterThanOrEqualTo(above->bottomAnchor()).offset(40);
    });

    content->addSubview(viewPolicyButton_);
    auto privacy = std::static_pointer_cast<View>(privacyLabel_);
    viewPolicyButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.top().equalTo(privacy->bottomAnchor()).offset(8);
    });

    content->addSubview(nextButton_);
    auto policy = std::static_pointer_cast<View>(viewPolicyButton_);
    nextButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.centerX().equalTo(content);
        // Zero is a placeholder that leaves the button no width until refresh supplies the real
        // limit.
        nextWidth_ = make.width().lessThanOrEqualTo(0.0).constraint();
        make.bottom().equalTo(content);
        nextTop_ = make.top().equalTo(policy->bottomAnchor()).offset(8).constraint();
        make.height().greaterThanOrEqualTo(48.0);
    });
    setSubprofileTheme(*nextButton_, SubprofileTheme::enabled, callToAction);
    viewPolicyButton_->setElementKey("view-policy");
    nextButton_->setElementKey("next");
}

// Takes the same layout type that SubprofileFormScaffold::refresh returns, so a screen can refresh
// the frame first and pass the result on, which keeps the footer and the frame on the same
// numbers.
void SubprofileConsentFooter::refresh(const SubprofileLayout& layout) {
    nextWidth_->updateOffset(layout.buttonWidth);
    nextTop_->updateOffset(layout.ctaButtonSpacing);
}

} // namespace tovix
