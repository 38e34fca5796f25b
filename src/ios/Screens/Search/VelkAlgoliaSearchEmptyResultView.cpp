/*
 * Builds the no-result view and keeps its texts, fonts and scroll content current. Creation has
 * two phases: the constructor makes the subviews, then create() arranges them and starts listening
 * for text-size changes. The title depends on the search word and has its own update path, which
 * also refits and recentres the content; the fixed texts share another. A text-size change runs
 * both, title first. Constraints state the placement, while layoutSubviews writes matching frames,
 * so the two must be changed together.
 */
#include "src/ios/Screens/Search/VelkAlgoliaSearchEmptyResultView.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Screens/Search/VelkSearchStateViewSupport.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;
using EmptyIds = AccessibilityIds::Search::Empty;

std::shared_ptr<VelkAlgoliaSearchEmptyResultView> VelkAlgoliaSearchEmptyResultView::create() {
    auto view = std::make_shared<VelkAlgoliaSearchEmptyResultView>();
    // Subviews need the view's owner: the set-up runs once it has one.
    view->commonInit();
    // Registration calls shared_from_this, so it too has to wait until make_shared has returned.
    view->registerContentSizeCatgoryChangeNotification();
    return view;
}

VelkAlgoliaSearchEmptyResultView::VelkAlgoliaSearchEmptyResultView()
    : ctaButton_(ui::Button::create(ui::ButtonType::custom)), titleLabel_(plume::PlumeTextStyledLabel::create()),
      descLabel_(plume::PlumeTextStyledLabel::create()), ctaHeaderLabel_(plume::PlumeTextStyledLabel::create()),
      scrollView_(ui::ScrollView::create()), stack_(ui::StackView::create()), ctaStack_(ui::StackView::create()) {
}

void VelkAlgoliaSearchEmptyResultView::commonInit() {
    addSubview(scrollView_);
    // The 20 points left free at the bottom appear again in layoutSubviews, which sets the frame
    // directly.
    scrollView_->makeConstraints([](ui::ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.top().equalToSuperview();
        m.bottom().equalToSuperview().offset(-20);
    });
    scrollView_->addSubview(stack_);
    for (auto* stack : {stack_.get(), ctaStack_.get()}) {
        stack->setAxis(ui::LayoutAxis::vertical);
        stack->setAlignment(ui::StackViewAlignment::center);
        stack->setDistribution(ui::StackViewDistribution::equalCentering);
    }
    stack_->setSpacing(24);
    ctaStack_->setSpacing(8);
    // Tying the stack's width to the scroll view's leaves nothing to scroll sideways; long texts
    // wrap and grow downwards instead.
    stack_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.edges().equalToSuperview();
        m.width().equalTo(scrollView_);
    });

    titleLabel_->setNumberOfLines(3);
    titleLabel_->setTextAlignment(ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(ui::AccessibilityTraits::header());
    titleLabel_->setAccessibilityIdentifier(std::string(EmptyIds::title));
    stack_->addArrangedSubview(titleLabel_);

    descLabel_->setNumberOfLines(0);
    descLabel_->setTextAlignment(ui::TextAlignment::center);
    descLabel_->setAccessibilityIdentifier(std::string(EmptyIds::description));
    stack_->addArrangedSubview(descLabel_);

    ctaHeaderLabel_->setNumberOfLines(0);
    ctaHeaderLabel_->setTextAlignment(ui::TextAlignment::center);
    ctaHeaderLabel_->setAccessibilityIdentifier(std::string(EmptyIds::ctaTitle));

    // A missing icon leaves the title alone.
    ctaButton_->setImage(plume::PlumeImageAsset::ArrowRight::_16().image(), ui::ControlState::normal());
    ctaButton_->setTintColor(UIColor::tovixTovixAccent());
    ctaButton_->setImageEdgeInsets({2, 10, 0, 0});
    ctaButton_->titleLabel()->setNumberOfLines(0);
    ctaButton_->setAccessibilityIdentifier(std::string(EmptyIds::ctaButton));

    // The header and button sit in an inner stack so that they stay 8 points apart, while the
    // outer stack puts 24 points between its blocks.
    ctaStack_->addArrangedSubview(ctaHeaderLabel_);
    ctaStack_->addArrangedSubview(ctaButton_);
    stack_->addArrangedSubview(ctaStack_);

    // Labels and button have no text until these two calls, which must therefore follow the set-up
    // of the stacks.
    updateTitle();
    updateContents();
}

void VelkAlgoliaSearchEmptyResultView::setSearchWord(std::string word) {
    searchWord_ = std::move(word);
    updateTitle();
}

void VelkAlgoliaSearchEmptyResultView::updateTitle() {
    tovixText(*titleLabel_,
              {"No results found for '" + searchWord_ + "'", PlumeTextStyleName::headlineLarge, UIColor::tovixWhite()});
    // The stack is fitted first because centring depends on how tall the content is with the new
    // title.
    searchviews::fitStack(*scrollView_, *stack_);
    searchviews::centreVertically(*scrollView_);
}

void VelkAlgoliaSearchEmptyResultView::updateContents() {
    ctaButton_->setAttributedTitle(
        searchviews::styledTitle("Try Velk Search", PlumeTextStyleName::utility, UIColor::tovixTovixAccent()),
        ui::ControlState::normal());
    tovixText(*descLabel_, {"Please make sure the words are spelled correctly or try different or more general keywords.",
                            PlumeTextStyleName::bodyCard, UIColor::tovixWhite()});
    tovixText(*ctaHeaderLabel_,
              {"Can\u2019t find what you are looking for?", PlumeTextStyleName::topic, UIColor::tovixWhite()});
}

void VelkAlgoliaSearchEmptyResultView::registerContentSizeCatgoryChangeNotification() {
    // The observer is stored in the view itself, so a strong capture here would let the view keep
    // itself alive.
    std::weak_ptr<VelkAlgoliaSearchEmptyResultView> weak =
        std::static_pointer_cast<VelkAlgoliaSearchEmptyResultView>(shared_from_this());
    contentSizeObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(ui::Environment::contentSizeCategoryDidChangeNotification), [weak](const auto&) {
            if (auto self = weak.lock()) {
                self->updateTitle();
                self->updateContents();
            }
        });
}

void VelkAlgoliaSearchEmptyResultView::layoutSubviews() {
    View::layoutSubviews();
    const auto size = bounds().size;
    // The height is clamped for views shorter than the bottom gap: 500 points give a scroll view
    // of 480, while 12 points give 0 rather than -8.
    scrollView_->setFrame({0, 0, size.width, std::max(size.height - 20, 0.0)});
    searchviews::fitStack(*scrollView_, *stack_);
}

} // namespace tovix
