// The layout file "VelkWatchViewController": the page title under the safe area, the two tab
// containers side by side (each with its button filling it; the badge at the watchlist tab's
// trailing end), then the table; the prompt container and the empty-watchlist panel lie over
// the table, the spinner centred on the page. The root lays these out at every pass.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Screens/Your_tovix/VelkWatchViewController.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

constexpr double kTitleHeight = 48;
constexpr double kTabHeight = 48;
constexpr double kBadgeSide = 24;

// Sets frames by hand for the views assigned to its fields; build() fills these in, and a field
// left unset is skipped in layout.
class WatchPageView : public ui::View {
public:
    using View::View;
    const char* kindName() const override { return "VelkWatchPageView"; }

    // Weak references: the view tree does the owning, so a view that leaves it is not kept alive
    // from here.
    std::weak_ptr<ui::View> title, watchlistTab, historyTab, badge, table, prompt, emptyPanel, emptyTitle, emptyMessage,
        spinner;

    // Works downwards with y as the running top edge, so the order of the steps matters: a row
    // that moves must take its y increment along.
    void layoutSubviews() override {
        View::layoutSubviews();
        const auto area = safeAreaFrame();
        const double x = area.origin.x, w = area.size.width;
        double y = area.origin.y;
        place(title, {x + 16, y, std::max(0.0, w - 32), kTitleHeight});
        y += kTitleHeight;
        place(watchlistTab, {x, y, w / 2, kTabHeight});
        place(historyTab, {x + w / 2, y, w / 2, kTabHeight});
        // In the watchlist tab's own coordinates, so x is left out: at w = 390 the tab is 195 wide
        // and the badge starts at 195 - 24 - 8 = 163, 12 from the top, leaving 8 free at the
        // trailing edge.
        place(badge, {w / 2 - kBadgeSide - 8, (kTabHeight - kBadgeSide) / 2, kBadgeSide, kBadgeSide});
        y += kTabHeight;
        // What is left under the title and tabs: a safe area from 47 with height 763 gives y = 143
        // and height 810 - 143 = 667. The max keeps a very short area from giving a negative
        // height.
        const ui::Rect below{x, y, w, std::max(0.0, area.origin.y + area.size.height - y)};
        place(table, below);
        place(prompt, below);
        place(emptyPanel, below);
        // Relative to the empty panel, which already starts under the tabs; the title ends at 72,
        // so the message follows after a gap of 8.
        place(emptyTitle, {16, 40, std::max(0.0, w - 32), 32});
        place(emptyMessage, {16, 80, std::max(0.0, w - 32), 64});
        // Centred on the full bounds, not the safe area, by taking off half of its side of 20.
        place(spinner, {bounds().size.width / 2 - 10, bounds().size.height / 2 - 10, 20, 20});
    }

private:
    static void place(const std::weak_ptr<ui::View>& weak, ui::Rect frame) {
        // Skips a view that is gone, and leaves an equal frame alone so that repeated passes set
        // nothing anew.
        if (auto v = weak.lock(); v && v->frame() != frame)
            v->setFrame(frame);
    }
};

// Call after addSubview: the constraints refer to the superview.
void fill(const std::shared_ptr<ui::View>& view) {
    view->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
}

} // namespace

struct VelkWatchViewControllerLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void* owner) {
        auto root = std::make_shared<WatchPageView>(ui::Environment::shared()->windowFrame());
        auto title = plume::PlumeTextStyledLabel::create();
        auto watchlistContainer = ui::View::create();
        auto watchlistButton = ui::Button::create();
        auto badge = ui::View::create(ui::Rect{0, 0, kBadgeSide, kBadgeSide});
        auto badgeLabel = plume::PlumeTextStyledLabel::create();
        auto historyContainer = ui::View::create();
        auto historyButton = ui::Button::create();
        auto table = ui::TableView::create(ui::Rect{}, ui::TableViewStyle::plain);
        auto prompt = ui::View::create();
        auto emptyPanel = ui::View::create();
        auto emptyTitle = plume::PlumeTextStyledLabel::create();
        auto emptyMessage = plume::PlumeTextStyledLabel::create();
        auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium);

        root->addSubview(title);
        root->addSubview(watchlistContainer);
        watchlistContainer->addSubview(watchlistButton);
        fill(watchlistButton);
        watchlistContainer->addSubview(badge);
        badge->addSubview(badgeLabel);
        fill(badgeLabel);
        badge->setBackgroundColor(ui::Color::rgb(0.85, 0.1, 0.1));
        root->addSubview(historyContainer);
        historyContainer->addSubview(historyButton);
        fill(historyButton);
        // Siblings added later draw on top: panel over table, prompt over panel, spinner over them
        // all.
        root->addSubview(table);
        root->addSubview(emptyPanel);
        emptyPanel->addSubview(emptyTitle);
        emptyPanel->addSubview(emptyMessage);
        emptyMessage->setNumberOfLines(0);
        root->addSubview(prompt);
        root->addSubview(spinner);

        root->title = title;
        root->watchlistTab = watchlistContainer;
        root->historyTab = historyContainer;
        root->badge = badge;
        root->table = table;
        root->prompt = prompt;
        root->emptyPanel = emptyPanel;
        root->emptyTitle = emptyTitle;
        root->emptyMessage = emptyMessage;
        root->spinner = spinner;

        // The cast from void* is unchecked: owner must be null or have been passed as a
        // VelkWatchViewController pointer. With null the views are still built, but no controller
        // fields are set.
        if (auto controller = static_cast<VelkWatchViewController*>(owner)) {
            controller->titleLabel_ = title;
            controller->tableView_ = table;
            controller->watchlistContainer_ = watchlistContainer;
            controller->watchlistButton_ = watchlistButton;
            controller->watchlistBadge_ = badge;
            controller->watchlistBadgeLabel_ = badgeLabel;
            controller->continueWatchingContainer_ = historyContainer;
            controller->viewingHistoryButton_ = historyButton;
            controller->activityIndicatorView_ = spinner;
            controller->signUpPromptContainer_ = prompt;
            controller->emptyWatchlistView_ = emptyPanel;
            controller->emptyWatchlistTitleLabel_ = emptyTitle;
            controller->emptyWatchlistMessageLabel_ = emptyMessage;
        }
        // Only the root is returned; the other views hang below it.
        return {root};
    }
};

void registerVelkWatchViewControllerLayout() {
    ui::LayoutFactories::registerNib(VelkWatchViewController::layoutFileName, &VelkWatchViewControllerLayout::build);
}

} // namespace tovix
