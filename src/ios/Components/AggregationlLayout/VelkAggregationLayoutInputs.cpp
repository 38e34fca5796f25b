/*
 * Takes one reading of the screen for a rails page: the width class and window width come from the
 * device helper, the text size and key window width from the shared application.
 */
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayoutInputs.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"

namespace tovix {

VelkAggregationLayoutInputs currentAggregationLayoutInputs() {
    const VelkDeviceAccessible device;
    VelkAggregationLayoutInputs inputs;
    inputs.isRegularWidth = device.isRegularWidth();
    inputs.windowWidth = device.windowWidth();
    // Without an application or key window, these fields keep their defaults: text size large, no
    // key window width.
    if (auto& app = platform::ui::Application::shared()) {
        inputs.contentSize = app->preferredContentSizeCategory();
        if (auto& key = app->keyWindow())
            inputs.keyWindowWidth = key->bounds().size.width;
    }
    return inputs;
}

} // namespace tovix
