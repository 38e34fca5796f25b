/*
 * Builds the toolbar from a flexible space followed by the button; the space takes up the spare
 * width and so pushes the button to the trailing end.
 */
#include "src/ios/Screens/Aggregation/DoneInputAccessoryView.hpp"

#include "platform/ui/BarButtonItem.hpp"

namespace tovix {

std::shared_ptr<platform::ui::Toolbar> doneInputAccessoryView(const TargetEvent& event) {
    auto flexible = platform::ui::BarButtonItem::flexibleSpace();
    auto done = platform::ui::BarButtonItem::withTitle("Done", platform::ui::BarButtonItemStyle::done);
    setTargetEvent(done, event);
    auto toolbar = platform::ui::Toolbar::create(platform::ui::Rect{0, 0, 100, 44});
    toolbar->setItems({flexible, done});
    toolbar->sizeToFit();
    return toolbar;
}

} // namespace tovix
