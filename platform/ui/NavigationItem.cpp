/*
 * Each button setter replaces one side's list and then has the bar, if there is one, refresh its
 * subviews. NavigationController::syncBarItems links an item to its bar; before that the setters
 * only store. Code that writes the public lists directly skips the refresh and waits for the bar's
 * next layout.
 */
#include "platform/ui/NavigationItem.hpp"

#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"

namespace platform::ui {

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    requireMainThread("NavigationItem", "leftBarButtonItem");
    leftBarButtonItems.clear();
    // A null item leaves the list empty, which clears that side.
    if (item)
        leftBarButtonItems.push_back(std::move(item));
    itemsChanged();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    requireMainThread("NavigationItem", "rightBarButtonItem");
    rightBarButtonItems.clear();
    if (item)
        rightBarButtonItems.push_back(std::move(item));
    itemsChanged();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    requireMainThread("NavigationItem", "leftBarButtonItems");
    leftBarButtonItems = std::move(items);
    itemsChanged();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    requireMainThread("NavigationItem", "rightBarButtonItems");
    rightBarButtonItems = std::move(items);
    itemsChanged();
}

// No refresh is needed: tapBackButton reads the flag at the time of the tap.
void NavigationItem::setHidesBackButton(bool hides, bool) {
    requireMainThread("NavigationItem", "hidesBackButton");
    hidesBackButton = hides;
}

void NavigationItem::itemsChanged() {
    if (auto bar = bar_.lock())
        bar->holdItemViews();
}

} // namespace platform::ui
