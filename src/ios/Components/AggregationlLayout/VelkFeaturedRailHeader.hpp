#pragma once
// What the rails screen needs of its featured-rail header (the hero carousel and the parallax
// header controller), and the maker slot through which the carousel's component installs them.
// With no maker installed no header is built; the page's rows work as before.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/ui/TableView.hpp"
#include "platform/ui/View.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkAggregationViewModelProvider;
class VelkProductAlertView;

// A hero card's watchlist button: the show, whether it is on the watchlist now, and where the
// outcome goes.
struct VelkWatchListInfo {
    VelkLink showDeeplink;
    std::optional<std::uint64_t> showID;
    std::optional<std::string> showTitle;
    bool isAdded = false;
    std::function<void(bool)> completion;
};

// What was tapped on a hero card (the carousel view's UserInteraction).
class VelkFeaturedRailUserInteraction {
public:
    struct Play {
        VelkLink link;
    };
    struct Info {
        VelkLink link;
    };
    struct Watchlist {
        VelkWatchListInfo info;
    };
    static VelkFeaturedRailUserInteraction play(VelkLink link) { return {Play{std::move(link)}}; }
    static VelkFeaturedRailUserInteraction info(VelkLink link) { return {Info{std::move(link)}}; }
    static VelkFeaturedRailUserInteraction watchlist(VelkWatchListInfo info) { return {Watchlist{std::move(info)}}; }
    const Play* asPlay() const { return std::get_if<Play>(&v_); }
    const Info* asInfo() const { return std::get_if<Info>(&v_); }
    const Watchlist* asWatchlist() const { return std::get_if<Watchlist>(&v_); }

private:
    VelkFeaturedRailUserInteraction(std::variant<Play, Info, Watchlist> v) : v_(std::move(v)) {}
    std::variant<Play, Info, Watchlist> v_;
};

class VelkFeaturedRailViewDelegate {
public:
    virtual ~VelkFeaturedRailViewDelegate() = default;
    virtual void didUserInteraction(const VelkFeaturedRailUserInteraction& type) = 0;
};

// The hero carousel as the rails screen drives it.
class VelkFeaturedRailHeader {
public:
    virtual ~VelkFeaturedRailHeader() = default;
    virtual std::shared_ptr<platform::ui::View> view() const = 0;
    // A new rail model made from the rails view model (its featured items, its watchlist and the
    // experiment flag) replaces the current one.
    virtual void setViewModel(const std::shared_ptr<const VelkAggregationViewModelProvider>& aggViewModel) = 0;
    virtual void setDelegate(std::weak_ptr<VelkFeaturedRailViewDelegate> delegate) = 0;
    virtual void setIsProductAlertAvailable(bool available) = 0;
    virtual void setIsContainerViewVisible(bool visible) = 0;
};

// The parallax header over the table, holding the carousel and the alert.
class VelkFeaturedRailHeaderController {
public:
    virtual ~VelkFeaturedRailHeaderController() = default;
    virtual void updateLayout(double width, bool shouldScrollToTop) = 0;
    virtual void refreshView() = 0;
};

struct VelkFeaturedRailHeaderMaker {
    std::function<std::shared_ptr<VelkFeaturedRailHeader>(const std::shared_ptr<const VelkAggregationViewModelProvider>&)>
        makeRailView;
    // Installs the table's header view; the alert view may be none.
    std::function<std::shared_ptr<VelkFeaturedRailHeaderController>(
        const std::shared_ptr<platform::ui::TableView>& tableView, const std::shared_ptr<VelkFeaturedRailHeader>& railView,
        const std::shared_ptr<VelkProductAlertView>& alertView, double topPadding)>
        makeHeaderController;
};

// Replaces the maker (none removes it).
void setFeaturedRailHeaderMaker(std::optional<VelkFeaturedRailHeaderMaker> maker);
const std::optional<VelkFeaturedRailHeaderMaker>& featuredRailHeaderMaker();

} // namespace tovix
