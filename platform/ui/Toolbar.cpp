/*
 * Keeps the bar's items and tells each one where it is shown, once when the list is set and again
 * at each layout.
 */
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
    placeItems();
}

void Toolbar::layoutSubviews() {
    View::layoutSubviews();
    placeItems();
}

void Toolbar::placeItems() {
    // The items share the bar's width in order.
    auto self = weak_from_this().lock();
    // In a constructor no shared_ptr owns the bar yet, so placing waits for a later layout.
    if (!self)
        return;
    const Rect b = bounds();
    const double width = items_.empty() ? 0 : b.size.width / static_cast<double>(items_.size());
    // A null entry still takes its slot. Three items in a bar 300 wide are centred at 50, 150 and
    // 250.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i])
            items_[i]->shownIn(self, {b.minX() + width * (static_cast<double>(i) + 0.5), b.midY()});
}

} // namespace platform::ui
