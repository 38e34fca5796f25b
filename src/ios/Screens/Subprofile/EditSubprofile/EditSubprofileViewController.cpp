/*
 * Shows and validates the edit form of one sub-profile, writing accepted input straight into the
 * view model and leaving requests and navigation to its delegate. viewDidLoad builds the views
 * once for the kind of profile, refreshLayout resizes them on layout passes, and refreshContents
 * copies the view model into the controls and validates them. From then on typing and switches go
 * through the validate methods, which set both the pending values and the error states. DONE reads
 * those error states and calls the delegate when nothing relevant is invalid. Children get the
 * year and channel inputs, other profiles the name alone.
 */
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileViewController.hpp"

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Aggregation/DoneInputAccessoryView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;
using ChannelType = SubprofileChannelSelectView::ChannelType;
using LogoSizeType = SubprofileChannelSelectView::LogoSizeType;

namespace {
constexpr float priorityMedium = 500, priorityHigh = 750;

// The avatar button as the record's picture loader sees it.
class AvatarButtonTarget final : public AvatarImageButton {
public:
    explicit AvatarButtonTarget(std::shared_ptr<platform::ui::Button> button) : button_(std::move(button)) {}
    void setImage(const std::optional<platform::Url>& address) override {
        // The loader is handed the button and not this adapter, because refreshContents creates
        // the adapter on the stack for a single call.
        platform::imagecache::setImage(button_, address, platform::ui::ControlState::normal());
    }
    void setAccessibilityLabel(const std::string& label) override { button_->setAccessibilityLabel(label); }

private:
    std::shared_ptr<platform::ui::Button> button_;
};

platform::ui::Color deleteColor() {
    return plume::PlumePalette::Status(plume::PlumePalette::Status::errorDarkTheme).color();
}
} // namespace

std::shared_ptr<EditSubprofileViewController>
EditSubprofileViewController::create(std::shared_ptr<EditSubprofileViewModel> viewModel) {
    return std::make_shared<EditSubprofileViewController>(std::move(viewModel));
}

// Creating the screen from an archive ends the program, since there would be no view model to
// show. Use create.
std::shared_ptr<EditSubprofileViewController> EditSubprofileViewController::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

// userInteractableViews_ is built from the other members, so it must be declared after all the
// controls it lists. It names the text fields and switches inside the rows, not the rows
// themselves. A new control has to be added here too, or it stays active during a request.
EditSubprofileViewController::EditSubprofileViewController(std::shared_ptr<EditSubprofileViewModel> viewModel)
    : avatarButton_(platform::ui::Button::create()), inputFormStackView_(platform::ui::StackView::create()),
      nameInputView_(SubprofileInputFieldView::create("Your name")),
      yobInputView_(SubprofileInputFieldView::create("Year of birth")),
      tumboChannelView_(SubprofileChannelSelectView::create(ChannelType::tumbo)),
      zinnetChannelView_(SubprofileChannelSelectView::create(ChannelType::zinnet)),
      channelValidateErrorView_(SubprofileValidateErrorView::create()),
      viewingHistoryButton_(VelkPaddedButton::create()), doneButton_(VelkPaddedButton::create()),
      deleteProfileButton_(VelkPaddedButton::create()),
      viewPolicyButton_(initSubprofilePrivacyButton(supportTitle)),
      privacyHelpLabel_(plume::PlumeTextStyledLabel::create()), viewModel_(std::move(viewModel)),
      loadingIndicator_(
          platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorStyle::large)),
      userInteractableViews_{avatarButton_,
                             nameInputView_->textField(),
                             yobInputView_->textField(),
                             tumboChannelView_->toggleSwitch(),
                             zinnetChannelView_->toggleSwitch(),
                             viewingHistoryButton_,
                             doneButton_,
                             deleteProfileButton_,
                             viewPolicyButton_} {}

// Targets and delegates need a pointer of this exact class, which shared_from_this does not give.
// Like that call, it works only once a shared_ptr owns the screen.
std::shared_ptr<EditSubprofileViewController> EditSubprofileViewController::self() {
    return std::static_pointer_cast<EditSubprofileViewController>(shared_from_this());
}

// ---- the coordinator's calls

void EditSubprofileViewController::updateViewModel(std::shared_ptr<EditSubprofileViewModel> viewModel) {
    // Before the view is loaded the new model is just kept, and viewWillAppear fills the controls
    // from it later. Once loaded, the controls are overwritten at once.
    viewModel_ = std::move(viewModel);
    if (isViewLoaded()) {
        refreshContents();
    }
}

void EditSubprofileViewController::setLoadingIndicator(bool animated) {
    tovix::setLoadingIndicator(*loadingIndicator_, animated);
}

void EditSubprofileViewController::setUserInteractionEnabled(bool isEnabled) {
    // Acts on the listed controls and not on the whole view, so this call leaves scrolling and the
    // navigation bar alone.
    tovix::setUserInteractionEnabled(userInteractableViews_, isEnabled);
}

// ---- lifecycle

void EditSubprofileViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Both flags must be set before configureUI, which chooses rows, title and constraints by
    // them. They are not read again after a later updateViewModel, so a new model changes the
    // values shown but not which rows exist.
    isMainProfile_ = viewModel_->isMainProfile().value_or(false);
    isChild_ = viewModel_->isChild().value_or(false);
    configureUI();
    configureNavigationBackButton(shared_from_this());
}

void EditSubprofileViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Runs on each appearance, so a picture put into the record while another screen was on top
    // shows on return. Input that failed validation never reached the model and is replaced by the
    // model's value.
    refreshContents();
}

void EditSubprofileViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    emitScreenView(SubprofilesScreenAnalytics::Case::editSubprofile);
}

void EditSubprofileViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // The size class, orientation and measures can change with any layout pass, so the stored
    // constraints are updated here and not just once after loading.
    refreshLayout();
}

void EditSubprofileViewController::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>& controller) {
    // The screen does not handle its own dismissal but hands it to the delegate, whose coordinator
    // reports it to its parent.
    forwardDismissal(delegate, controller);
}

// ---- building

void EditSubprofileViewController::configureUI() {
    // The title; the keyboard's height becomes the scroll view's bottom inset.
    form_.install(
        view(), isChild_ ? childTitle : adultTitle, std::nullopt,
        {.keyboardDismissMode = platform::ui::KeyboardDismissMode::interactive, .keyboardInsets = true});
    const auto& content = form_.contentView();

    // Avatar, dimmed, with the pencil above it.
    content->addSubview(avatarButton_);
    // Keyed by their roles: the avatar button is the same button whichever picture it shows.
    avatarButton_->setElementKey("avatar");
    viewingHistoryButton_->setElementKey("viewing-history");
    doneButton_->setElementKey("done");
    deleteProfileButton_->setElementKey("delete-profile");
    viewPolicyButton_->setElementKey("tovix-support");
    auto titleView = std::static_pointer_cast<View>(form_.titleLabel());
    // Constraints saved in refreshed_ start with provisional numbers, and refreshLayout replaces
    // them. It uses them without a null check, so each must be assigned here, before the first
    // layout pass.
    avatarButton_->makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        refreshed_.avatarWidth = make.width().equalTo(80.0).constraint();
        refreshed_.avatarHeight = make.height().equalTo(80.0).constraint();
        refreshed_.avatarTop = make.top().equalTo(titleView->bottomAnchor()).constraint();
    });
    avatarButton_->setBackgroundColor(Color::gray());
    // Clipping makes the picture and the dimming layer follow the round corner that refreshLayout
    // sets; without it they would stay square.
    avatarButton_->setClipsToBounds(true);
    avatarButton_->imageView()->setContentMode(platform::ui::ContentMode::scaleAspectFill);
    // Keeps a photo in its natural colours when the user inverts the screen's colours.
    avatarButton_->imageView()->setAccessibilityIgnoresInvertColors(true);
    avatarButton_->setAccessibilityHint(std::string(avatarHint));
    auto dimmed = View::create({});
    dimmed->setBackgroundColor(UIColor::Subprofile::avatarDimmed());
    // The dimming layer and the pencil lie over the button, so they must refuse touches for a tap
    // to reach the button beneath.
    dimmed->setUserInteractionEnabled(false);
    avatarButton_->addSubview(dimmed);
    auto avatar = std::static_pointer_cast<View>(avatarButton_);
    dimmed->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(avatar); });
    auto pencil = platform::ui::ImageView::create(platform::ui::Image::named(editImageName));
    pencil->setUserInteractionEnabled(false);
    pencil->setTintColor(UIColor::tovixWhite());
    avatarButton_->addSubview(pencil);
    pencil->makeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(platform::ui::Size{24, 24});
        make.center().equalTo(avatar);
    });
    avatarButton_->addTarget(self(), "didTapAvatarButton", &EditSubprofileViewController::didTapAvatarButton,
                             platform::ui::ControlEvents::touchUpInside());

    // The form.
    content->addSubview(inputFormStackView_);
    inputFormStackView_->makeConstraints([&](ConstraintMaker& make) {
        refreshed_.formLeading = make.leading().equalTo(content).constraint();
        refreshed_.formTrailing = make.trailing().equalTo(content).constraint();
        // The 22 holds until the first refreshLayout, which chooses 32, 40 or 22.
        refreshed_.formTop = make.top().equalTo(avatar->bottomAnchor()).offset(22).constraint();
    });
    inputFormStackView_->setAxis(platform::ui::LayoutAxis::vertical);
    inputFormStackView_->setSpacing(40);
    // The rows are added now so that the stack view below which the history button hangs already
    // has its content.
    configureInputForm();

    // History.
    content->addSubview(viewingHistoryButton_);
    auto form = std::static_pointer_cast<View>(inputFormStackView_);
    viewingHistoryButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.top().equalTo(form->bottomAnchor()).offset(40);
    });
    viewingHistoryButton_->setImage(platform::ui::Image::named(historyImageName), 8, platform::ui::Size{24, 24});
    viewingHistoryButton_->setTitle(std::string(historyTitle), UIColor::tovixWhite70());
    viewingHistoryButton_->setTintColor(UIColor::tovixWhite70());
    viewingHistoryButton_->setContentCompressionResistancePriority(1000, false);
    viewingHistoryButton_->addTarget(self(), "didTapHistoryButton", &EditSubprofileViewController::didTapHistoryButton,
                                     platform::ui::ControlEvents::touchUpInside());

    // DONE.
    content->addSubview(doneButton_);
    auto history = std::static_pointer_cast<View>(viewingHistoryButton_);
    doneButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityHigh);
        make.centerX().equalTo(content);
        // An upper bound of 0 is a starting value only: the button gets room when refreshLayout
        // writes the layout's buttonWidth into this constraint.
        refreshed_.doneWidth = make.width().lessThanOrEqualTo(0.0).constraint();
        make.top().equalTo(history->bottomAnchor()).offset(40);
    });
    setSubprofileTheme(*doneButton_, SubprofileTheme::enabled, doneTitle);
    doneButton_->addTarget(self(), "didTapDoneButton", &EditSubprofileViewController::didTapDoneButton,
                           platform::ui::ControlEvents::touchUpInside());

    // Support link with its help line.
    content->addSubview(viewPolicyButton_);
    // The page is laid out from both ends. Avatar, form, history and DONE hang down from the
    // title, while this button is pinned to the content's bottom, with the help line and then the
    // delete button stacked above it. belowDoneConstraint_ joins the two chains.
    viewPolicyButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.bottom().equalTo(content);
    });
    viewPolicyButton_->addTarget(self(), "didTapPrivacyButton", &EditSubprofileViewController::didTapPrivacyButton,
                                 platform::ui::ControlEvents::touchUpInside());

    content->addSubview(privacyHelpLabel_);
    auto done = std::static_pointer_cast<View>(doneButton_);
    auto policy = std::static_pointer_cast<View>(viewPolicyButton_);
    privacyHelpLabel_->makeConstraints([&](ConstraintMaker& make) {
        refreshed_.helpLeading = make.leading().equalTo(content).constraint();
        refreshed_.helpTrailing = make.trailing().equalTo(content).constraint();
        make.bottom().equalTo(policy->topAnchor()).offset(-8);
        // The main profile has no visible delete button, so the help line itself must keep at
        // least 40 below DONE. Tying the hidden button instead would reserve its height and a
        // further 40 for nothing.
        if (isMainProfile_) {
            belowDoneConstraint_ = make.top().greaterThanOrEqualTo(done->bottomAnchor()).offset(40).constraint();
        }
    });
    privacyHelpLabel_->setNumberOfLines(0);
    privacyHelpLabel_->setTextAlignment(platform::ui::TextAlignment::center);
    privacyHelpLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::utility);
    privacyHelpLabel_->setTextColor(UIColor::tovixWhite70());
    privacyHelpLabel_->setText(std::string(helpText));

    // Delete, between DONE and the help line.
    content->addSubview(deleteProfileButton_);
    auto help = std::static_pointer_cast<View>(privacyHelpLabel_);
    // The button is placed for the main profile too, where it is merely hidden. It then has no tie
    // to DONE and may overlap it without being seen.
    deleteProfileButton_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.trailing().greaterThanOrEqualTo(content).priority(priorityMedium);
        make.centerX().equalTo(content);
        make.bottom().equalTo(help->topAnchor()).offset(-40);
        // The counterpart of the help line's case: exactly one of the two blocks sets
        // belowDoneConstraint_. The minimum of 40 lets the gap grow when the page is taller than
        // its content.
        if (!isMainProfile_) {
            belowDoneConstraint_ = make.top().greaterThanOrEqualTo(done->bottomAnchor()).offset(40).constraint();
        }
    });
    deleteProfileButton_->setImage(platform::ui::Image::named(trashImageName), 8, platform::ui::Size{24, 24});
    deleteProfileButton_->setTitle(std::string(deleteTitle), deleteColor());
    deleteProfileButton_->setTintColor(deleteColor());
    deleteProfileButton_->setContentCompressionResistancePriority(1000, false);
    deleteProfileButton_->setHidden(isMainProfile_);
    deleteProfileButton_->addTarget(self(), "didTapDeleteButton", &EditSubprofileViewController::didTapDeleteButton,
                                    platform::ui::ControlEvents::touchUpInside());

    // Added last so that the spinner is drawn above the form.
    content->addSubview(loadingIndicator_);
    loadingIndicator_->makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(content); });
}

// Fills the stack from top to bottom. For a profile that is not a child's it stops after the name,
// so the year and channel views exist but never enter the stack. Other methods may still write to
// them.
void EditSubprofileViewController::configureInputForm() {
    inputFormStackView_->addArrangedSubview(nameInputView_);
    const auto& name = nameInputView_->textField();
    // The fields by their roles: their labels gain validation messages.
    name->setElementKey("your-name");
    name->setAutocorrectionType(platform::ui::TextAutocorrectionType::no);
    name->setDelegate(self());
    name->addTarget(self(), "textFieldDidChange", &EditSubprofileViewController::textFieldDidChange,
                    platform::ui::ControlEvents::editingChanged());
    // Matches textFieldShouldReturn: for a child the key leads on to the year, otherwise it closes
    // the keyboard.
    name->setReturnKeyType(isChild_ ? platform::ui::ReturnKeyType::next : platform::ui::ReturnKeyType::default_);
    if (!isChild_) {
        return;
    }

    inputFormStackView_->addArrangedSubview(yobInputView_);
    const auto& year = yobInputView_->textField();
    year->setElementKey("year-of-birth");
    year->setAutocorrectionType(platform::ui::TextAutocorrectionType::no);
    year->setReturnKeyType(platform::ui::ReturnKeyType::done);
    year->setKeyboardType(platform::ui::KeyboardType::numberPad);
    year->setDelegate(self());
    year->addTarget(self(), "textFieldDidChange", &EditSubprofileViewController::textFieldDidChange,
                    platform::ui::ControlEvents::editingChanged());
    // The number pad has no return key, so this bar above it offers the way to close the keyboard.
    year->setInputAccessoryView(doneInputAccessoryView(TargetEvent::make(
        self(), "didTapInputAccessoryDoneButton", [](const std::shared_ptr<void>& target, const auto&) {
            // The target arrives as a void pointer, and this cast is correct only because self()
            // passed a pointer of this very class. Passing shared_from_this would hand over a base
            // pointer, whose address may differ.
            static_cast<EditSubprofileViewController*>(target.get())->didTapInputAccessoryDoneButton();
        })));

    auto channels = platform::ui::StackView::create();
    channels->setAxis(platform::ui::LayoutAxis::vertical);
    channels->setSpacing(24);
    auto separator = View::create({});
    separator->setBackgroundColor(Color::lightGray());
    separator->makeConstraints([&](ConstraintMaker& make) { make.height().equalTo(0.5); });
    channels->addArrangedSubview(tumboChannelView_);
    channels->addArrangedSubview(separator);
    channels->addArrangedSubview(zinnetChannelView_);
    channels->addArrangedSubview(channelValidateErrorView_);
    // The text is set once here and read back by validateChannelFilter as the message for
    // accessibility, so it must be in place before the first validation.
    channelValidateErrorView_->label()->setText(
        std::string(SubprofileValidateErrorMessage::invalidChannelFilterForEditing));
    // Hidden also means valid: didTapDoneButton reads this flag to decide whether the channel
    // choice blocks saving.
    channelValidateErrorView_->setHidden(true);
    inputFormStackView_->addArrangedSubview(channels);

    // Both switches share one handler, which tells them apart by comparing the sender with the
    // tumbo switch.
    for (const auto& row : {tumboChannelView_, zinnetChannelView_}) {
        row->toggleSwitch()->addTarget(self(), "didTapChannelFilterSwitch",
                                       &EditSubprofileViewController::didTapChannelFilterSwitch,
                                       platform::ui::ControlEvents::valueChanged());
    }
}

// Needs the constraints that configureUI stored. It changes constants and the corner radius but
// adds no constraint, so it can run on every layout pass without piling them up.
void EditSubprofileViewController::refreshLayout() {
    const auto layout = form_.refresh(traitCollection());
    refreshed_.avatarWidth->updateOffset(layout.avatarImageSize.width);
    refreshed_.avatarHeight->updateOffset(layout.avatarImageSize.height);
    refreshed_.avatarTop->updateOffset(layout.titleLabelBottomSpacing);
    // Half the width makes a circle as long as width and height are equal: a width of 80 gives a
    // radius of 40.
    avatarButton_->layer()->setCornerRadius(layout.avatarImageSize.width / 2);
    refreshed_.formLeading->updateOffset(layout.inputFieldInset);
    // The trailing edge is moved inwards by a negative offset: an inset of 20 puts the form 20
    // after the leading edge and 20 before the trailing one.
    refreshed_.formTrailing->updateOffset(-layout.inputFieldInset);
    const bool landscape = VelkDeviceAccessible{}.isLandscape();
    // The compact size class is tested first, so a compact screen gets 32 in landscape as well.
    // Otherwise landscape gives 40 and portrait 22.
    refreshed_.formTop->updateOffset(layout.isCompactSizeClass ? 32 : (landscape ? 40 : 22));
    refreshed_.doneWidth->updateOffset(layout.buttonWidth);
    refreshed_.helpLeading->updateOffset(layout.inputFieldInset);
    refreshed_.helpTrailing->updateOffset(-layout.inputFieldInset);
    // Compact widths take the small logos here (the create step does the opposite).
    const auto size = layout.isCompactSizeClass ? LogoSizeType::small : LogoSizeType::large;
    tumboChannelView_->updateLogoSize(size);
    zinnetChannelView_->updateLogoSize(size);
}

// ---- contents and validation

void EditSubprofileViewController::refreshContents() {
    AvatarButtonTarget target(avatarButton_);
    viewModel_->configureAvatarImage(target, avatarImageWidth);
    nameInputView_->textField()->setText(viewModel_->subprofileName().value_or(""));
    yobInputView_->textField()->setText(viewModel_->yob().value_or(""));
    // Set without animation, since this shows stored state and not a user's choice.
    tumboChannelView_->toggleSwitch()->setOn(viewModel_->tumboFilterIsOn(), false);
    zinnetChannelView_->toggleSwitch()->setOn(viewModel_->zinnetFilterIsOn(), false);
    // Must follow all the assignments above: validation reads the fields and writes back to the
    // model, so running it earlier would store the previous text as a pending change.
    validateUserInput();
}

// Checks all three parts whatever the profile. Without a child the year or channels may come out
// invalid, which has no effect because didTapDoneButton looks at them for a child only.
void EditSubprofileViewController::validateUserInput() {
    validateName();
    validateYOB();
    validateChannelFilter();
}

void EditSubprofileViewController::validateName() {
    // An invalid name yields no value and leaves the model as it was, possibly with an earlier
    // valid name still pending. That one is not sent, as DONE stops on the invalid state.
    auto name = nameInputView_->validateName(viewModel_->validator().name());
    if (!name)
        return;
    // The stored name is no change: writing it back would send an update on every DONE.
    if (*name == viewModel_->name()) {
        // With "Ann" stored, typing "Anna" makes "Anna" pending, and deleting the last letter
        // brings the text back to "Ann" and clears it again.
        viewModel_->setSubprofileName(std::nullopt);
    } else {
        viewModel_->setSubprofileName(*name);
    }
}

void EditSubprofileViewController::validateYOB() {
    // The validator turns the text into a number. A failure marks the field and returns before the
    // model is touched, so a half-typed year does not replace an earlier pending one.
    auto result = viewModel_->validator().yob().validate(yobInputView_->textField()->text());
    if (!result) {
        yobInputView_->setValidateState(SubprofileInputValidateState::invalid(SubprofileValidateErrorMessage::invalidYOB));
        return;
    }
    yobInputView_->setValidateState(SubprofileInputValidateState::valid());
    // Cleared first, the record answers its stored year; only another year is pending.
    const auto year = std::to_string(result.value());
    // The order matters. With 2015 stored and 2014 pending, retyping 2015 clears the pending year,
    // yob() answers 2015 and nothing is set. Comparing before clearing would find 2014 and make
    // 2015 a needless change.
    viewModel_->setYob(std::nullopt);
    if (viewModel_->yob() != year) {
        viewModel_->setYob(year);
    }
}

void EditSubprofileViewController::validateChannelFilter() {
    // Judges the filter held by the model, not the switches, so a switch's new value has to be
    // written to the model before this is called.
    const bool valid = viewModel_->validator().channel().validate(viewModel_->channelFilter());
    channelValidateErrorView_->setHidden(valid);
    const auto state = valid ? SubprofileInputValidateState::valid()
                             : SubprofileInputValidateState::invalid(
                                   channelValidateErrorView_->label()->text().value_or(""));
    // The rule concerns both channels together, so both rows receive the same state, including the
    // message when it is invalid.
    zinnetChannelView_->updateA11YWithValidateState(state);
    tumboChannelView_->updateA11YWithValidateState(state);
}

// ---- typing

EditSubprofileViewController::TextFiledType
EditSubprofileViewController::typeOf(const platform::ui::TextField& field) const {
    // Compares addresses, and whatever is not the name field counts as the year. A third field
    // with this delegate would be treated as a year until a case is added.
    return &field == nameInputView_->textField().get() ? TextFiledType::name : TextFiledType::yob;
}

bool EditSubprofileViewController::textFieldShouldChangeCharactersIn(platform::ui::TextField& field,
                                                                     platform::ui::TextRange range,
                                                                     const std::string& replacement) {
    // This is asked before the edit is applied: the field still has its old text, and the
    // validator judges it with the range and replacement. Returning false drops the keystroke.
    const TextRange r{range.location, range.length};
    if (typeOf(field) == TextFiledType::yob) {
        return viewModel_->validator().yob().validateInput(field.text(), r, replacement);
    }
    return viewModel_->validator().name().validateCharacterLimit(field.text(), r, replacement);
}

void EditSubprofileViewController::textFieldDidChange(platform::ui::Control& control) {
    auto* field = dynamic_cast<platform::ui::TextField*>(&control);
    if (!field) {
        return;
    }
    // Only the field being typed in is checked, so an error in the other field does not change
    // with this keystroke.
    if (typeOf(*field) == TextFiledType::name) {
        validateName();
    } else {
        validateYOB();
    }
}

void EditSubprofileViewController::textFieldDidBeginEditing(platform::ui::TextField& field) {
    const auto& input = typeOf(field) == TextFiledType::name ? nameInputView_ : yobInputView_;
    // An invalid field keeps its error look when it gains focus; the editing look would cover the
    // message before the user has corrected anything.
    if (!input->validateState().isInvalid()) {
        setEditingMode(field, SubprofileEditingMode::editing);
    }
}

void EditSubprofileViewController::textFieldDidEndEditing(platform::ui::TextField& field) {
    const auto& input = typeOf(field) == TextFiledType::name ? nameInputView_ : yobInputView_;
    // Here too the error look wins. Validation has already run on the last change, so the state is
    // current when editing ends.
    if (!input->validateState().isInvalid()) {
        setEditingMode(field, SubprofileEditingMode::idle);
    }
}

bool EditSubprofileViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    // The year field is in the form only for a child; for other profiles focus must not move to
    // it, so the keyboard closes.
    if (typeOf(field) == TextFiledType::name && viewModel_->isChild().value_or(false)) {
        yobInputView_->textField()->becomeFirstResponder();
    } else {
        field.resignFirstResponder();
    }
    return true;
}

void EditSubprofileViewController::didTapInputAccessoryDoneButton() {
    yobInputView_->textField()->resignFirstResponder();
}

// ---- taps

void EditSubprofileViewController::didTapDoneButton() {
    // Validates once more, so the states tested below match what the controls hold now. The checks
    // then run from top to bottom, and the first failure gets the attention and ends the method,
    // leaving the delegate uncalled.
    validateUserInput();
    const bool voiceOver = platform::ui::Environment::shared()->isVoiceOverRunning();
    // Brings the user to the faulty input. With VoiceOver running, scrolling alone would not move
    // the spoken focus, so a screenChanged notification names the element instead.
    auto focus = [&](const std::shared_ptr<View>& element, ScrollPosition position) {
        if (voiceOver) {
            platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                          element);
        } else {
            scrollTo(*form_.scrollView(), *element, position, 0);
        }
    };
    if (nameInputView_->validateState().isInvalid()) {
        focus(nameInputView_, ScrollPosition::top);
        return;
    }
    // Asks the model, not isChild_, so the answer follows a record swapped in by updateViewModel.
    if (viewModel_->isChild().value_or(false)) {
        if (yobInputView_->validateState().isInvalid()) {
            focus(yobInputView_, ScrollPosition::top);
            return;
        }
        // The two cases aim at different views. VoiceOver goes to the first channel row, which was
        // given the error state by validateChannelFilter, while scrolling goes to the message
        // under the rows and aligns it to the bottom.
        if (!channelValidateErrorView_->isHidden()) {
            if (voiceOver) {
                platform::ui::AccessibilityBus::shared().post(platform::ui::AccessibilityNotification::screenChanged,
                                                              tumboChannelView_);
            } else {
                scrollTo(*form_.scrollView(), *channelValidateErrorView_, ScrollPosition::bottom, 0);
            }
            return;
        }
    }
    if (auto d = delegate.lock()) {
        d->didFinishEditing();
    }
}

void EditSubprofileViewController::didTapDeleteButton() {
    using platform::ui::AlertAction;
    using platform::ui::AlertActionStyle;
    // The alert's callbacks hold the screen weakly; a strong pointer would keep it alive for as
    // long as the alert keeps its actions.
    auto weak = weakSelf();
    // The alert is reported as a screen of its own, so cancelling reports the edit screen again as
    // the one in view.
    auto cancel = AlertAction::create("Cancel", AlertActionStyle::cancel, [weak](AlertAction&) {
        if (auto screen = weak.lock()) {
            screen->emitScreenView(SubprofilesScreenAnalytics::Case::editSubprofile);
        }
    });
    auto remove = AlertAction::create("Delete", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto screen = weak.lock()) {
            if (auto d = screen->delegate.lock()) {
                // Only the request is passed on. The coordinator deletes the profile and leaves
                // the screen, so nothing is closed here.
                d->didRequestDeleteProfile();
            }
        }
    });
    // Uses name(), which validateName treats as the stored name, not the text in the field. After
    // typing "Anna" over a stored "Ann" the question still names "Ann". A missing name leaves its
    // place empty.
    const std::string message =
        "Are you sure you want to delete " + viewModel_->name().value_or("") + " profile from your account?";
    displayAlertMessage(std::string(deleteAlertTitle), message, self(), nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<AlertAction>>{cancel, remove}, [weak] {
                            if (auto screen = weak.lock()) {
                                screen->emitScreenView(SubprofilesScreenAnalytics::Case::deleteSubprofile);
                            }
                        });
}

void EditSubprofileViewController::didTapChannelFilterSwitch(platform::ui::Control& sender) {
    auto* toggle = dynamic_cast<platform::ui::Switch*>(&sender);
    if (!toggle) {
        return;
    }
    // A sender other than the tumbo switch counts as zinnet, which holds while configureInputForm
    // connects just these two.
    const auto type = toggle == tumboChannelView_->toggleSwitch().get() ? SwitchType::tumbo : SwitchType::zinnet;
    const bool isOn = toggle->isOn();
    if (type == SwitchType::tumbo) {
        // Unlike the name and year, the choice is stored before it is judged, so the model can
        // hold an invalid filter for a while. DONE refuses to go on until it is valid.
        viewModel_->setTumboFilter(isOn);
    } else {
        viewModel_->setZinnetFilter(isOn);
    }
    // Reported for each accepted switch event, even when the resulting choice is invalid.
    emitModuleEvent(analytics::Event::module::interact,
                    SubprofileChannelSelectView::selectionInteraction(
                        type == SwitchType::tumbo ? ChannelType::tumbo : ChannelType::zinnet, isOn));
    validateChannelFilter();
}

void EditSubprofileViewController::didTapAvatarButton() {
    // The delegate is held weakly, so a tap after the coordinator is gone is ignored. The busy
    // state comes from the coordinator, not from here.
    if (auto d = delegate.lock()) {
        d->didTapAvatarButton();
    }
}

void EditSubprofileViewController::didTapHistoryButton() {
    if (auto d = delegate.lock()) {
        d->didTapHistoryButton();
    }
}

void EditSubprofileViewController::didTapPrivacyButton() {
    if (auto d = delegate.lock()) {
        d->didTapPrivacyButton();
    }
}

// ---- analytics

void EditSubprofileViewController::emitScreenView(SubprofilesScreenAnalytics::Case screen) {
    // Without a userStateUpdater no screen view is sent at all. With one, the event is handed over
    // together with the updater, because it has to follow the user state update.
    if (userStateUpdater) {
        emitScreenViewEventAfterUpdatingUserState(
            screenEmitter_, std::make_shared<SubprofilesScreenAnalyticsGTM>(SubprofilesScreenAnalytics::screen(screen)),
            userStateUpdater);
    }
}

} // namespace tovix
