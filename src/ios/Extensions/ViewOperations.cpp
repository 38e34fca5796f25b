/*
 * Scrolls a child view into place, shakes a view sideways and attaches a value to a control. Each
 * operation acts directly on the view it is given, and the attached value lives with the control,
 * not in a table here.
 */
#include "src/ios/Extensions/ViewOperations.hpp"

#include <algorithm>

#include "platform/ui/Animation.hpp"
#include "platform/ui/Layer.hpp"

namespace tovix {

namespace {
// Its identity is the key.
constexpr char kControlUserInfoKey[] = "userInfoKey";
} // namespace

void scrollTo(platform::ui::ScrollView& scrollView, const platform::ui::View& view,
              ScrollPosition scrollPosition, double padding) {
    const double frameHeight = scrollView.frame().size.height;
    const double contentHeight = scrollView.contentSize().height;
    // Content that fits exactly does not scroll either.
    if (!(contentHeight > frameHeight))
        return;
    auto target = std::static_pointer_cast<const platform::ui::View>(scrollView.shared_from_this());
    const double y0 = view.convert(platform::ui::Point{0, 0}, target).y;
    // With a frame height of 600, y0 900, view height 100 and padding 20, top gives 920 and the
    // other case 420.
    const double offset = scrollPosition == ScrollPosition::top
                              ? y0 + padding
                              : y0 - frameHeight + view.frame().size.height + padding;
    const double largest = std::max(0.0, contentHeight - frameHeight);
    // Limits the offset to the content: for content height 2000 and frame height 600, 1920 becomes
    // 1400. The horizontal offset is set to 0.
    scrollView.setContentOffset(platform::ui::Point{0, std::max(0.0, std::min(offset, largest))}, true);
}

void shake(platform::ui::View& view, float count, double duration, float translation) {
    auto animation = platform::ui::BasicAnimation::create("transform.translation.x");
    animation->timingFunction =
        platform::ui::TimingFunction::named(platform::ui::TimingFunction::Name::linear);
    animation->repeatCount = count;
    // The time is shared among the repeats: 0.6 over 3 gives 0.2 each. The count is a divisor, so
    // it must not be zero.
    animation->duration = duration / static_cast<double>(count);
    animation->autoreverses = true;
    animation->byValue = platform::AnyValue(translation);
    view.layer()->addAnimation(animation, "shake");
}

std::optional<platform::AnyValue> userInfo(const platform::ui::Control& control) {
    return control.attachedValues().value(kControlUserInfoKey);
}

void setUserInfo(platform::ui::Control& control, std::optional<platform::AnyValue> value) {
    control.attachedValues().set(kControlUserInfoKey, std::move(value));
}

} // namespace tovix
