/*
 * Lays out a horizontally scrolling row of buttons inside a collection view cell. updateButtons
 * swaps the whole set, states the row as constraints and asks for layout; layoutSubviews then
 * computes matching frames and the content size from `buttons_`. The two must agree on order and
 * spacing.
 */
#include "src/ios/Screens/Search/VelkAlgoliaSearchCategoryCell.hpp"

#include <algorithm>

#include "platform/ui/ConstraintMaker.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr double kButtonSpacing = 10;
}

VelkAlgoliaSearchCategoryCell::VelkAlgoliaSearchCategoryCell() : scrollView_(ui::ScrollView::create()) {
    contentView()->addSubview(scrollView_);
    scrollView_->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalTo(contentView()); });
    scrollView_->setAlwaysBounceHorizontal(true);
    scrollView_->setClipsToBounds(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
}

const std::string& VelkAlgoliaSearchCategoryCell::reuseIdentifier() {
    static const std::string id = "VelkAlgoliaSearchCategoryCell_Id";
    return id;
}

void VelkAlgoliaSearchCategoryCell::updateButtons(std::vector<std::shared_ptr<VelkPaddedButton>> buttons) {
    // The old buttons leave the scroll view before the list is overwritten, while they can still
    // be reached.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_ = std::move(buttons);
    std::shared_ptr<VelkPaddedButton> previous;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const auto& button = buttons_[i];
        scrollView_->addSubview(button);
        // The last button also pins the right edge, closing the chain; a lone button is both first
        // and last and gets both edges.
        const bool last = i + 1 == buttons_.size();
        button->makeConstraints([&](ui::ConstraintMaker& m) {
            if (previous)
                m.left().equalTo(previous->rightAnchor()).offset(kButtonSpacing);
            else
                m.left().equalTo(scrollView_);
            if (last)
                m.right().equalTo(scrollView_);
            m.top().equalTo(scrollView_);
            m.bottom().equalTo(scrollView_);
        });
        previous = button;
    }
    setNeedsLayout();
}

void VelkAlgoliaSearchCategoryCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    // No solver: the row's frames follow its constraints here, each button at its own width.
    const double height = contentView()->bounds().size.height;
    double x = 0;
    for (const auto& button : buttons_) {
        auto size = button->systemLayoutSizeFitting({0, height});
        // At least 1 point wide: fitted widths 40 and 0 give x positions 0 and 50 and a content
        // width of 51.
        const double width = std::max(size.width, 1.0);
        button->setFrame({x, 0, width, height});
        x += width + kButtonSpacing;
    }
    // Drops the gap added after the last button; an empty row gives 0 instead of -10.
    const double contentWidth = buttons_.empty() ? 0 : x - kButtonSpacing;
    scrollView_->setContentSize({contentWidth, height});
}

} // namespace tovix
