/*
 * Builds the search failure view as one vertical stack of title, explanation and retry button. The
 * constructor only makes the parts; create() then arranges them and registers for text-size
 * changes, since both steps need a shared owner. All texts are fixed, so one update method serves
 * the first fill and each later text-size change. The stack is placed twice, by constraints and by
 * the frames in layoutSubviews, and the two must agree.
 */
#include "src/ios/Screens/Search/VelkAlgoliaSearchErrorView.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Screens/Search/VelkSearchStateViewSupport.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;
using ErrorIds = AccessibilityIds::Search::Error;

// Use this rather than the constructor: a view made directly has no arranged subviews, no texts
// and no text-size observer.
std::shared_ptr<VelkAlgoliaSearchErrorView> VelkAlgoliaSearchErrorView::create() {
    auto view = std::make_shared<VelkAlgoliaSearchErrorView>();
    // Subviews need the view's owner: the set-up runs once it has one.
    view->commonInit();
    view->registerContentSizeCatgoryChangeNotification();
    return view;
}

VelkAlgoliaSearchErrorView::VelkAlgoliaSearchErrorView()
    : retryButton_(ui::Button::create(ui::ButtonType::custom)), titleLabel_(plume::PlumeTextStyledLabel::create()),
      descLabel_(plume::PlumeTextStyledLabel::create()), stack_(ui::StackView::create()) {
}

void VelkAlgoliaSearchErrorView::commonInit() {
    stack_->addArrangedSubview(titleLabel_);
    stack_->addArrangedSubview(descLabel_);
    stack_->addArrangedSubview(retryButton_);
    addSubview(stack_);
    stack_->setAxis(ui::LayoutAxis::vertical);
    stack_->setAlignment(ui::StackViewAlignment::center);
    stack_->setDistribution(ui::StackViewDistribution::equalCentering);
    stack_->setSpacing(24);
    stack_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.centerY().equalToSuperview();
    });

    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(ui::AccessibilityTraits::header());
    titleLabel_->setAccessibilityIdentifier(std::string(ErrorIds::title));

    descLabel_->setNumberOfLines(0);
    descLabel_->setTextAlignment(ui::TextAlignment::center);
    descLabel_->setAccessibilityIdentifier(std::string(ErrorIds::description));

    retryButton_->setBackgroundColor(UIColor::tovixTovixPrimary());
    retryButton_->layer()->setCornerRadius(4);
    retryButton_->makeConstraints([](ui::ConstraintMaker& m) {
        m.width().equalTo(180);
        m.height().equalTo(48);
    });
    // The same 180 by 48 is given as constraints and as the intrinsic size; change both together,
    // or the stack may be measured with a different button size than the constraints ask for.
    retryButton_->setIntrinsicContentSizeOverride(ui::Size{180, 48});
    retryButton_->setAccessibilityIdentifier(std::string(ErrorIds::button));
    // The first fill comes last, once the labels' line count and alignment are set.
    updateContents();
}

void VelkAlgoliaSearchErrorView::updateContents() {
    tovixText(*titleLabel_, {"Uh Oh!", PlumeTextStyleName::headlineXLarge, UIColor::tovixWhite()});
    tovixText(*descLabel_, {"Sorry, there is an error and we cannot update your search results.",
                            PlumeTextStyleName::body, UIColor::tovixWhite()});
    retryButton_->setAttributedTitle(searchviews::styledTitle("RETRY", PlumeTextStyleName::button, ui::Color::black()),
                                     ui::ControlState::normal());
}

void VelkAlgoliaSearchErrorView::registerContentSizeCatgoryChangeNotification() {
    // shared_from_this requires an existing shared owner, which is why this is not called from the
    // constructor.
    std::weak_ptr<VelkAlgoliaSearchErrorView> weak =
        std::static_pointer_cast<VelkAlgoliaSearchErrorView>(shared_from_this());
    contentSizeObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(ui::Environment::contentSizeCategoryDidChangeNotification), [weak](const auto&) {
            if (auto self = weak.lock())
                self->updateContents();
        });
}

void VelkAlgoliaSearchErrorView::layoutSubviews() {
    View::layoutSubviews();
    // The stack spans the view and sits in its vertical middle.
    const auto size = bounds().size;
    // The stack is measured at the view's full width, so wrapped lines count towards its height.
    // In a view 600 points high, a 200-point stack gets y = (600 - 200) / 2 = 200. A stack taller
    // than the view gets a negative y and extends equally past both edges.
    auto fitting = stack_->systemLayoutSizeFitting({size.width, 0});
    stack_->setFrame({0, (size.height - fitting.height) / 2, size.width, fitting.height});
}

} // namespace tovix
