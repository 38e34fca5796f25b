#pragma once
// The tab bar controller: its controllers side by side, the selected one on screen above
// the tab bar. Selection changes run the appearance callbacks of ViewController.hpp (the
// did-callbacks in a later main-queue turn). Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ViewController.hpp"

namespace platform::ui {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelect(TabBarController&, ViewController&) { return true; }
    virtual void didSelect(TabBarController&, ViewController&) {}
};

class TabBar : public View {
public:
    static constexpr double height = 49;
    using View::View;
    const char* kindName() const override { return "TabBar"; }
    std::vector<TabBarItem> items;
    std::optional<Color> barTintColor;
    std::optional<Color> unselectedItemTintColor;
    bool isTranslucent = true;
};

class TabBarController : public ViewController {
public:
    TabBarController();
    static std::shared_ptr<TabBarController> create() { return std::make_shared<TabBarController>(); }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    // The selection stays on the same index when it still exists, else the first tab.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::optional<std::size_t> selectedIndex() const { return selected_; }
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }

    // The viewer taps a tab, at its place along the bar: the delegate may refuse; tapping the
    // selected navigation tab pops it to its root. False when there is no such tab, or the bar
    // takes no touch there (hidden, something presented over it, or in front of it there).
    bool tapTab(std::size_t index);

    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    std::shared_ptr<ViewController> childForStatusBarStyle() const override {
        return selectedViewController();
    }
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void select(std::optional<std::size_t> index, bool animated);
    void layoutChildren();

    std::vector<std::shared_ptr<ViewController>> tabs_;
    std::optional<std::size_t> selected_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    std::shared_ptr<TabBar> tabBar_;
};

} // namespace platform::ui
