#pragma once
// What the featured-carousel suites share: featured items with every field a hero card reads,
// episode and feature videos, a rails view model whose page has a featured collection (below a
// product alert when asked), the carousel shown in a key window at a size, and the shared
// configuration's custom-event flag with an active sub-profile.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"

namespace tovix::featuredtest {

using aggtest::IndexPath;
using restkit::MixedCollection;

// A show-like featured item: the rails suites' item with the fields a hero card reads.
class FeaturedItem : public aggtest::Item {
public:
    std::optional<std::string> kicker, portrait, about, showName, slugText;
    std::optional<std::uint64_t> id;
    std::optional<restkit::DirectPlayableVideo> playable;

    std::optional<std::string> kickerTitle() const override { return kicker; }
    std::optional<std::string> portraitThumbnail() const override { return portrait; }
    std::optional<std::string> description() const override { return about; }
    std::optional<std::string> showTitle() const override { return showName; }
    std::optional<std::uint64_t> showId() const override { return id; }
    std::optional<restkit::DirectPlayableVideo> playableVideo() const override { return playable; }
    std::optional<std::string> slug() const override { return slugText; }
};

inline std::shared_ptr<FeaturedItem> show(const std::string& name) {
    auto i = std::make_shared<FeaturedItem>();
    i->titleText = name;
    i->self = "/self/" + name;
    i->deeplink = "/show/" + name;
    i->contentIdText = name;
    return i;
}

inline std::shared_ptr<restkit::Video> video(restkit::TovixSubtype subtype, const std::string& title,
                                             std::optional<std::string> episodePortrait = std::nullopt,
                                             std::optional<std::string> portrait = std::nullopt) {
    restkit::Video::Fields f;
    f.subtype = subtype;
    f.title = title;
    f.displayTitle = "Shown " + title;
    f.videoDescription = "About " + title;
    f.episodePortraitThumbnail = std::move(episodePortrait);
    f.portraitThumbnail = std::move(portrait);
    f.thumbnail = "https://img.test/i/" + title + ".jpg";
    f.deeplinkHref = "/show/" + title + "/video/1";
    f.houseNumber = "HN" + title;
    return std::make_shared<restkit::Video>(std::move(f));
}

// A page with only a featured collection.
class FeaturedPage : public VelkAggregationModelProvider {
public:
    std::optional<MixedCollection> featured;
    std::optional<MixedCollection> aggregationFeaturedCollection() const override { return featured; }
    std::optional<std::vector<MixedCollection>> aggregationCollections() const override { return std::nullopt; }
    std::optional<restkit::Banner> aggregationBanner() const override { return std::nullopt; }
};

inline MixedCollection featuredCollection(std::vector<restkit::MixedItem> entries) {
    return aggtest::collection("Featured", std::move(entries), "featured-id", restkit::MixedCollectionType::featured);
}

// The rails view model of a page whose featured items are `entries`: the featured rail's
// section follows the product alert when there is one.
inline std::shared_ptr<aggtest::ScreenViewModel> railsModel(std::vector<restkit::MixedItem> entries,
                                                            bool withAlert = false,
                                                            std::optional<MixedCollection> watchlist = std::nullopt) {
    auto vm = std::make_shared<aggtest::ScreenViewModel>();
    auto page = std::make_shared<FeaturedPage>();
    page->featured = featuredCollection(entries);
    vm->model = page;
    if (withAlert)
        vm->sectionList.push_back(AggregationViewSection::productAlert(aggtest::alert("alert-1")));
    vm->sectionList.push_back(aggtest::rail(featuredCollection(entries)));
    vm->watchlist = std::move(watchlist);
    vm->featuredRail = true;
    return vm;
}

inline std::vector<restkit::MixedItem> shows(int count) {
    std::vector<restkit::MixedItem> list;
    for (int i = 0; i < count; ++i)
        list.push_back(show("s" + std::to_string(i)));
    return list;
}

class FeaturedTest : public aggtest::AggregationTest {
protected:
    void SetUp() override {
        AggregationTest::SetUp();
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(images));
    }
    void TearDown() override {
        VelkConfig::shared()->setVelkRemoteConfigurable(nullptr);
        SubprofilesManager::shared()->setActiveSubprofileWithSegment(std::nullopt);
        imagesScope_.reset();
        AggregationTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    // The carousel of the rails view model in a key window, laid out at the size; visible as
    // the header shows it at rest (its cards and page control take touches), or not yet.
    std::shared_ptr<VelkFeaturedRailView> showRail(std::shared_ptr<const VelkAggregationViewModelProvider> vm,
                                                   platform::ui::Size size = {300, 400}, bool visible = true) {
        railsViewModel = vm;
        rail = VelkFeaturedRailView::create(VelkFeaturedRailViewModel(vm));
        rail->setIsProductAlertAvailable(vm->indexOfProductAlertSection().has_value());
        window = keyWindow(size.width, 800);
        window->addSubview(rail);
        rail->setFrame(platform::ui::Rect{0, 0, size.width, size.height});
        rail->layoutIfNeeded();
        runUntilIdle();
        rail->layoutIfNeeded();
        if (visible) {
            rail->setViewVisibility(1);
            advance(0.1); // the re-centre that follows
        }
        return rail;
    }
    std::shared_ptr<VelkFeaturedRailViewCell> card(std::size_t item) {
        return std::dynamic_pointer_cast<VelkFeaturedRailViewCell>(
            rail->collectionView()->cellForItem(IndexPath::forItem(item, rail->currentIndexPath().section)));
    }
    // The shared configuration's custom-event flag, and an active sub-profile with a home-screen value.
    void enableEvents(bool flag = true, bool activeSubprofile = true) {
        auto config = configWithRemoteValues({{"emitUnstructuredEventEnabled", flag ? "true" : "false"}});
        VelkConfig::shared()->setVelkRemoteConfigurable(config->velkRemoteConfigurable());
        auto manager = SubprofilesManager::shared();
        if (activeSubprofile)
            manager->setActiveSubprofileWithSegment(
                SubprofileUserWithSegment(std::nullopt, subprofiletest::child("k", "velk3")));
        else
            manager->setActiveSubprofileWithSegment(std::nullopt);
    }
    // The custom events posted since the recorder started: label and the prefixed parameters.
    std::vector<analytics::events_test::Posted> customEvents() const {
        std::vector<analytics::events_test::Posted> out;
        for (const auto& p : posted.all())
            if (p.name == "App.unstructured")
                out.push_back(p);
        return out;
    }
    static std::optional<std::string> text(const analytics::events_test::Posted& p, const std::string& key) {
        auto value = p.context.find(key);
        return value ? value->asString() : std::nullopt;
    }

    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
    std::shared_ptr<const VelkAggregationViewModelProvider> railsViewModel;
    std::shared_ptr<VelkFeaturedRailView> rail;
    std::shared_ptr<platform::ui::Window> window;
    analytics::events_test::PostedEvents posted;
};

} // namespace tovix::featuredtest
