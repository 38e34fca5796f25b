#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::View;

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
    return Color::white();
}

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

SubprofileInputFieldView::SubprofileInputFieldView(const std::string&)
    : View(platform::ui::Rect{}), titleLabel_(plume::PlumeTextStyledLabel::create()),
      textField_(platform::ui::TextField::create()), errorView_(SubprofileValidateErrorView::create()) {}

void SubprofileInputFieldView::build(const std::string& title) {
    auto self = shared_from_this();
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](ConstraintMaker& make) { make.leading().trailing().top().equalTo(self); });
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
    errorView_->setHidden(true);
    refreshA11Y();
}

void SubprofileInputFieldView::setValidateState(SubprofileInputValidateState state) {
    if (state == validateState_) {
        return;
    }
    validateState_ = std::move(state);
    switch (validateState_.kind()) {
    case SubprofileInputValidateState::Case::valid:
        setEditingMode(*textField_, textField_->isFirstResponder() ? SubprofileEditingMode::editing
                                                                   : SubprofileEditingMode::idle);
        break;
    case SubprofileInputValidateState::Case::notValidated:
        break;
    case SubprofileInputValidateState::Case::invalid:
        setEditingMode(*textField_, SubprofileEditingMode::error);
        errorView_->label()->setText(*validateState_.message());
        break;
    }
    errorView_->setHidden(validateState_.shouldHideError());
    refreshA11Y();
}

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
    std::weak_ptr<platform::ui::ViewController> weak = controller;
    item->setAction(controller, "didTapNavigationBackButton", [weak](platform::ui::BarButtonItem&) {
        if (auto c = weak.lock()) {
            didTapNavigationBackButton(*c);
        }
    });
    item->setAccessibilityLabel("back");
    controller->navigationItem().setLeftBarButtonItem(item, false);
}

void didTapNavigationBackButton(platform::ui::ViewController& controller) {
    if (auto navigation = controller.navigationController()) {
        navigation->popViewController(true);
    }
}

SubprofileFormScrollConstraints installSubprofileFormScroll(const std::shared_ptr<View>& root,
                                                            const std::shared_ptr<platform::ui::ScrollView>& scrollView,
                                                            const std::shared_ptr<View>& contentView,
                                                            platform::ui::KeyboardDismissMode keyboardDismissMode) {
    SubprofileFormScrollConstraints constraints;
    root->addSubview(scrollView);
    auto safeArea = root->safeAreaLayoutGuide();
    scrollView->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(root);
        make.top().equalTo(safeArea->topAnchor());
        constraints.scrollBottom = make.bottom().equalTo(safeArea->bottomAnchor()).constraint();
    });
    scrollView->setClipsToBounds(false);
    scrollView->setAlwaysBounceVertical(true);
    scrollView->setKeyboardDismissMode(keyboardDismissMode);

    scrollView->addSubview(contentView);
    auto scroll = std::static_pointer_cast<View>(scrollView);
    contentView->makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(scroll);
        constraints.contentLeading = make.leading().equalTo(scroll).constraint();
        constraints.contentTrailing = make.trailing().equalTo(scroll).constraint();
        make.centerX().equalTo(scroll);
        // Taller content scrolls; shorter content fills the screen.
        make.height().equalTo(scroll).priority(250);
    });
    return constraints;
}

SubprofileFormHeadingConstraints installSubprofileFormHeading(
    const std::shared_ptr<View>& contentView, const std::shared_ptr<plume::PlumeTextStyledLabel>& title,
    const std::string& titleText, const std::shared_ptr<plume::PlumeTextStyledLabel>& description,
    const std::string& descriptionText) {
    SubprofileFormHeadingConstraints constraints;
    contentView->addSubview(title);
    title->makeConstraints([&](ConstraintMaker& make) {
        constraints.titleLeading = make.leading().equalTo(contentView).constraint();
        constraints.titleTrailing = make.trailing().equalTo(contentView).constraint();
        make.top().equalTo(contentView).offset(40);
    });
    title->setNumberOfLines(0);
    title->setTextAlignment(platform::ui::TextAlignment::center);
    title->setAccessibilityTraits(platform::ui::AccessibilityTraits::header());
    title->setTextColor(platform::ui::Color::white());
    title->setText(titleText);
    if (!description)
        return constraints;

    contentView->addSubview(description);
    auto titleView = std::static_pointer_cast<View>(title);
    description->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(contentView);
        constraints.descriptionTop = make.top().equalTo(titleView->bottomAnchor()).offset(28).constraint();
    });
    description->setNumberOfLines(0);
    description->setTextAlignment(platform::ui::TextAlignment::center);
    description->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    description->setTextColor(platform::ui::Color::white());
    description->setText(descriptionText);
    return constraints;
}

} // namespace tovix
