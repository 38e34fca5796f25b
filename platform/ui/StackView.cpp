/*
 * Places a list of views one after another along an axis by setting their frames. The setters and
 * list edits only record state and call setNeedsLayout(); layoutSubviews() does the arithmetic
 * later, in one pass: measure the visible views, work out gaps and free length, let the
 * distribution adjust lengths or gaps, then walk the list with a cursor. arranged_ holds the order
 * and customSpacing_ the per-view gaps, keyed by address, so code that takes a view off the list
 * must clear both.
 */
#include "platform/ui/StackView.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {

double along(Size s, LayoutAxis axis) {
    return axis == LayoutAxis::horizontal ? s.width : s.height;
}
double across(Size s, LayoutAxis axis) {
    return axis == LayoutAxis::horizontal ? s.height : s.width;
}

} // namespace

std::shared_ptr<StackView> StackView::create(std::vector<std::shared_ptr<View>> arranged) {
    auto stack = std::make_shared<StackView>();
    for (auto& view : arranged)
        stack->addArrangedSubview(view);
    return stack;
}

StackView::StackView(Rect frame) : View(frame) {}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) {
    requireMainThread(kindName(), "addArrangedSubview");
    // A view already in the list is taken out before it is put back, so its end index is one
    // lower. With three views, adding the first again passes index 2, the end of the remaining
    // two.
    insertArrangedSubview(view, arranged_.size() -
                                    (std::find(arranged_.begin(), arranged_.end(), view) != arranged_.end()));
}

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
    requireMainThread(kindName(), "insertArrangedSubview");
    if (!view)
        return;
    auto existing = std::find(arranged_.begin(), arranged_.end(), view);
    // The index is checked against the list without the view itself, which is the list it will be
    // inserted into.
    std::size_t count = arranged_.size() - (existing != arranged_.end());
    if (index > count)
        fatal("StackView.insertArrangedSubview: index " + std::to_string(index) + " beyond the " +
              std::to_string(count) + " arranged subviews");
    if (existing != arranged_.end())
        arranged_.erase(existing);
    // A view that is already a subview keeps its place in the subview order; only its arranged
    // position changes. Its custom spacing also survives the move.
    if (view->superview().get() != this)
        addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    setNeedsLayout();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
    requireMainThread(kindName(), "removeArrangedSubview");
    auto it = std::find(arranged_.begin(), arranged_.end(), view);
    if (it == arranged_.end())
        return;
    arranged_.erase(it);
    // The key is a raw address, so a leftover entry could give its spacing to a later view
    // allocated at the same place.
    customSpacing_.erase(view.get());
    setNeedsLayout();
}

void StackView::willRemoveSubview(const std::shared_ptr<View>& subview) {
    View::willRemoveSubview(subview);
    // Finds nothing for a plain subview, or for one already taken off by removeArrangedSubview(),
    // which leaves the view in the hierarchy.
    auto it = std::find(arranged_.begin(), arranged_.end(), subview);
    if (it != arranged_.end()) {
        arranged_.erase(it);
        customSpacing_.erase(subview.get());
        setNeedsLayout();
    }
}

void StackView::subviewDidChangeHidden(View& subview) {
    View::subviewDidChangeHidden(subview);
    for (const auto& v : arranged_)
        if (v.get() == &subview)
            setNeedsLayout();
}

void StackView::setAxis(LayoutAxis axis) {
    requireMainThread(kindName(), "setAxis");
    axis_ = axis;
    setNeedsLayout();
}

void StackView::setDistribution(StackViewDistribution distribution) {
    requireMainThread(kindName(), "setDistribution");
    distribution_ = distribution;
    setNeedsLayout();
}

void StackView::setAlignment(StackViewAlignment alignment) {
    requireMainThread(kindName(), "setAlignment");
    alignment_ = alignment;
    setNeedsLayout();
}

void StackView::setSpacing(double spacing) {
    requireMainThread(kindName(), "setSpacing");
    spacing_ = spacing;
    setNeedsLayout();
}

void StackView::setCustomSpacing(double spacing, const std::shared_ptr<View>& after) {
    requireMainThread(kindName(), "setCustomSpacing");
    if (after)
        customSpacing_[after.get()] = spacing;
    setNeedsLayout();
}

double StackView::customSpacing(const std::shared_ptr<View>& after) const {
    auto it = customSpacing_.find(after.get());
    // The fallback is read at each call, so a later setSpacing() reaches the views that have no
    // entry of their own.
    return it == customSpacing_.end() ? spacing_ : it->second;
}

void StackView::setLayoutMarginsRelativeArrangement(bool value) {
    requireMainThread(kindName(), "setLayoutMarginsRelativeArrangement");
    marginsRelative_ = value;
    setNeedsLayout();
}

void StackView::layoutSubviews() {
    View::layoutSubviews();
    Rect area = marginsRelative_ ? layoutMarginsFrame() : bounds();
    const bool horizontal = axis_ == LayoutAxis::horizontal;
    const double length = along(area.size, axis_), breadth = across(area.size, axis_);

    std::vector<std::shared_ptr<View>> shown;
    for (const auto& v : arranged_)
        if (!v->isHidden())
            shown.push_back(v);

    // Natural sizes: the fitting size where the view has one, else its frame.
    auto natural = [&](const View& v) {
        // A negative fitting width or height means there is none; each dimension falls back to the
        // frame by itself.
        Size fit = v.systemLayoutSizeFitting(Size{0, 0});
        Size frame = v.frame().size;
        return Size{fit.width >= 0 ? fit.width : frame.width, fit.height >= 0 ? fit.height : frame.height};
    };
    std::vector<Size> sizes;
    for (const auto& v : shown)
        sizes.push_back(natural(*v));

    std::vector<double> gaps; // after each shown view but the last
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. The last
    // visible view gets no gap, even if it has a custom spacing.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        gaps.push_back(customSpacing(shown[i]));
    const double gapTotal = std::accumulate(gaps.begin(), gaps.end(), 0.0);

    std::vector<double> lengths;
    for (const auto& s : sizes)
        lengths.push_back(along(s, axis_));
    const double naturalTotal = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    // For example, length 300, natural lengths 50, 70 and 80 and two gaps of 10 leave 300 - 20 -
    // 200 = 80 free. The value is negative when the views do not fit.
    const double free = length - gapTotal - naturalTotal;
    const std::size_t n = shown.size();

    switch (distribution_) {
    case StackViewDistribution::fillEqually:
        for (auto& l : lengths)
            l = n ? std::max(0.0, (length - gapTotal) / n) : 0;
        break;
    case StackViewDistribution::fillProportionally:
        // With the numbers above, 280 is shared as 70, 98 and 112. If the natural lengths add up
        // to zero there is no ratio to keep, and the views get equal shares.
        for (auto& l : lengths)
            l = naturalTotal > 0 ? std::max(0.0, (length - gapTotal) * l / naturalTotal)
                                 : std::max(0.0, (length - gapTotal) / n);
        break;
    case StackViewDistribution::equalSpacing:
    case StackViewDistribution::equalCentering:
        // The lengths stay natural and the gaps take the free length: 80 over two gaps turns 10
        // into 50. When the views do not fit, nothing shrinks and they run past the end; a single
        // view stays at the start.
        if (n > 1 && free > 0)
            for (auto& g : gaps)
                g += free / (n - 1);
        break;
    case StackViewDistribution::fill:
        if (n && free != 0) {
            // The view that gives way: the lowest hugging priority when growing, the lowest
            // compression resistance when shrinking; the last of equals.
            std::size_t pick = 0;
            for (std::size_t i = 0; i < n; ++i) {
                float p = free > 0 ? shown[i]->contentHuggingPriority(!horizontal)
                                   : shown[i]->contentCompressionResistancePriority(!horizontal);
                float best = free > 0 ? shown[pick]->contentHuggingPriority(!horizontal)
                                      : shown[pick]->contentCompressionResistancePriority(!horizontal);
                if (p <= best)
                    pick = i;
            }
            // One view absorbs the whole difference. If it is 50 long and 80 must go, it stops at
            // 0 and the remaining 30 overflows, as no other view gives way.
            lengths[pick] = std::max(0.0, lengths[pick] + free);
        }
        break;
    }

    double cursor = horizontal ? area.origin.x : area.origin.y;
    std::size_t shownIndex = 0;
    // Walks hidden views too, so that they get a frame, but shownIndex advances only on visible
    // ones because sizes, lengths and gaps have no entries for the hidden.
    for (const auto& v : arranged_) {
        const bool hidden = v->isHidden();
        double l = hidden ? 0 : lengths[shownIndex];
        double naturalBreadth = hidden ? across(v->frame().size, axis_) : across(sizes[shownIndex], axis_);
        double b = naturalBreadth, offset = 0;
        switch (alignment_) {
        case StackViewAlignment::fill:
            b = breadth;
            break;
        case StackViewAlignment::leading:
        case StackViewAlignment::top:
        case StackViewAlignment::firstBaseline:
            break;
        case StackViewAlignment::center:
            // A breadth of 100 and a view of 40 give an offset of 30. A view broader than the area
            // gets a negative offset and sticks out equally on both sides.
            offset = (breadth - b) / 2;
            break;
        case StackViewAlignment::trailing:
        case StackViewAlignment::bottom:
        case StackViewAlignment::lastBaseline:
            offset = breadth - b;
            break;
        }
        double crossOrigin = (horizontal ? area.origin.y : area.origin.x) + offset;
        v->setFrame(horizontal ? Rect{cursor, crossOrigin, l, b} : Rect{crossOrigin, cursor, b, l});
        if (!hidden) {
            cursor += l;
            // gaps is one shorter than the visible views, so the last of them adds none.
            if (shownIndex < gaps.size())
                cursor += gaps[shownIndex];
            ++shownIndex;
        }
    }
}

} // namespace platform::ui
