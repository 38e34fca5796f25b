/*
 * Finds the view under a point and keeps a few small records on views as attached values. A record
 * is written and read back under the address of its own key, and one that is absent or yields no
 * value of the asked kind reads as a default, so no setter need run first. The setters, the flash
 * counter and the hit test demand the main thread.
 */
#include "platform/ui/ViewRecords.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {

// Only the addresses of these serve as keys, so their equal values do not clash; sharing one key
// would make the records overwrite each other.
constexpr char kIndicatorStyle = 0;
constexpr char kFlashes = 0;
constexpr char kRasterizationScale = 0;

std::int64_t intValue(const View& view, const void* key, std::int64_t fallback) {
    auto found = view.attachedValues().find(key);
    auto value = found ? found->asInt() : std::nullopt;
    return value ? *value : fallback;
}

} // namespace

std::shared_ptr<View> hitTest(const std::shared_ptr<View>& view, Point point) {
    requireMainThread("View", "hitTest");
    if (!view || !view->isUserInteractionEnabled() || view->isHidden() || view->alpha() <= 0.01 ||
        !view->bounds().contains(point))
        return nullptr;
    const auto& subviews = view->subviews();
    // A subview reaching past this view's bounds gets no hit out there, as the bounds check has
    // already returned.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hit = hitTest(*it, view->convert(point, *it)))
            return hit;
    return view;
}

ScrollIndicatorStyle indicatorStyle(const ScrollView& scrollView) {
    return static_cast<ScrollIndicatorStyle>(intValue(scrollView, &kIndicatorStyle, 0));
}

void setIndicatorStyle(ScrollView& scrollView, ScrollIndicatorStyle style) {
    requireMainThread(scrollView.kindName(), "setIndicatorStyle");
    scrollView.attachedValues().set(&kIndicatorStyle, AnyValue(static_cast<std::int64_t>(style)));
}

void flashScrollIndicators(ScrollView& scrollView) {
    requireMainThread(scrollView.kindName(), "flashScrollIndicators");
    // An unset count reads as 0, so two calls store 1, then 2.
    scrollView.attachedValues().set(&kFlashes, AnyValue(intValue(scrollView, &kFlashes, 0) + 1));
}

int scrollIndicatorFlashCount(const ScrollView& scrollView) {
    return static_cast<int>(intValue(scrollView, &kFlashes, 0));
}

double rasterizationScale(const View& view) {
    auto found = view.attachedValues().find(&kRasterizationScale);
    auto value = found ? found->asDouble() : std::nullopt;
    return value ? *value : 1;
}

void setRasterizationScale(View& view, double scale) {
    requireMainThread(view.kindName(), "setRasterizationScale");
    view.attachedValues().set(&kRasterizationScale, AnyValue(scale));
}

} // namespace platform::ui
