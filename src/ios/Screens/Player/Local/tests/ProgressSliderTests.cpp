/*
 * Checks the progress slider alone, without the overlay around it: the position it speaks and its
 * answer to the accessibility adjust actions. The spoken text is derived from value and maximum.
 * An adjustment moves the value first and then calls the delegate, which reads the new value from
 * the sender; Recorder keeps those readings in order.
 */
#include "src/ios/Screens/Player/Local/VelkVideoProgressSlider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

struct SpokenCase {
    const char* name;
    float value, maximum;
    std::optional<std::string> spoken;
};
void PrintTo(const SpokenCase& c, std::ostream* os) {
    *os << c.name;
}
class SliderSpeech : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SliderSpeech, PositionOfDurationInWholeSeconds) {
    const auto& c = GetParam();
    auto slider = VelkVideoProgressSlider::create();
    slider->setMaximumValue(c.maximum);
    slider->setValue(c.value);
    EXPECT_EQ(slider->accessibilityValue(), c.spoken);
    // Text written from outside must not replace the derived one.
    slider->setAccessibilityValue("written from outside");
    EXPECT_EQ(slider->accessibilityValue(), c.spoken);
}

// Fractions are cut, not rounded: 59.9 of 60 gives "59 seconds of 1 minute". At the start the
// first half is empty, leaving " of 1 hour"; with both numbers zero there is no value at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderSpeech,
    ::testing::Values(
        SpokenCase{"minutesOfHours", 65, 3725, "1 minute 5 seconds of 1 hour 2 minutes 5 seconds"},
        SpokenCase{"fractionDropped", 59.9f, 60, "59 seconds of 1 minute"},
        SpokenCase{"atTheEnd", 7322, 7322, "2 hours 2 minutes 2 seconds of 2 hours 2 minutes 2 seconds"},
        SpokenCase{"atTheStart", 0, 3600, " of 1 hour"}, SpokenCase{"nothingLoaded", 0, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct Recorder : VelkVideoProgressSliderAccessibilityDelegate {
    std::vector<float> values;
    void didChangeValueByAccessibility(VelkVideoProgressSlider& sender) override {
        values.push_back(sender.value());
    }
};

class SliderAdjust : public platform::ui::tests::UiTest {};

TEST_F(SliderAdjust, IncrementAndDecrementMoveByThePlatformStepThenTellTheDelegate) {
    auto slider = VelkVideoProgressSlider::create();
    auto recorder = std::make_shared<Recorder>();
    slider->delegate = recorder;
    slider->setMaximumValue(600);
    slider->setValue(300);
    slider->accessibilityIncrement();
    slider->accessibilityDecrement();
    slider->accessibilityDecrement();
    // Each step is 60, a tenth of the maximum: 300 to 360, back to 300, then 240.
    EXPECT_EQ(recorder->values, (std::vector<float>{360, 300, 240}));
}

TEST_F(SliderAdjust, WithoutADelegateItStillMovesAndReportsNothing) {
    auto slider = VelkVideoProgressSlider::create();
    slider->setMaximumValue(600);
    slider->setValue(300);
    {
        // Nothing else owns this recorder, so a weakly held delegate is gone after the block and
        // the step has to work without it.
        auto gone = std::make_shared<Recorder>();
        slider->delegate = gone;
    }
    slider->accessibilityIncrement();
    EXPECT_EQ(slider->value(), 360);
}

} // namespace
} // namespace tovix::tests
