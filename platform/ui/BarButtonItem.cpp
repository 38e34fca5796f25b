/*
 * Builds bar items and runs their action when they are pressed. The factories start from create()
 * and then fill in one kind of content, so fixedSpace() is a system item that is also given a
 * width. setAction() stores what to run and shownIn() where the item lies, and press() reads both
 * to decide whether the handler runs.
 */
#include "platform/ui/BarButtonItem.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::create() {
    return std::make_shared<BarButtonItem>();
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::optional<std::string> title,
                                                        BarButtonItemStyle style) {
    auto item = create();
    item->setTitle(std::move(title));
    item->setStyle(style);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image,
                                                        BarButtonItemStyle style) {
    auto item = create();
    item->setImage(std::move(image));
    item->setStyle(style);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem system) {
    auto item = create();
    item->systemItem_ = system;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = create();
    item->setCustomView(std::move(view));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = withSystemItem(BarButtonSystemItem::fixedSpace);
    item->setWidth(width);
    return item;
}

void BarButtonItem::setAction(const std::shared_ptr<void>& target, std::optional<std::string> action,
                              Handler handler) {
    requireMainThread(kindName(), "setAction");
    target_ = target;
    // An empty weak pointer and one whose target has died both read as expired. This flag tells
    // them apart, so a handler set with a null target still runs.
    hasTarget_ = target != nullptr;
    action_ = std::move(action);
    handler_ = std::move(handler);
}

void BarButtonItem::shownIn(const std::shared_ptr<View>& bar, Point place) {
    requireMainThread(kindName(), "shownIn");
    bar_ = bar;
    shown_ = bar != nullptr;
    place_ = place;
}

bool BarButtonItem::press() {
    requireMainThread(kindName(), "press");
    if (!isEnabled() || !handler_ || isSpace())
        return false;
    if (hasTarget_ && target_.expired())
        return false;
    if (shown_) {
        auto bar = bar_.lock();
        // Its own view lies on the bar where the item is.
        auto own = customView();
        // A vanished bar refuses the press before either test of what lies in front.
        if (!bar || (own && own->isDescendant(*bar) ? own->isBehind() : bar->isBehind(place_)))
            return false;
    }
    // The handler is copied because it may call setAction() on this item, which replaces handler_
    // while the call is still running.
    auto handler = handler_;
    handler(*this);
    return true;
}

} // namespace platform::ui
