#pragma once
// The device shell's screen: the key window's visible tree (and what is presented over it)
// as text, each actionable element with a short id ("[12] Play"). It only reads what the
// toolkit exposes. Ids stay with their element while the same screen is shown (the same
// controllers on screen), so a script can act on what it saw; a new screen numbers anew.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.hpp"

namespace platform::ui {
class View;
class Window;
class ViewController;
class BarButtonItem;
class AccessibilityCustomAction;
} // namespace platform::ui

namespace shell {

class BrowserPages;

// What an id stands for.
struct Target {
    enum class Kind {
        view,        // a control, a view with a tap gesture, an element with custom actions
        row,         // a table row (view: the table)
        item,        // a collection item (view: the collection)
        barItem,     // a navigation bar item
        back,        // the navigation bar's back button (controller: the navigation controller)
        alertAction, // an alert's action (controller: the alert, index)
        node,        // a declarative node (controller: the host, path)
        pageElement, // an element of the in-app browser's page (controller: the browser, index)
        pageClose,   // the in-app browser's dismiss button
    };
    Kind kind = Kind::view;
    std::weak_ptr<platform::ui::View> view;
    platform::ui::IndexPath indexPath;
    std::weak_ptr<platform::ui::BarButtonItem> barItem;
    std::weak_ptr<platform::ui::ViewController> controller;
    std::size_t index = 0;
    std::string path;
    // What the element showed, for messages.
    std::string title;

    bool isAlive() const;
};

struct RenderOptions {
    // Lines wrap at this many columns (80 for a phone, 120 for a tablet).
    std::size_t columns = 80;
};

class ScreenRenderer {
public:
    ScreenRenderer();
    ~ScreenRenderer();

    // The screen as text. The browser pages (may be none) give the in-app browser's page.
    std::string render(const std::shared_ptr<platform::ui::Window>& window, const RenderOptions& options = {},
                       BrowserPages* pages = nullptr);
    // Every view of the window with its class, frame and accessibility fields.
    static std::string tree(const std::shared_ptr<platform::ui::Window>& window);

    // The element an id names on the last rendered screen; none when unknown or gone.
    std::optional<Target> target(int id) const;
    // The ids of the last render, in order.
    std::vector<int> ids() const;

    // The columns a width preset wraps at.
    static std::size_t columnsFor(bool tablet) { return tablet ? 120 : 80; }

private:
    struct Pass;
    int idFor(const std::string& key, Target target);

    std::map<std::string, int> byKey_;
    std::map<int, Target> targets_;
    std::vector<int> lastIds_;
    std::vector<const void*> screenKey_;
    int next_ = 1;
};

// Wraps each line of text at `columns` (at spaces where it can), continuation lines indented
// like their first line plus two.
std::string wrapLines(const std::string& text, std::size_t columns);

} // namespace shell
