#pragma once
// What a controller shows in the navigation bar while it is on top: title or title view,
// the left and right bar button items in order, the back item, and per-item bar
// appearances. Records only; the navigation controller's bar reads them.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Color.hpp"

namespace platform::ui {

class Image;
class NavigationBar;
class View;

// The bar's look, as a record.
struct NavigationBarAppearance {
    enum class Background { default_, opaque, transparent };
    Background background = Background::default_;
    std::optional<Color> backgroundColor;
    std::optional<Color> shadowColor;
    std::shared_ptr<Image> backgroundImage;
    std::shared_ptr<Image> shadowImage;
    std::optional<Color> titleColor;
    std::optional<std::string> titleFontName;
    std::optional<double> titleFontSize;
    std::optional<Color> largeTitleColor;
    std::shared_ptr<Image> backIndicatorImage;
    std::optional<Color> buttonTitleColor;

    static NavigationBarAppearance opaque() {
        NavigationBarAppearance a;
        a.background = Background::opaque;
        return a;
    }
    static NavigationBarAppearance transparent() {
        NavigationBarAppearance a;
        a.background = Background::transparent;
        return a;
    }
    bool operator==(const NavigationBarAppearance&) const = default;
};

class NavigationItem {
public:
    enum class LargeTitleDisplayMode { automatic, always, never };

    explicit NavigationItem(std::optional<std::string> title = std::nullopt) : title(std::move(title)) {}

    std::optional<std::string> title;
    std::shared_ptr<View> titleView;
    std::optional<std::string> prompt;
    std::shared_ptr<BarButtonItem> backBarButtonItem;
    std::optional<std::string> backButtonTitle;
    bool hidesBackButton = false;
    bool leftItemsSupplementBackButton = false;
    LargeTitleDisplayMode largeTitleDisplayMode = LargeTitleDisplayMode::automatic;
    std::optional<NavigationBarAppearance> standardAppearance;
    std::optional<NavigationBarAppearance> compactAppearance;
    std::optional<NavigationBarAppearance> scrollEdgeAppearance;

    // In order from the leading edge (left) and from the trailing edge (right).
    std::vector<std::shared_ptr<BarButtonItem>> leftBarButtonItems;
    std::vector<std::shared_ptr<BarButtonItem>> rightBarButtonItems;
    // The first of each list; setting one replaces the list.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return leftBarButtonItems.empty() ? nullptr : leftBarButtonItems.front();
    }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const {
        return rightBarButtonItems.empty() ? nullptr : rightBarButtonItems.front();
    }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    void setHidesBackButton(bool hides, bool animated = false);

private:
    friend class NavigationController;
    // The bar of the navigation controller whose stack holds this item: told when the setters
    // change the items, so that it holds their custom views at once.
    void itemsChanged();
    std::weak_ptr<NavigationBar> bar_;
};

} // namespace platform::ui
