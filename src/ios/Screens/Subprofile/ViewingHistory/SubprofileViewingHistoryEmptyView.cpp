/*
 * Puts a headline, a centred message and a button into one vertical stack that fills the view.
 * create makes the object and then runs configureUI, which connects the button to didTapButton,
 * and that passes the tap to the delegate. configureUI sets no gaps between the three parts; they
 * come from updateSpacing, which the owner calls again whenever its metrics change.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryEmptyView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;

std::shared_ptr<SubprofileViewingHistoryEmptyView> SubprofileViewingHistoryEmptyView::create(platform::ui::Rect frame) {
    // configureUI calls shared_from_this, which works only once a shared_ptr owns the object, so
    // it cannot run from the constructor.
    auto view = std::make_shared<SubprofileViewingHistoryEmptyView>(frame);
    view->configureUI();
    return view;
}

std::shared_ptr<SubprofileViewingHistoryEmptyView>
SubprofileViewingHistoryEmptyView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileViewingHistoryEmptyView::SubprofileViewingHistoryEmptyView(platform::ui::Rect frame)
    : View(frame), stackView_(platform::ui::StackView::create()), titleLabel_(plume::PlumeTextStyledLabel::create()),
      descriptionLabel_(plume::PlumeTextStyledLabel::create()), button_(VelkPaddedButton::create()) {}

void SubprofileViewingHistoryEmptyView::configureUI() {
    addSubview(stackView_);
    auto self = std::static_pointer_cast<SubprofileViewingHistoryEmptyView>(shared_from_this());
    auto view = std::static_pointer_cast<platform::ui::View>(self);
    stackView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(view); });
    stackView_->setContentHuggingPriority(1000, false);
    stackView_->setAxis(platform::ui::LayoutAxis::vertical);

    stackView_->addArrangedSubview(titleLabel_);
    styleSubprofileHeadline(*titleLabel_, title);

    stackView_->addArrangedSubview(descriptionLabel_);
    // Zero lifts the line limit, so the message wraps at large text sizes instead of being cut
    // off.
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setTextAlignment(platform::ui::TextAlignment::center);
    descriptionLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::bodyCard);
    descriptionLabel_->setTextColor(platform::ui::Color::white());
    descriptionLabel_->setText(std::string(descriptionText));

    stackView_->addArrangedSubview(button_);
    button_->addTarget(self, "didTapButton", &SubprofileViewingHistoryEmptyView::didTapButton,
                       platform::ui::ControlEvents::touchUpInside());
    setSubprofileTheme(*button_, SubprofileTheme::enabled, buttonTitle);
    button_->setElementKey("back-to-edit-profile");
}

void SubprofileViewingHistoryEmptyView::updateSpacing(double titleBottomSpacing, double contentSpacing) {
    // Custom spacing applies after the named view: with 40 and 80, the title stands 40 above the
    // message and the message 80 above the button. Nothing here changes the space above the title.
    stackView_->setCustomSpacing(titleBottomSpacing, titleLabel_);
    stackView_->setCustomSpacing(contentSpacing, descriptionLabel_);
    forceRefresh(*titleLabel_);
    forceRefresh(*descriptionLabel_);
}

void SubprofileViewingHistoryEmptyView::didTapButton() {
    if (auto d = delegate.lock()) {
        d->didTapEmptyViewCTAButton();
    }
}

} // namespace tovix
