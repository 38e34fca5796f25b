#include "platform/ui/Toolbar.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Toolbar> Toolbar::create(Rect frame) {
    return std::make_shared<Toolbar>(frame);
}

Toolbar::Toolbar(Rect frame) : View(frame) {}

std::string Toolbar::describe() const {
    std::string out = View::describe();
    for (const auto& item : items_)
        if (item && item->title())
            out += " [" + *item->title() + "]";
    return out;
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    requireMainThread(kindName(), "setItems");
    items_ = std::move(items);
}

} // namespace platform::ui
