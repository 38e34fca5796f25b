#pragma once
// Bar items: not views, records the bars show. A bar button item has a title, image, style, a
// custom view, or is a system item (the flexible and fixed spaces among them), and one
// target–action: the target held weakly, the action by name with the code it runs.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

// The common part of bar items (a tab bar item builds on it too).
class BarItem : public AccessibilityElement {
public:
    const char* kindName() const override { return "BarItem"; }

    VELK_UI_PROPERTY(std::optional<std::string>, title, setTitle)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, image, setImage)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, landscapeImagePhone, setLandscapeImagePhone)
    VELK_UI_PROPERTY(bool, isEnabled, setEnabled, true)
    VELK_UI_PROPERTY(long, tag, setTag, 0)
};

enum class BarButtonItemStyle { plain, done };
enum class BarButtonSystemItem {
    done,
    cancel,
    edit,
    save,
    add,
    flexibleSpace,
    fixedSpace,
    compose,
    reply,
    action,
    organize,
    bookmarks,
    search,
    refresh,
    stop,
    camera,
    trash,
    play,
    pause,
    rewind,
    fastForward,
    undo,
    redo,
    close
};

class BarButtonItem : public BarItem {
public:
    using Handler = std::function<void(BarButtonItem& sender)>;

    static std::shared_ptr<BarButtonItem> create();
    static std::shared_ptr<BarButtonItem> withTitle(std::optional<std::string> title,
                                                    BarButtonItemStyle style = BarButtonItemStyle::plain);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image,
                                                    BarButtonItemStyle style = BarButtonItemStyle::plain);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> flexibleSpace() {
        return withSystemItem(BarButtonSystemItem::flexibleSpace);
    }
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);
    const char* kindName() const override { return "BarButtonItem"; }

    const std::optional<BarButtonSystemItem>& systemItem() const { return systemItem_; }
    bool isSpace() const {
        return systemItem_ == BarButtonSystemItem::flexibleSpace ||
               systemItem_ == BarButtonSystemItem::fixedSpace;
    }

    VELK_UI_PROPERTY(BarButtonItemStyle, style, setStyle, BarButtonItemStyle::plain)
    VELK_UI_PROPERTY(std::shared_ptr<View>, customView, setCustomView)
    VELK_UI_PROPERTY(std::optional<Color>, tintColor, setTintColor)
    VELK_UI_PROPERTY(double, width, setWidth, 0)

    // One target and action; setting again replaces them.
    template <typename T>
    void setTarget(const std::shared_ptr<T>& target, std::string action, void (T::*method)()) {
        std::weak_ptr<T> weak = target;
        setAction(target, std::move(action), [weak, method](BarButtonItem&) {
            if (auto t = weak.lock())
                ((*t).*method)();
        });
    }
    // handler runs when pressed while the target lives (or always, for a null target).
    void setAction(const std::shared_ptr<void>& target, std::optional<std::string> action, Handler handler);
    std::shared_ptr<void> target() const { return target_.lock(); }
    const std::optional<std::string>& action() const { return action_; }

    // The viewer taps the item: its action, when enabled and it has one. True when it ran.
    // An item a bar has shown is tapped where it is on that bar: not once the bar is gone, nor
    // while something is presented over the bar or in front of it there (View::isBehind).
    bool press();

    // The bar showing the item (a navigation bar or a toolbar) and where on it, in its bounds:
    // set by the bar as it lays out its items. Null for an item no bar has shown.
    std::shared_ptr<View> bar() const { return bar_.lock(); }
    void shownIn(const std::shared_ptr<View>& bar, Point place);

private:
    std::weak_ptr<View> bar_;
    bool shown_ = false;
    Point place_;
    std::optional<BarButtonSystemItem> systemItem_;
    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    std::optional<std::string> action_;
    Handler handler_;
};

} // namespace platform::ui
