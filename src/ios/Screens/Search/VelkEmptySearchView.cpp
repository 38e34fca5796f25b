/*
 * Stacks a title, an explanation and a link button in a scroll view, and words the first two after
 * the search word. `create` has to be the way in, because the constructor only makes the parts
 * while `commonInit` joins them and the observer is registered last. `updateContents` is the one
 * place the texts are set: the set-up, `setSearchWord` and the text-size notification all end
 * there. `layoutSubviews` only fits the existing content to new bounds.
 */
#include "src/ios/Screens/Search/VelkEmptySearchView.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"
#include "src/ios/Screens/Search/VelkSearchStateViewSupport.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;
using FilterEmptyIds = AccessibilityIds::Search::EmptyWithFilter;

std::shared_ptr<VelkEmptySearchView> VelkEmptySearchView::create() {
    auto view = std::make_shared<VelkEmptySearchView>();
    // Subviews need the view's owner: the set-up runs once it has one.
    view->commonInit();
    view->registerContentSizeCatgoryChangeNotification();
    return view;
}

VelkEmptySearchView::VelkEmptySearchView()
    : ctaButton_(VelkLinkButton::create()), titleLabel_(plume::PlumeTextStyledLabel::create()),
      descLabel_(plume::PlumeTextStyledLabel::create()), scrollView_(ui::ScrollView::create()),
      stack_(ui::StackView::create()) {
}

void VelkEmptySearchView::commonInit() {
    addSubview(scrollView_);
    // Of the two bottom edges the view could keep, the one 20 points up holds.
    scrollView_->makeConstraints([](ui::ConstraintMaker& m) {
        m.top().equalToSuperview();
        m.left().equalToSuperview();
        m.right().equalToSuperview();
        m.bottom().equalToSuperview().offset(-20);
    });
    scrollView_->addSubview(stack_);
    // The edges tie the stack to the scrolled content and the width ties it to the scroll view, so
    // long text wraps and grows downwards instead of scrolling sideways.
    stack_->makeConstraints([&](ui::ConstraintMaker& m) {
        m.edges().equalToSuperview();
        m.width().equalTo(scrollView_);
    });
    stack_->setAxis(ui::LayoutAxis::vertical);
    stack_->setAlignment(ui::StackViewAlignment::center);
    stack_->setDistribution(ui::StackViewDistribution::equalCentering);
    stack_->setSpacing(24);

    // Zero lifts the line limit, so a long search word or a large text size wraps instead of being
    // cut off.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::center);
    titleLabel_->setAccessibilityTraits(ui::AccessibilityTraits::header());
    titleLabel_->setAccessibilityIdentifier(std::string(FilterEmptyIds::title));
    stack_->addArrangedSubview(titleLabel_);

    descLabel_->setNumberOfLines(0);
    descLabel_->setTextAlignment(ui::TextAlignment::center);
    descLabel_->setAccessibilityIdentifier(std::string(FilterEmptyIds::description));
    stack_->addArrangedSubview(descLabel_);

    ctaButton_->setPlumeTextStyleName(PlumeTextStyleName::button);
    configure(VelkLink::withTitle("", std::string("Clear search filters")), ctaButton_);
    underlineButtonTitle(*ctaButton_, 1, UIColor::tovixTovixPrimary(), 0);
    ctaButton_->setAccessibilityIdentifier(std::string(FilterEmptyIds::ctaButton));
    ctaButton_->titleLabel()->setTextAlignment(ui::TextAlignment::center);
    ctaButton_->titleLabel()->setNumberOfLines(0);
    // A screen reader still calls it a button: the trait is kept beside starts-media-session.
    ctaButton_->setAccessibilityTraits(ui::AccessibilityTraits::button() | ui::AccessibilityTraits::startsMediaSession());
    stack_->addArrangedSubview(ctaButton_);

    // The word is still empty here, so the view starts with the prompt to begin a search, not with
    // blank labels.
    updateContents();
}

void VelkEmptySearchView::setSearchWord(std::string word) {
    searchWord_ = std::move(word);
    updateContents();
}

void VelkEmptySearchView::updateContents() {
    // Only a word of no characters counts as empty. The word "tennis" gives the title "No results
    // found for 'tennis'", and a single space is quoted in the same way.
    const bool empty = searchWord_.empty();
    const std::string title =
        empty ? "Begin your search for  filtered content" : "No results found for '" + searchWord_ + "'";
    const std::string desc = empty ? "by entering shows, categories or keywords"
                                   : "Please make sure the words are spelled correctly or try different or more "
                                     "general keywords.";
    tovixText(*titleLabel_, {title, PlumeTextStyleName::headlineLarge, UIColor::tovixWhite()});
    tovixText(*descLabel_, {desc, PlumeTextStyleName::bodyCard, UIColor::tovixWhite()});
    // The fit and the centring come after both texts are set, so that they work on the new wording
    // and text size.
    searchviews::fitStack(*scrollView_, *stack_);
    searchviews::centreVertically(*scrollView_);
}

void VelkEmptySearchView::registerContentSizeCatgoryChangeNotification() {
    // The callback holds the view weakly, as a strong capture would let the stored observer keep
    // the view alive. A notification that comes after the view has gone does nothing.
    std::weak_ptr<VelkEmptySearchView> weak = std::static_pointer_cast<VelkEmptySearchView>(shared_from_this());
    contentSizeObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(ui::Environment::contentSizeCategoryDidChangeNotification), [weak](const auto&) {
            if (auto self = weak.lock())
                self->updateContents();
        });
}

void VelkEmptySearchView::layoutSubviews() {
    View::layoutSubviews();
    const auto size = bounds().size;
    // Leaves the same 20 points at the bottom as the constraint does. A height of 600 gives 580,
    // and a height of 10 gives 0 instead of a negative one.
    scrollView_->setFrame({0, 0, size.width, std::max(size.height - 20, 0.0)});
    searchviews::fitStack(*scrollView_, *stack_);
}

} // namespace tovix
