/*
 * Lays out a title over a clear button in a centred vertical stack and can also tell its own
 * height for a given width. The same class serves as the header on display and as an off-screen
 * copy that is only measured, so the height it computes has to agree with the constraints it sets.
 * A tap runs from the button through didTapButton to the delegate.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryHeaderView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;

std::shared_ptr<SubprofileViewingHistoryHeaderView> SubprofileViewingHistoryHeaderView::create() {
    // Construction and configuration are separate steps because configureUI needs
    // shared_from_this, which has no owner to find inside a constructor.
    auto view = std::make_shared<SubprofileViewingHistoryHeaderView>();
    view->configureUI();
    return view;
}

std::shared_ptr<SubprofileViewingHistoryHeaderView>
SubprofileViewingHistoryHeaderView::decode(const platform::ui::Coder&) {
    platform::fatal(initCoderNotImplemented);
}

SubprofileViewingHistoryHeaderView::SubprofileViewingHistoryHeaderView()
    : stackView_(platform::ui::StackView::create()), titleLabel_(plume::PlumeTextStyledLabel::create()),
      button_(VelkPaddedButton::create()) {}

void SubprofileViewingHistoryHeaderView::configureUI() {
    addSubview(stackView_);
    auto header = std::static_pointer_cast<platform::ui::View>(shared_from_this());
    stackView_->makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(header);
        // These insets and the stack spacing of 16 are repeated as plain numbers in
        // systemLayoutSizeFitting; change them in both places or the reserved height no longer
        // fits the content. The bottom offset is negative because it moves up from the header's
        // lower edge.
        make.top().equalTo(header).offset(40);
        make.bottom().equalTo(header).offset(-20);
    });
    stackView_->setAxis(platform::ui::LayoutAxis::vertical);
    stackView_->setAlignment(platform::ui::StackViewAlignment::center);
    stackView_->setSpacing(16);

    stackView_->addArrangedSubview(titleLabel_);
    styleSubprofileHeadline(*titleLabel_, title);

    stackView_->addArrangedSubview(button_);
    button_->addTarget(std::static_pointer_cast<SubprofileViewingHistoryHeaderView>(shared_from_this()),
                       "didTapButton", &SubprofileViewingHistoryHeaderView::didTapButton,
                       platform::ui::ControlEvents::touchUpInside());
    button_->setTitle(std::string(clearTitle), UIColor::tovixTovixPrimary());
    button_->setElementKey("clear-viewing-history");
}

platform::ui::Size SubprofileViewingHistoryHeaderView::systemLayoutSizeFitting(platform::ui::Size target,
                                                                              platform::ui::LayoutPriority,
                                                                              platform::ui::LayoutPriority) const {
    // A result from measure wins. Otherwise the height is added up from the parts: a title of 30
    // and a button of 44 give 40 + 30 + 16 + 44 + 20 = 150. The target's height and both
    // priorities play no part in that sum.
    if (auto measured = measure(target)) {
        return *measured;
    }
    const platform::ui::Size content{target.width, 0};
    const double title = titleLabel_->systemLayoutSizeFitting(content).height;
    const double button = button_->systemLayoutSizeFitting(content).height;
    return {target.width, 40 + title + 16 + button + 20};
}

void SubprofileViewingHistoryHeaderView::didTapButton() {
    if (auto d = delegate.lock()) {
        d->didTapClearButton();
    }
}

} // namespace tovix
