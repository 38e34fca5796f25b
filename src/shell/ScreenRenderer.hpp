#pragma once
// The device shell's screen: what a viewer of the device sees of the key window's tree (and
// what is presented over it) as text, each actionable element with a short id ("[12] Play").
// It only reads what the toolkit exposes: frames, hidden, alpha, opaque and background colour
// decide what is covered (a view wholly covered by an opaque view drawn after it is left out
// with its subtree).
//
// Ids: every element has a key, what it is, not what it shows now: the key the app gave it where
// it made it (View::elementKey, a declarative node's key) joined with its keyed ancestors' keys
// ("popular.river-town", "zw1001b001s00.watch"), else its accessibility identifier where it is
// more than a place. Else the key is the shell's guess, marked so in the number log and the tree:
// its kind and place in its scope ("button1", a list entry's "row0-3"). What no view draws (an
// alert's action, a bar item, a browser page's element) is named by its title. A number belongs
// to one key for the whole run: the first time a key is drawn it takes the next free number and
// keeps it on every screen, visit, scroll, redraw or width switch; no other key ever gets it. A
// number never follows a view: a view reused for another element shows that element's key and
// number. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/ui/IndexPath.hpp"

namespace platform::ui {
class View;
class Window;
class ViewController;
class NavigationController;
class AlertController;
class TableView;
class CollectionView;
class BarButtonItem;
class NavigationBar;
} // namespace platform::ui
namespace platform::declarative {
class HostingController;
}
namespace platform::browser {
class InAppBrowser;
}

namespace shell {

class BrowserPages;

// What an id stands for: one alternative per kind of element.
// A control, a view with a tap recogniser, an element with custom actions.
struct ViewElement {
    std::weak_ptr<platform::ui::View> view;
};
struct RowElement {
    std::weak_ptr<platform::ui::TableView> table;
    platform::ui::IndexPath indexPath;
};
// One title of a table's section index.
struct IndexTitleElement {
    std::weak_ptr<platform::ui::TableView> table;
    std::size_t index = 0;
};
struct ItemElement {
    std::weak_ptr<platform::ui::CollectionView> collection;
    platform::ui::IndexPath indexPath;
};
struct BarItemElement {
    std::weak_ptr<platform::ui::BarButtonItem> item;
    // The bar it shows in.
    std::weak_ptr<platform::ui::NavigationBar> bar;
};
// The navigation bar's back button.
struct BackElement {
    std::weak_ptr<platform::ui::NavigationController> navigation;
};
struct AlertActionElement {
    std::weak_ptr<platform::ui::AlertController> alert;
    std::size_t index = 0;
};
// A declarative node, by its path in the host's rendered tree.
struct NodeElement {
    std::weak_ptr<platform::declarative::HostingController> host;
    std::string path;
};
// A link, field or button of the in-app browser's page.
struct PageElementRef {
    std::weak_ptr<platform::browser::InAppBrowser> browser;
    std::size_t index = 0;
};
// The in-app browser's dismiss button.
struct PageCloseElement {
    std::weak_ptr<platform::browser::InAppBrowser> browser;
};

using Element = std::variant<ViewElement, RowElement, IndexTitleElement, ItemElement, BarItemElement, BackElement, AlertActionElement,
                             NodeElement, PageElementRef, PageCloseElement>;

struct Target {
    Element element;
    // What the element showed, for messages.
    std::string title;
    // Its logical place ("show.video.0-3", "home.watch"); `tap KEY` accepts it.
    std::string key;
    // Whether the key is the shell's guess (its kind and place): the app gave the
    // element no key of its own and no identifier names it.
    bool guessed = false;

    bool isAlive() const;
    template <typename T> const T* as() const { return std::get_if<T>(&element); }
    // A table row or a collection item.
    bool isListEntry() const { return as<RowElement>() || as<ItemElement>(); }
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
    // Every view of the window with its class, frame and accessibility fields, and the id and
    // key of each element of the last rendered screen; the screen in front (`front`, may be none)
    // is named beside its controller.
    std::string tree(const std::shared_ptr<platform::ui::Window>& window,
                     const platform::ui::ViewController* front = nullptr, const std::string& frontName = {}) const;

    // The element an id (or a key) names on the last rendered screen; none when unknown, gone or
    // not on it.
    std::optional<Target> target(int id) const;
    std::optional<Target> target(const std::string& key) const;
    // The ids of the last render, in order.
    std::vector<int> ids() const;
    // The id a key has on the last rendered screen.
    std::optional<int> idOf(const std::string& key) const;

    // The columns a width preset wraps at.
    static std::size_t columnsFor(bool tablet) { return tablet ? 120 : 80; }

private:
    struct Pass;
    // The number of a key drawn now: the one it took when first drawn.
    int numberFor(const std::string& key);
    // For the whole run: the number of each key drawn; numbers are handed out once.
    std::unordered_map<std::string, int> byKey_;
    int next_ = 1;
    // The last drawn screen: its elements by number and by key, in order, and the view each
    // was drawn from (for the tree).
    std::map<int, Target> targets_;
    std::map<std::string, int> shownKeys_;
    std::vector<int> lastIds_;
    std::map<const platform::ui::View*, int> byView_;
};

// Wraps each line of text at `columns` (at spaces where it can), continuation lines indented
// like their first line plus two, or by `hanging` spaces when given (help's second column).
std::string wrapLines(const std::string& text, std::size_t columns,
                      std::optional<std::size_t> hanging = std::nullopt);

// A player time as the screen shows it: "05:09", "1:05:09", "--:--" for no time.
std::string clockText(double seconds);

} // namespace shell
