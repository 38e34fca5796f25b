/*
 * Builds the rails and view models that a test feeds to the layout code, and sets up and clears
 * the state those tests run in. Plain builder functions make items, alerts and collections, which
 * are wrapped into sections and handed to a view model whose overrides answer from public fields,
 * so a case can change an answer halfway through. The fixture claims the shared stores, the
 * account and the layout registrations before a case and gives them up afterwards in the opposite
 * order. Derived fixtures that add their own set-up or tear-down must call this one's, or the
 * registrations and stores are missing or left behind.
 */
#pragma once
// What the rails-engine suites share: catalogue items of plain fields (describing themselves to
// analytics), collections, a view model of stored fields whose device answers the test sets,
// one that also describes its screen, a key window of a chosen width, and configurations with
// remote values of the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "restkit/src/tovix/Status/Status.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingViewModelProvider.hpp"
#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Protocols/CollectionItemAnalytics.hpp"
#include "src/shared/Protocols/tests/ScreenAnalyticsSupport.hpp"

namespace tovix::aggtest {

using platform::ui::IndexPath;
using restkit::MixedCollection;
using restkit::MixedCollectionType;

// A catalogue item of plain fields; with a content id it describes itself as a video.
class Item : public restkittest::BlankCollectionItem, public CollectionItemAnalytics {
public:
    // Every field starts absent, so a default-made item stands for a catalogue entry that lacks
    // everything. A single field, titleText, answers both title() and displayTitle(), so the two
    // can't be told apart with this item.
    std::optional<std::string> self, deeplink, titleText, subtitle, thumb, portraitTitled, house, slug,
        durationText, durationSpoken, contentIdText, channelId;
    std::optional<std::uint64_t> seconds, episodes;
    std::optional<restkit::TovixSubtype> kind;
    std::optional<restkit::Status> statusTag;

    std::optional<std::string> selfHref() const override { return self; }
    std::optional<std::string> deeplinkHref() const override { return deeplink; }
    std::optional<std::string> title() const override { return titleText; }
    std::optional<std::string> displayTitle() const override { return titleText; }
    std::optional<std::string> thumbnail() const override { return thumb; }
    std::optional<restkit::TovixSubtype> subtype() const override { return kind; }
    std::optional<restkit::Status> status() const override { return statusTag; }
    std::optional<std::string> displaySubtitle() const override { return subtitle; }
    std::optional<std::string> houseNumber() const override { return house; }
    std::optional<std::string> channel() const override { return channelId; }
    std::optional<std::uint64_t> duration() const override { return seconds; }
    std::optional<std::string> displayDuration() const override { return durationText; }
    std::optional<std::string> displayDurationAccessible() const override { return durationSpoken; }
    std::optional<std::string> portraitTitledThumbnail() const override { return portraitTitled; }
    std::optional<std::uint64_t> episodeCount() const override { return episodes; }
    std::optional<std::string> derivedShowSlug() const override { return slug; }

    std::optional<std::string> contentId() const override { return contentIdText; }
    // Fixed, whatever subtype the case gives the item: a series and a live stream both report
    // Video here.
    analytics::MediaType mediaType() const override { return analytics::MediaType::Video; }
};

inline std::shared_ptr<Item> item(std::string name) {
    auto i = std::make_shared<Item>();
    i->titleText = name;
    i->self = "/self/" + name;
    i->deeplink = "tovix://show/" + name;
    i->contentIdText = name;
    return i;
}

// Numbers the names from zero, so items(2) gives "i0" and "i1", and a count of zero gives an empty
// list. Two calls with the same prefix give equal names and links; pass another prefix where rails
// must differ.
inline std::vector<restkit::MixedItem> items(int count, const std::string& prefix = "i") {
    std::vector<restkit::MixedItem> list;
    for (int i = 0; i < count; ++i)
        list.push_back(item(prefix + std::to_string(i)));
    return list;
}

// Takes the parts in the order the cases need them, with the link last; the MixedCollection
// constructor wants the link second. Without an id or href the collection has neither.
inline MixedCollection collection(std::string title, std::vector<restkit::MixedItem> entries,
                                  std::optional<std::string> id = std::nullopt,
                                  MixedCollectionType type = MixedCollectionType::standard,
                                  std::optional<std::string> href = std::nullopt) {
    MixedCollection c(std::move(title), std::move(href), std::move(entries));
    c.collectionId = std::move(id);
    c.type = type;
    return c;
}

inline AggregationViewSection rail(MixedCollection c, std::optional<bool> forceViewAll = std::nullopt) {
    // Copied before the move below. Arguments are evaluated in no fixed order, so reading
    // c.collectionId inside the call could read a collection that has already been moved from.
    auto id = c.collectionId;
    return AggregationViewSection::railCollection(std::move(c), CollectionAnalyticsContext::collectionContext(id),
                                                  forceViewAll);
}

// Two alerts built here differ in nothing but their id, which is therefore what a case compares to
// see which one is in place.
inline restkit::ProductAlert alert(std::string id) {
    return restkit::ProductAlert(std::move(id), "Alert title", "Alert message", std::nullopt,
                                 restkit::Link(std::nullopt, "Find out more", "/collection/news", {}));
}

// A view model of stored fields; device answers from the test.
class ViewModel : public VelkAggregationViewModelProvider, public VelkHeadingViewModelProvider {
public:
    // A case may write this directly, which goes past setSections and its counter.
    std::vector<AggregationViewSection> sectionList;
    std::vector<restkit::SavedData> saved;
    std::shared_ptr<const VelkAggregationModelProvider> model;
    // Taken when the view model is made. A case that needs remote values replaces it with the
    // result of configWithRemoteValues.
    std::shared_ptr<const VelkConfig> config = VelkConfig::shared();
    bool collapsed = false;
    bool featuredRail = false;
    // Index into sectionList of the continue-watching rail; empty when the page has none.
    std::optional<std::size_t> continueWatching;
    // Null stands for progress that is not loaded; a model without values already counts as
    // loaded.
    std::shared_ptr<const VelkProgressValuesModel> progress;
    std::optional<MixedCollection> watchlist;
    std::optional<std::string> category;
    // Off by default, so headingViewDataSource gives null even for heading sections until a case
    // turns it on.
    bool headings = false;
    // Counts calls of setSections alone, which lets a case see whether the code under test
    // replaced the list.
    int sectionWrites = 0;

    // A compact screen whose application window is 375 wide, without a key window.
    ViewModel() { setLayoutInputs({.windowWidth = 375}); }
    // Passes the inputs as a screen would, one of them changed.
    void changeInputs(const std::function<void(VelkAggregationLayoutInputs&)>& change) {
        // Works on a copy and passes the complete set back, so the inputs the callback leaves
        // alone keep their values: after a change of keyWindowWidth, windowWidth is still 375.
        auto inputs = layoutInputs();
        change(inputs);
        setLayoutInputs(inputs);
    }

    const std::vector<AggregationViewSection>& sections() const override { return sectionList; }
    void setSections(std::vector<AggregationViewSection> s) override {
        sectionList = std::move(s);
        ++sectionWrites;
    }
    std::vector<restkit::SavedData> sortedLiveStreamSavedData() const override { return saved; }
    std::shared_ptr<const VelkAggregationModelProvider> aggModel() const override { return model; }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config; }
    bool isProductAlertCollapsed() const override { return collapsed; }
    void setIsProductAlertCollapsed(bool value) override { collapsed = value; }
    bool isFeaturedRailEnabled() const override { return featuredRail; }
    std::optional<std::size_t> continueWatchingSectionIndex() const override { return continueWatching; }
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const override { return progress; }
    std::optional<MixedCollection> watchlistCollection() const override { return watchlist; }
    std::optional<std::string> categoryId() const override { return category; }
    std::shared_ptr<VelkHeadingViewDataSource> headingViewDataSource(std::size_t section) const override;

    std::optional<std::string> headingViewTitle(std::size_t section) const override {
        // The title comes from the section's heading link, so a section without such a link has no
        // title.
        auto link = headingLink(section);
        return link ? link->title : std::nullopt;
    }
    std::optional<VelkLink> headingViewButtonLink(std::size_t section) const override { return headingLink(section); }
};

inline std::shared_ptr<VelkHeadingViewDataSource> ViewModel::headingViewDataSource(std::size_t section) const {
    // Both conditions are needed: the switch must be on and the section must be a heading.
    if (!headings || !isHeadingCell(section))
        return nullptr;
    // The second argument asks for the plain background instead of the highlighted one.
    return std::make_shared<VelkStandardHeadingViewDataSource>(section, false, sharedViewModel());
}

// A view model that describes its screen to analytics.
class ScreenViewModel : public ViewModel, public AnalyticsGTM {
public:
    // Optional so that a case can clear it and have a screen without a uri.
    std::optional<std::string> screenUri = "app://screen/home";

    using AnalyticsGTM::linkReferrer;
    using VelkAggregationViewModelProvider::linkReferrer;
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config; }
    std::optional<std::string> uri() const override { return screenUri; }
    std::optional<std::string> screenType() const override { return "home"; }
};

// The toolkit fixture with the shared stores in a temporary folder and a key window of a width.
class AggregationTest : public platform::ui::tests::UiTest {
protected:
    // Before a fixture's members are made (a screen reads the shared stores as it is made), so
    // that the shared stores open in this process's own folder, never in the viewer's, which
    // every other process would share.
    AggregationTest() { screentest::folder(); }
    // The base fixture comes first, then the stores and the account, and last the registrations.
    // TearDown undoes these steps backwards.
    void SetUp() override {
        UiTest::SetUp();
        // The shared stores in a temporary folder and the account of the shared sub-profile manager.
        account = screentest::sharedAccount();
        *account = subprofiletest::FixedAccount{};
        core_.emplace();
        // What a case writes to the shared stores (a dismissed alert) goes with it.
        sharedStores_.emplace();
        // TearDown resets the layout factories, so the registrations have to be made again for
        // each case.
        registerVelkHeadingViewLayout();
        registerVelkCardViewLayout();
        registerPosterViewLayout();
        registerViewAllCardViewLayout();
        registerVelkProductAlertViewLayout();
    }
    void TearDown() override {
        // Clears the whole factory registry, including anything a case registered itself.
        platform::ui::LayoutFactories::reset();
        sharedStores_.reset();
        core_.reset();
        UiTest::TearDown();
    }
    // Optional, so that the scope starts in SetUp and ends in TearDown instead of lasting as long
    // as the fixture object.
    std::optional<coretest::ScopedCore> core_;
    std::optional<coretest::ScopedSharedStores> sharedStores_;
    // Made key and visible before it is returned, so code that looks for the key window finds this
    // width.
    std::shared_ptr<platform::ui::Window> keyWindow(double width, double height = 800) {
        auto window = platform::ui::Window::create(platform::ui::Rect{0, 0, width, height});
        window->makeKeyAndVisible();
        return window;
    }
    // A configuration over the test's own stores whose remote values are the given texts.
    std::shared_ptr<VelkConfig> configWithRemoteValues(const std::map<std::string, std::string>& entries) {
        // The client and the two local stores get separate files in the fixture's folder. The file
        // names are fixed, so a second call within one case opens the same files again.
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = "rails";
        auto client = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        auto config = VelkConfig::create(VelkLocalStorage::create(
            platform::store::UserDefaults::openFile(folder_.path() / "standard.sqlite"),
            platform::store::UserDefaults::openFile(folder_.path() / "group.sqlite")));
        // The remote part is made from the configuration and then attached to it; the fixture's
        // destructor detaches it again.
        config->setVelkRemoteConfigurable(VelkFirebaseRemoteConfig::create(config, client));
        // Each text is boxed as bytes and handed over as a default of the client, so the values
        // can be read without a fetch.
        platform::AnyMap map;
        for (const auto& [k, v] : entries)
            map.set(k, platform::AnyValue::box(platform::Data::fromString(v)));
        client->setDefaults(map);
        // Kept until the fixture goes, so that neither object depends on the case holding on to
        // the returned pointer.
        clients_.push_back(client);
        configs_.push_back(config);
        return config;
    }
    // Fills sectionList directly, so sectionWrites is still 0 when the case starts. Pass
    // ScreenViewModel, or another type derived from ViewModel, where the case needs more than
    // stored fields.
    template <class VM = ViewModel> std::shared_ptr<VM> viewModel(std::vector<AggregationViewSection> sections = {}) {
        auto vm = std::make_shared<VM>();
        vm->sectionList = std::move(sections);
        return vm;
    }

    // Declared before the clients and configurations. Members are destroyed in reverse order, so
    // the folder outlasts the objects whose files lie in it.
    coretest::TempFolder folder_;
    std::shared_ptr<subprofiletest::FixedAccount> account;
    std::vector<std::shared_ptr<platform::remoteconfig::RemoteConfig>> clients_;
    std::vector<std::shared_ptr<VelkConfig>> configs_;

    // The body runs before the members are destroyed, so the configurations are still alive here
    // and can let go of their remote part.
    ~AggregationTest() override {
        for (auto& c : configs_)
            c->setVelkRemoteConfigurable(nullptr);
    }
};

// Sets the text size and leaves the other traits at their defaults; the width class reaches the
// view model through its layout inputs.
inline platform::ui::TraitCollection traits(platform::ui::ContentSizeCategory size = platform::ui::ContentSizeCategory::large) {
    platform::ui::TraitCollection t;
    t.preferredContentSizeCategory = size;
    return t;
}

} // namespace tovix::aggtest
