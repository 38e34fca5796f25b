#include "platform/ui/BarButtonItem.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        std::weak_ptr<void> target, std::string action,
                                                        Action perform) {
    auto item = std::make_shared<BarButtonItem>();
    item->image = std::move(image);
    item->style = style;
    item->setTargetAction(std::move(target), std::move(action), std::move(perform));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        std::weak_ptr<void> target, std::string action,
                                                        Action perform) {
    auto item = std::make_shared<BarButtonItem>();
    item->title = std::move(title);
    item->style = style;
    item->setTargetAction(std::move(target), std::move(action), std::move(perform));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem,
                                                             std::weak_ptr<void> target, std::string action,
                                                             Action perform) {
    auto item = std::make_shared<BarButtonItem>();
    item->systemItem_ = systemItem;
    item->setTargetAction(std::move(target), std::move(action), std::move(perform));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    return withSystemItem(BarButtonSystemItem::flexibleSpace);
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = withSystemItem(BarButtonSystemItem::fixedSpace);
    item->width = width;
    return item;
}

void BarButtonItem::setTargetAction(std::weak_ptr<void> target, std::string action, Action perform) {
    requireMainThread("BarButtonItem", "setTargetAction");
    // An empty weak pointer means "no target": the action still runs (sent up the responder chain).
    hasTarget_ = !target.expired();
    target_ = std::move(target);
    action_ = std::move(action);
    perform_ = std::move(perform);
}

bool BarButtonItem::tap() {
    requireMainThread("BarButtonItem", "tap");
    if (!isEnabled || !perform_ || isSpace())
        return false;
    std::shared_ptr<void> target = target_.lock();
    if (hasTarget_ && !target)
        return false;
    auto keep = shared_from_this();
    perform_(*this);
    return true;
}

} // namespace platform::ui
