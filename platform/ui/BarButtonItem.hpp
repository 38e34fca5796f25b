#pragma once
// A bar button item: a title or image item with a target and action, a custom-view item,
// or a flexible or fixed space. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.hpp"

namespace platform::ui {

class Image;
class View;

enum class BarButtonItemStyle { plain, done };
enum class BarButtonSystemItem { none, flexibleSpace, fixedSpace, done, cancel, close, add, action, search };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    // The action the item sends to its target when tapped; it runs only while the target lives.
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                    std::weak_ptr<void> target, std::string action,
                                                    Action perform);
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                    std::weak_ptr<void> target, std::string action,
                                                    Action perform);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item, std::weak_ptr<void> target = {},
                                                         std::string action = {}, Action perform = {});
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonSystemItem systemItem() const { return systemItem_; }
    bool isSpace() const {
        return systemItem_ == BarButtonSystemItem::flexibleSpace || systemItem_ == BarButtonSystemItem::fixedSpace;
    }

    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    BarButtonItemStyle style = BarButtonItemStyle::plain;
    std::shared_ptr<View> customView;
    double width = 0;
    bool isEnabled = true;
    std::optional<Color> tintColor;
    long tag = 0;
    // Accessibility values the screens set on the item.
    std::optional<std::string> accessibilityLabel;
    std::optional<std::string> accessibilityIdentifier;
    std::optional<std::string> accessibilityHint;

    // The target, held weakly, and the action's name.
    std::shared_ptr<void> target() const { return target_.lock(); }
    const std::string& action() const { return action_; }
    void setTargetAction(std::weak_ptr<void> target, std::string action, Action perform);

    // A tap from the shell or a test: sends the action when enabled and the target lives.
    // True when it was sent.
    bool tap();

private:
    BarButtonSystemItem systemItem_ = BarButtonSystemItem::none;
    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    std::string action_;
    Action perform_;
};

} // namespace platform::ui
