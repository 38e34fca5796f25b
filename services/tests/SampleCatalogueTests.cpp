// The sample catalogue read with the app's own readers, through the REST kit; every link in
// it followed to an answer of the local services; the catalogue's endpoints called through
// the app's endpoint factory.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "restkit/src/tovix/Video/VideoURI.hpp"
#include "services/src/Services.hpp"
#include "testing/TempFolder.hpp"
#include "services/tests/ServicesTestSupport.hpp"

namespace {

using Json = nlohmann::json;

// An endpoint named by its path alone, as a sample file's place names it.
class PathURI : public restkit::ResourceURI {
public:
    // The path is relative and has no leading slash, as in "v2/home": the context it is loaded
    // with supplies the host and the folder in front of it.
    explicit PathURI(std::string path) : path_(std::move(path)) {}
    std::string path() const override { return path_; }

private:
    std::string path_;
};

// A path with query items, as the app's page and menu requests carry them.
class QueryURI : public PathURI {
public:
    // The base class keeps the path and this one adds the query, so a test can send a query of its
    // own making, such as channel ids with spaces round the comma, to the same reader.
    QueryURI(std::string path, std::vector<restkit::URLQueryItem> items)
        : PathURI(std::move(path)), items_(std::move(items)) {}
    std::vector<restkit::URLQueryItem> queryItems() const override { return items_; }

private:
    std::vector<restkit::URLQueryItem> items_;
};

using servicestest::Catalogue;
using servicestest::Loaded;
using servicestest::loadResource;

// The folder on disk tells the tests which samples exist. Most bodies are then fetched from the
// running service under the same relative path without ".json", so what is checked is the served
// answer.
const std::filesystem::path kCatalogue = std::filesystem::path(VELK_SERVICES_DATA_DIR) / "catalogue";

// The members are public because the checks built by readWith are free functions that call load on
// the fixture from outside. Each test gets a fixture of its own, and with it freshly started
// services and a new state folder.
class SampleCatalogue : public ::testing::Test {
public:
    // The port is read after start() has succeeded. When the start fails, the assertion leaves
    // client_ null, and gtest does not run the test body after a fatal failure in SetUp, so the
    // null client is not used.
    void SetUp() override {
        ASSERT_TRUE(services_.start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_.port());
        // Targets go out exactly as written, as the app sends its paths.
        client_->set_url_encode(false);
        // The walks over the sample send hundreds of requests one after another, so the connection
        // is kept instead of being opened anew for each.
        client_->set_keep_alive(true);
    }

    // Through "/catalogue/", as the tests' contexts name it.
    Catalogue catalogue() const {
        return Catalogue(*platform::Url::parse(services_.baseURL() + "/catalogue/"));
    }
    // At the root of the host, as the app's catalogue context names it.
    Catalogue atRoot() const { return Catalogue(*platform::Url::parse(services_.baseURL() + "/")); }

    // Creates the resource for the model T and hands it to loadResource, which gives back the
    // value or the error. A test thus goes through the REST kit's request and decoding, where
    // get() below shows the raw body.
    template <typename T> Loaded<T> load(const restkit::ResourceURI& uri) {
        return loadResource(restkit::Resource<T>::create(uri, catalogue()));
    }

    // The body as the services answer it, parsed; null when the answer is no JSON.
    Json get(const std::string& target, int* status = nullptr) {
        // The body is parsed whatever the status is, so error answers come back as JSON too. A
        // request that got no response at all gives status 0 and a null value.
        auto res = client_->Get(target);
        if (status)
            *status = res ? res->status : 0;
        if (!res)
            return Json();
        // With exceptions turned off, a body that is not JSON gives a discarded value, which is
        // different from null: callers test it with is_discarded(). Null here means that no
        // response came, or that the body was the JSON word null.
        return Json::parse(res->body, nullptr, false);
    }

    ::testing::TempFolder state_{"velk-services"};
    // Order matters among these members: the options are built from state_, which must exist
    // before the services. Destruction runs the other way, so the client goes first, then the
    // services, then the folder that holds their state.
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    std::unique_ptr<httplib::Client> client_;
};

// Counts the entries of the list found by following the keys down from raw. A missing key, a step
// that is not an object and an end that is not an array all count as 0, so a sample without a list
// is expected to read as an empty list. An empty path counts raw itself.
std::size_t sizeAt(const Json& raw, std::initializer_list<const char*> path) {
    const Json* at = &raw;
    for (const char* key : path) {
        // The key has to be checked before the step below: operator[] on a const Json must not be
        // given a key that is absent.
        if (!at->is_object() || !at->contains(key))
            return 0;
        at = &(*at)[key];
    }
    return at->is_array() ? at->size() : 0;
}

// Every record inside a document read alone with its reader, so a lenient reader that
// would quietly drop an entry (or a whole list) cannot hide a bad sample.
void checkEmbeddedRecords(const Json& value, const std::string& where) {
    // The elements keep the same "where", the sample file's path, so a failure deep inside a
    // document still names the file to open.
    if (value.is_array()) {
        for (const auto& element : value)
            checkEmbeddedRecords(element, where);
        return;
    }
    if (!value.is_object())
        return;
    // Videos and shows are told by their "_entity" word. Collections and series are told further
    // down by their own link, so one object can pass through both kinds of test.
    const auto entity = value.value("_entity", std::string());
    if (entity == "video") {
        // A failure here is an EXPECT, so the walk still goes down into this record's members. The
        // ASSERTs for collections and series below leave this call only: the children of that
        // record are skipped, and the callers go on with its neighbours.
        auto video = platform::json::decode<restkit::Video>(value);
        EXPECT_TRUE(video) << where << ": video " << value.value("houseNumber", "?") << ": "
                           << (video ? "" : video.error().localizedDescription());
    } else if (entity == "show") {
        auto show = platform::json::decode<restkit::Show>(value);
        EXPECT_TRUE(show) << where << ": show " << value.value("slug", "?");
    }
    // Each level is tested before it is read, since "_links" or "self" may be absent or of another
    // type. An object without a link of its own gives an empty string, which matches neither
    // prefix below.
    const auto self =
        value.contains("_links") && value["_links"].is_object() && value["_links"].contains("self")
            ? value["_links"]["self"].value("href", std::string())
            : std::string();
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test:
    // "/collection/207" passes and "/v2/collection/207" does not.
    if (self.rfind("/collection/", 0) == 0) {
        auto collection = platform::json::decode<restkit::MixedCollection>(value);
        ASSERT_TRUE(collection) << where << ": collection " << self;
        // Decoding can succeed although entries were dropped, so the number of items read is held
        // against the number in the raw JSON. With 8 entries in the file and 7 read, this fails
        // where the decode above did not.
        EXPECT_EQ(collection.value().items().size(), sizeAt(value, {"items"})) << where << ": " << self;
    }
    if (self.rfind("/series/", 0) == 0) {
        auto series = platform::json::decode<restkit::Series>(value);
        ASSERT_TRUE(series) << where << ": series " << self;
        EXPECT_EQ(series.value().episodes().size(), sizeAt(value, {"_embedded", "videoEpisodes"})) << self;
    }
    // The walk goes on into records that were just decoded. A video in a collection on a page is
    // therefore read three ways: as part of the page, as part of the collection, and alone.
    for (const auto& [key, member] : value.items())
        checkEmbeddedRecords(member, where);
}

// One reader per kind of sample file, picked by the file's place below the catalogue.
using Check = std::function<void(SampleCatalogue&, const std::string& path, const Json& raw)>;

// Makes the check for one model: load the path as T through the REST kit, stop at a failed load,
// then run "more" on the value and the raw JSON. The default null becomes an empty function, which
// is tested before the call. "more" is captured by copy, so the check can be kept in a table after
// this call has returned.
template <typename T>
Check readWith(std::function<void(const T&, const Json&, const std::string&)> more = nullptr) {
    return [more](SampleCatalogue& test, const std::string& path, const Json& raw) {
        auto loaded = test.template load<T>(PathURI(path));
        // Inside the lambda a failed assertion returns from the lambda alone. The loop over the
        // files goes on, so one run reports every sample that does not load.
        ASSERT_TRUE(loaded) << path << ": " << loaded.error().localizedDescription();
        if (more)
            more(loaded.value(), raw, path);
    };
}

// The names come from the folder and the bodies from the service. Each file passes three stages:
// it must parse as JSON, the records inside it must decode alone, and the whole must load with the
// reader picked by its path. A new kind of sample file needs a row in the table, or the test
// fails.
TEST_F(SampleCatalogue, EverySampleFileDecodesWithTheAppsReaders) {
    using namespace restkit;
    // The patterns are matched against the whole path, so "v2/show/[^/]+" takes
    // "v2/show/river-town" but neither "v2/shows" nor a path one level deeper. The first row that
    // matches is used.
    const std::vector<std::pair<std::regex, Check>> readers = {
        {std::regex("v2/(home|channel/[^/]+|category/[^/]+)"),
         readWith<restkit::Category>(
             [](const restkit::Category& page, const Json& raw, const std::string& path) {
                 EXPECT_EQ(page.collections.size(), sizeAt(raw, {"_embedded", "collections"})) << path;
                 // An empty featured collection is allowed for a page narrowed to some channels,
                 // as a later test expects, but not for the sample file as it stands.
                 EXPECT_FALSE(page.featuredCollection.items().empty()) << path;
             })},
        {std::regex("v2/collection/[^/]+"), readWith<MixedCollection>()},
        {std::regex("v2/show/[^/]+"),
         readWith<restkit::Show>([](const restkit::Show& show, const Json& raw, const std::string& path) {
             EXPECT_EQ(show.seriesList().size(), sizeAt(raw, {"_embedded", "seriesList"})) << path;
             EXPECT_EQ(show.videoExtras().size(), sizeAt(raw, {"_embedded", "videoExtras"})) << path;
             // This has to be an ASSERT, since the next line reads through the selected series.
             ASSERT_TRUE(show.selectedSeries()) << path;
             EXPECT_FALSE(show.selectedSeries()->episodes().empty()) << path;
             EXPECT_TRUE(ShowSummary::fromShow(show)) << path;
         })},
        {std::regex("v2/series/[^/]+/[^/]+"), readWith<restkit::Series>()},
        {std::regex("v2/video/[^/]+"),
         readWith<restkit::Video>([](const restkit::Video& video, const Json&, const std::string& path) {
             ASSERT_TRUE(video.playlist()) << path;
             // The size is fixed before front() is used twice below: a video's playlist holds
             // exactly one entry.
             ASSERT_EQ(video.playlist()->size(), 1u) << path;
             EXPECT_TRUE(video.playlist()->front().streams.hls.url(true)) << path;
             // The comparison works both ways: a video that announces captions must have a caption
             // file, and one that does not must have none.
             EXPECT_EQ(video.playlist()->front().captionsSrcVtt.has_value(), video.captionsAvailable())
                 << path;
         })},
        {std::regex("v2/livestreams"),
         readWith<VideoList>([](const VideoList& list, const Json& raw, const std::string& path) {
             EXPECT_EQ(list.videos.size(), sizeAt(raw, {"items"})) << path;
         })},
        {std::regex("v2/navigation/(channels|categories)"),
         readWith<NavigationList>([](const NavigationList& list, const Json& raw, const std::string& path) {
             EXPECT_EQ(list.items.size(), sizeAt(raw, {"items"})) << path;
         })},
        {std::regex("v3/navigation/mobile"), readWith<restkit::NavigationMainMenuList>()},
        {std::regex("v2/browse"),
         readWith<BrowseList>([](const BrowseList& list, const Json& raw, const std::string& path) {
             EXPECT_EQ(list.items.size(), sizeAt(raw, {"_embedded", "items"})) << path;
         })},
        {std::regex("v2/messages"), readWith<std::vector<Message>>([](const std::vector<Message>& list,
                                                                      const Json& raw, const std::string&) {
             // The raw document is itself the list here, so its own size is the count. The sizes
             // must agree before the loop uses one index for both lists.
             ASSERT_EQ(list.size(), raw.size());
             for (std::size_t i = 0; i < list.size(); ++i)
                 EXPECT_EQ(list[i].links.size(), sizeAt(raw[i], {"links"}));
         })},
        {std::regex("v2/alert/[^/]+"),
         readWith<restkit::ProductAlert>([](const restkit::ProductAlert& alert, const Json&,
                                            const std::string&) { EXPECT_TRUE(alert.link); })},
        {std::regex("v2/related/show/[^/]+"),
         readWith<RelatedShowList>([](const RelatedShowList& list, const Json& raw, const std::string& path) {
             EXPECT_EQ(list.items.size(), sizeAt(raw, {"items"})) << path;
         })},
        {std::regex("v2/shows(/cc|/ad)?"),
         readWith<ShowsIndex>([](const ShowsIndex& index, const Json& raw, const std::string& path) {
             // The number of groups is settled first. Then, within each group, the summaries must
             // be as many as the shows they were made from.
             ASSERT_EQ(index.groups.size(), sizeAt(raw, {"items"})) << path;
             for (const auto& group : index.groups)
                 EXPECT_EQ(group.showSummaries.size(), group.shows.size())
                     << path << " " << group.groupingName;
         })},
        {std::regex("v3/image/avatar"), readWith<std::vector<restkit::Image>>()},
    };

    // Counts the files by version and folder. It feeds the minimum numbers at the end, which fail
    // if part of the sample is removed.
    std::map<std::string, int> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kCatalogue)) {
        if (!entry.is_regular_file())
            continue;
        auto relative = std::filesystem::relative(entry.path(), kCatalogue).generic_string();
        // The extension is asserted first because the next lines cut five characters, the length
        // of ".json", off the name without looking at them.
        ASSERT_EQ(entry.path().extension(), ".json") << relative;
        const auto path = relative.substr(0, relative.size() - 5);
        auto raw = get("/catalogue/" + path);
        ASSERT_FALSE(raw.is_discarded()) << path << " is not JSON";
        checkEmbeddedRecords(raw, path);
        bool read = false;
        for (const auto& [pattern, check] : readers)
            if (std::regex_match(path, pattern)) {
                // The file counts as read once a pattern matched, even if its check failed: that
                // failure is already recorded, and the message about a missing reader is kept for
                // files that match no row.
                check(*this, path, raw);
                read = true;
                break;
            }
        EXPECT_TRUE(read) << "no reader for the sample file " << path;
        // The search for the slash starts at 3, behind "v2/", so the key is the version and the
        // first folder. "v2/channel/news" counts under "v2/channel"; "v2/home" has no further
        // slash and counts under its whole path.
        ++seen[path.substr(0, path.find('/', 3))];
    }
    // The promised sample: channels (one for children), categories, shows, live streams.
    EXPECT_GE(seen["v2/channel"], 3);
    // A folder that did not come up in the walk is created by operator[] with the count 0, so it
    // fails the comparison in the ordinary way.
    EXPECT_GE(seen["v2/category"], 6);
    EXPECT_GE(seen["v2/show"], 12);
    EXPECT_EQ(seen["v2/alert"], 1);
    // From here on the paths come from the app's own URI classes instead of file names, which
    // shows that those classes lead to the same samples.
    auto streams = load<VideoList>(LivestreamsURI());
    ASSERT_TRUE(streams);
    EXPECT_GE(streams.value().videos.size(), 4u);
    auto kids = load<restkit::Category>(ChannelURI(APIVersion::v2, "velk4kids", false));
    ASSERT_TRUE(kids);
    EXPECT_EQ(kids.value().title, "Tovix Kids");
}

// Follows the app's first steps in order: the menu, the home page, then one show. The exact
// numbers are part of the sample, so a changed rail in the home file needs a change here.
TEST_F(SampleCatalogue, TheMenuHomeAndShowOfTheMainJobDecode) {
    auto menu = load<restkit::NavigationMainMenuList>(restkit::NavigationMainMenuItemURI("", ""));
    ASSERT_TRUE(menu) << menu.error().localizedDescription();
    EXPECT_GE(menu.value().items.size(), 4u);

    auto home = load<restkit::Category>(restkit::HomeURI(restkit::APIVersion::v2, false, false));
    ASSERT_TRUE(home) << home.error().localizedDescription();
    EXPECT_EQ(home.value().collections.size(), 8u);
    EXPECT_EQ(home.value().alertId, "7");
    // Two rails hold eight or more, so they end on "View All"; the others six.
    const std::map<std::string, std::size_t> sizes = {{"New this week", 8}, {"Popular", 9}};
    for (const auto& rail : home.value().collections) {
        auto size = sizes.find(rail.title);
        // Rails missing from the map must hold exactly six items. "New this week" and "Popular"
        // are looked up by title, so renaming one of them in the sample makes it fall under the
        // rule of six.
        EXPECT_EQ(rail.items().size(), size == sizes.end() ? 6u : size->second) << rail.title;
        for (const auto& item : rail.items()) {
            ASSERT_TRUE(item);
            ASSERT_TRUE(item->thumbnail());
            // The prefix contains the base URL of the services started for this test, port
            // included. A thumbnail on another host or port fails, as does one outside "/images/".
            EXPECT_EQ(item->thumbnail()->rfind(services_.baseURL() + "/images/", 0), 0u)
                << *item->thumbnail();
        }
    }

    auto show = load<restkit::Show>(
        restkit::ShowURI("harbour-lights", std::nullopt, std::nullopt, true, std::nullopt));
    ASSERT_TRUE(show) << show.error().localizedDescription();
    EXPECT_EQ(show.value().title(), "Harbour Lights");
    // The show is asked for with its series embedded, the fourth argument of the URI. Without them
    // the list comes back empty, as the factory's case for a show by id expects.
    EXPECT_EQ(show.value().seriesList().size(), 2u);
    EXPECT_FALSE(show.value().videoExtras().empty());
    EXPECT_TRUE(show.value().audioDescriptionAvailable());
}

// The players' reporters take a media event's content id from the video's analytics block: a
// video without it reaches no collector that needs the id (the tag collector says "unknown").
TEST_F(SampleCatalogue, EveryVideoCarriesTheAnalyticsIdsOfItsMediaEvents) {
    int videos = 0;
    // The files lie side by side in this folder, and the file's name without its extension is the
    // house number. That name is both the argument of the request and the value the ids are
    // compared with.
    for (const auto& file : std::filesystem::directory_iterator(kCatalogue / "v2" / "video")) {
        const auto houseNumber = file.path().stem().string();
        auto video = load<restkit::Video>(restkit::VideoURI(houseNumber));
        ASSERT_TRUE(video) << houseNumber << ": " << video.error().localizedDescription();
        const auto& analytics = video.value().analytics();
        ASSERT_TRUE(analytics) << houseNumber;
        // Three separate fields have to carry the same id. For a file named ZW1001A001S00.json
        // each of them must be "ZW1001A001S00".
        EXPECT_EQ(analytics->dataLayerId, houseNumber);
        EXPECT_EQ(analytics->dataLayerEpisodeId, houseNumber);
        EXPECT_EQ(analytics->oztamMediaId, houseNumber);
        EXPECT_TRUE(analytics->dataLayerStreamType == "live" || analytics->dataLayerStreamType == "ondemand")
            << houseNumber;
        ++videos;
    }
    // The checks above sit in a loop, so an empty folder would pass them unseen. The count makes
    // sure that a real number of videos was looked at.
    EXPECT_GT(videos, 50);
}

// What the app shell's menu needs of the sample: a logo image on each channel, a
// parental-filter entry among the channels, and the "more" entry with the more-apps link and
// the social entry of two web links.
TEST_F(SampleCatalogue, TheMenuHasTheShellsEntries) {
    auto menu = load<restkit::NavigationMainMenuList>(restkit::NavigationMainMenuItemURI("", ""));
    ASSERT_TRUE(menu) << menu.error().localizedDescription();
    const auto& items = menu.value().items;
    // Gives a pointer into the list it was handed, or null when the id is absent. The pointers
    // stay good as long as "menu" lives and its lists are unchanged, which holds to the end of
    // this test.
    auto find = [](const std::vector<restkit::NavigationMainMenuItem>& list, const std::string& id) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.id == id; });
        return it == list.end() ? nullptr : &*it;
    };
    auto channels = find(items, "channels");
    // The pointer is tested before its list, and both before the list is read below: an entry can
    // exist without children.
    ASSERT_TRUE(channels && channels->items);
    ASSERT_TRUE(find(*channels->items, "parental-filter"));
    // The channels list mixes real channels with one entry that opens the filter. That entry has
    // no logo to check, so it is passed over.
    for (const auto& channel : *channels->items) {
        if (channel.id == "parental-filter")
            continue;
        ASSERT_TRUE(channel.images) << channel.id;
        auto logo = std::find_if(channel.images->begin(), channel.images->end(),
                                 [](const auto& image) { return image.name == "logoUrl"; });
        // The search result is asserted against the end of the list before the URL behind it is
        // read.
        ASSERT_NE(logo, channel.images->end()) << channel.id;
        EXPECT_EQ(logo->url.rfind(services_.baseURL() + "/images/", 0), 0u) << logo->url;
    }
    auto more = find(items, "more");
    ASSERT_TRUE(more && more->items);
    auto apps = find(*more->items, "more-velk");
    ASSERT_TRUE(apps);
    // The path is an optional, so the expected value is wrapped in one as well: an entry without a
    // path fails the comparison and nothing is read through it.
    EXPECT_EQ(apps->path, std::optional<std::string>("/more-velk"));
    EXPECT_EQ(apps->title, std::optional<std::string>("More Velk apps"));
    auto social = find(*more->items, "social");
    ASSERT_TRUE(social && social->items);
    ASSERT_EQ(social->items->size(), 2u);
    for (const auto& link : *social->items) {
        ASSERT_TRUE(link.path) << link.id;
        EXPECT_EQ(link.path->rfind("https://", 0), 0u) << *link.path;
    }
    // A child's menu keeps the shell's entries and only children's channels.
    auto narrowed = get("/catalogue/v3/navigation/mobile?include=personalize,a-z&channel=velk4kids");
    ASSERT_TRUE(narrowed.is_object());
    // The narrowed menu is read as raw JSON. The ids of the top level and of the channels group
    // are gathered apart, because the channel filter must shorten the second list and leave the
    // first.
    std::vector<std::string> kept;
    std::vector<std::string> topLevel;
    for (const auto& entry : narrowed["items"]) {
        topLevel.push_back(entry.value("id", ""));
        if (entry.value("id", "") == "channels")
            for (const auto& channel : entry["items"])
                kept.push_back(channel.value("id", ""));
    }
    // Vectors compare by order too: the channel comes first and the filter entry after it.
    EXPECT_EQ(kept, (std::vector<std::string>{"velk4kids", "parental-filter"}));
    EXPECT_NE(std::find(topLevel.begin(), topLevel.end(), "more"), topLevel.end());
    // "0" filters nothing: an adult's menu has every channel.
    auto adult = get("/catalogue/v3/navigation/mobile?include=personalize,a-z&channel=0");
    ASSERT_TRUE(adult.is_object());
    for (const auto& entry : adult["items"]) {
        if (entry.value("id", "") == "channels") {
            // The count is held against the unfiltered menu loaded at the start of the test, so it
            // includes the parental-filter entry on both sides.
            EXPECT_EQ(entry["items"].size(), channels->items->size());
        }
    }
}

// Every link of the sample, of every kind, followed to an answer of the services.
class LinkWalk : public SampleCatalogue {
protected:
    // The kind decides how a found text becomes a request: an api href is put below
    // "/catalogue/v2/", an app link goes through resolveAppLink, an alert id goes to the alert
    // endpoint, and an address has the services' base URL cut off.
    enum class Kind { api, app, alert, address };

    // Walks a document down to its strings and files each link under its kind. What a string means
    // depends on the member that holds it and on the member above, so both names travel along.
    // "where" is the path of the document, for the failure message.
    void collect(const Json& value, const std::string& key, const std::string& parentKey,
                 const std::string& where) {
        if (value.is_array()) {
            // Elements get the array's own name as key and as parent key. In {"links": [{"href":
            // "/show/x"}]} the object inside the array has the key "links", so its "href" sees
            // "links" as parent and is filed as an app link.
            for (const auto& element : value)
                collect(element, key, key, where);
            return;
        }
        if (value.is_object()) {
            for (const auto& [k, member] : value.items()) {
                // A video's analytics values are reported as they are, never requested.
                if (k == "analytics")
                    continue;
                // An alert is reached by its id, which no rule for strings would recognise, so it
                // is picked up here. The walk still goes into the alert for the links it may hold.
                if (k == "alert" && member.is_object() && member.contains("id"))
                    links_.emplace(std::make_pair(Kind::alert, member["id"].get<std::string>()), where);
                collect(member, k, key, where);
            }
            return;
        }
        // Numbers, booleans and null hold no link.
        if (!value.is_string())
            return;
        const auto text = value.get<std::string>();
        // A message's link without an address only closes the message: nothing to follow.
        if (key == "href" && parentKey == "links" && text.empty())
            return;
        // The order of these tests matters. An "href" below "deeplink", "links" or "link" is a
        // route inside the app, while one elsewhere, such as below "self", names a catalogue
        // resource. A "path" that holds a web address is also filed as an app link here, before
        // the test for "http" could take it.
        if (text.rfind("tovix://", 0) == 0 || key == "path" ||
            (key == "href" && (parentKey == "deeplink" || parentKey == "links" || parentKey == "link")))
            links_.emplace(std::make_pair(Kind::app, text), where);
        else if (key == "href")
            links_.emplace(std::make_pair(Kind::api, text), where);
        else if (text.rfind("http", 0) == 0)
            links_.emplace(std::make_pair(Kind::address, text), where);
    }

    // A playback token for the house number, from the signer, as the app asks for it.
    std::string token(const std::string& houseNumber) {
        // The reference points into the map, so filling it stores the token. Several links of one
        // video then share one signature, and an empty result is asked for again the next time.
        auto& kept = tokens_[houseNumber];
        if (kept.empty())
            kept = signedToken(houseNumber);
        return kept;
    }
    // Builds the signer's request as text and asks for the token with it. The text is signed
    // complete, path and query in this order, and the signature is then appended as the last item,
    // so it does not cover itself.
    std::string signedToken(const std::string& houseNumber) {
        char stamp[64];
        // "%lf" prints the time with six decimals, and the same printed text goes into the signed
        // string and the request. Formatting it a second time could give a different text.
        std::snprintf(stamp, sizeof stamp, "%lf", platform::Clock::shared()->now().timeIntervalSince1970());
        auto text = "/auth/hls/sign?ts=" + std::string(stamp) + "&hn=" + houseNumber + "&d=ios-mobile";
        auto res = client_->Get(
            text + "&sig=" +
            platform::crypto::hexEncode(platform::crypto::hmacSha256("VelkLocalPlaybackSigningKey", text)));
        EXPECT_TRUE(res && res->status == 200) << houseNumber;
        // The token becomes a query value in the caller's target, and the client sends targets as
        // written. A "&" or "+" left in it would change the query, so it is encoded here. Without
        // a response the result is empty.
        return res ? platform::percentEncode(res->body, platform::UrlCharacterSet::unreserved) : "";
    }

    // An app link as the app's link resolver reads it: lower-cased, the action word and its
    // components, and the catalogue endpoint the screen of that action loads. An action the
    // app has no row for goes to the remap endpoint. Empty: a screen with no catalogue load.
    std::string resolveAppLink(const std::string& received, bool allowRemap, std::string* why) {
        // Without the scheme (or the one leading "/") and the query.
        auto bare = [](const std::string& text) {
            auto rest = text.rfind("tovix://", 0) == 0 ? text.substr(8) : text.substr(text[0] == '/' ? 1 : 0);
            return rest.substr(0, rest.find('?'));
        };
        // A web page of a menu entry (the social links) opens in the in-app browser.
        if (received.rfind("https://", 0) == 0 || received.rfind("http://", 0) == 0)
            return "";
        // The copy is lower-cased for choosing the action and building the endpoint. "received"
        // keeps its letters, because the remap endpoint further down is asked with the link as it
        // was written.
        std::string link = received;
        for (char& c : link)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto rest = bare(link);
        std::vector<std::string> parts;
        // Splits at the slashes and drops empty pieces. "show//a/" gives "show" and "a": at 5 the
        // next slash is at 5 too, so nothing is added. The loop also runs with "at" equal to the
        // size, where it adds nothing, and ends on the step after.
        for (std::size_t at = 0; at <= rest.size();) {
            auto end = std::min(rest.find('/', at), rest.size());
            if (end > at)
                parts.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
        // An empty result can mean a screen that loads nothing or a link that leads nowhere. The
        // two are told apart by "why", which is set on failure alone, so the caller must hand in
        // an empty string and test it first.
        if (parts.empty()) {
            *why = "no action";
            return "";
        }
        const auto action = parts[0];
        // The number of components behind the action word. There is at least one part here, so the
        // subtraction cannot wrap round.
        const auto n = parts.size() - 1;
        // The components with their slashes again, ready to be put behind an endpoint: the parts
        // "show", "river-town", "series", "1" give "/river-town/series/1".
        auto joined = [&] {
            std::string out;
            for (std::size_t i = 1; i < parts.size(); ++i)
                out += "/" + parts[i];
            return out;
        };
        // The rows of the app's action table that load from the catalogue: the endpoint, then
        // the components ("show" takes a series or a video of the show too).
        static const std::map<std::string, std::pair<std::string, std::size_t>> rows = {
            {"show", {"v2/show", 3}},
            {"video", {"v2/video", 1}},
            {"channel", {"v2/channel", 1}},
            {"category", {"v2/category", 1}},
            {"collection", {"v2/collection", 1}}};
        // Components after "home" are ignored, unlike those of the two screens below, which must
        // stand alone to count as known.
        if (action == "home")
            return "v2/home";
        // The more-apps screen shows only its layout file.
        if (action == "more-velk" && n == 0)
            return "";
        // The settings screen reads nothing of the catalogue.
        if (action == "settings" && n == 0)
            return "";
        // "shows/cc" has an index of its own; another component, or none, leads to the full index.
        if (action == "shows")
            return n && parts[1] == "cc" ? "v2/shows/cc" : "v2/shows";
        // The user's own lists: the user-data service feeds that screen.
        if (action == "user" && n && parts[1] == "watchlist")
            return "";
        // The second number of a row is the most components its action takes.
        // "show/harbour-lights/video/zw1001a003s00" has three and becomes
        // "v2/show/harbour-lights/video/zw1001a003s00". A bare "show", or "video" with two
        // components, falls through to the remap endpoint.
        if (auto row = rows.find(action); row != rows.end() && n >= 1 && n <= row->second.second)
            return row->second.first + joined();
        // No row: the remap endpoint is asked, with the link's own letter case.
        int status = 0;
        // When no remap is allowed nothing is requested and the status stays 0. The test below
        // then ends on the status and does not look into the null value, on which value() would
        // throw.
        auto remap = allowRemap ? get("/catalogue/v2/remap/" + bare(received), &status) : Json();
        if (status != 200 || remap.value("status", "") != "ok") {
            *why = allowRemap ? "the remap endpoint does not know " + received : "no screen for " + received;
            return "";
        }
        // The link from the remap answer is resolved by the same rules, this time without a remap.
        // An answer that itself needs remapping is reported as having no screen, so two links that
        // name each other cannot make this run for ever.
        return resolveAppLink(remap["_links"]["deeplink"].value("href", ""), false, why);
    }

    // A set of link and place: the same link found in two documents is kept twice, so each place
    // is checked for a usable link. Equal targets are merged later, before the requests are sent.
    std::set<std::pair<std::pair<Kind, std::string>, std::string>> links_;
    std::map<std::string, std::string> tokens_;
};

// Works in three steps: gather the links from the served samples and from answers the services
// compose, turn each into a target and the name of its kind, then request each distinct target
// once. A link that cannot be turned into a target ends the test before a request is sent.
TEST_F(LinkWalk, EveryLinkInTheSampleResolvesToAnAnswer) {
    const auto base = services_.baseURL();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kCatalogue))
        if (entry.is_regular_file()) {
            auto relative = std::filesystem::relative(entry.path(), kCatalogue).generic_string();
            auto path = relative.substr(0, relative.size() - 5);
            // The document is the top, so it has no key and no parent key.
            collect(get("/catalogue/" + path), "", "", path);
        }
    // The answers made by the services rather than read from a file carry links too.
    for (const char* path : {"v2/search?keyword=the", "v2/nownext/LIVETOVIX1", "v2/show/big-night/series/1",
                             "v2/videos/LIVEKIDS,ZW1001A001S00", "v3/shows/river-town,fault-lines"})
        collect(get(std::string("/catalogue/") + path), "", "", path);

    // Each kind of link, and what answers it.
    std::map<std::string, int> followed;
    // Targets already queued. Different links often lead to one target, and asking for it once is
    // enough.
    std::set<std::string> done;
    std::vector<std::pair<std::string, std::string>> requests; // target, where it was found
    for (const auto& [link, where] : links_) {
        const auto& [kind, text] = link;
        std::string target;
        std::string what;
        switch (kind) {
        // These hrefs are as the samples hold them, with their leading slash, so "/collection/207"
        // becomes "/catalogue/v2//collection/207". The doubled slash is sent as it stands and has
        // to be answered.
        case Kind::api:
            // As the href endpoint description builds it: "v2/" and the href as handed out.
            target = "/catalogue/v2/" + text;
            what = "api href";
            break;
        case Kind::alert:
            target = "/catalogue/v2/alert/" + text;
            what = "product alert";
            break;
        case Kind::app: {
            std::string why;
            auto endpoint = resolveAppLink(text, true, &why);
            // "why" is tested before the endpoint, as an empty endpoint is a valid outcome when no
            // reason was given.
            ASSERT_TRUE(why.empty()) << where << ": " << text << ": " << why;
            if (endpoint.empty()) {
                // The link counts as followed, so its kind can be required at the end, but there
                // is nothing to request. "continue" goes on with the next link, past the code
                // after the switch.
                ++followed["app screen without catalogue load"];
                continue;
            }
            target = "/catalogue/" + endpoint;
            what = "app link";
            break;
        }
        case Kind::address: {
            // The slash behind the base matters: without it a longer port number that starts with
            // the same digits would pass as an address of the services.
            ASSERT_EQ(text.rfind(base + "/", 0), 0u)
                << where << ": " << text << " is not an address of the services";
            // Cutting the base leaves the path with its leading slash, as the client expects a
            // target.
            target = text.substr(base.size());
            // The first folder below "/hls/" is the house number, and the token is asked for that
            // number. Addresses outside "/hls/" are requested as they are.
            static const std::regex hls(R"(/hls/([A-Za-z0-9]+)/.*)");
            std::smatch m;
            if (std::regex_match(target, m, hls)) {
                // The token is appended with "?" or "&", depending on whether the address already
                // carries a query.
                target += (target.find('?') == std::string::npos ? "?hdnea=" : "&hdnea=") + token(m[1].str());
                what = "rendition";
            } else {
                // Names the kind after the first folder: in "/images/a.png" the second slash is at
                // 7, so six characters from 1 on give "images". The list of required kinds at the
                // end uses these names.
                what = target.substr(1, target.find('/', 1) - 1);
            }
            break;
        }
        }
        // Counted before equal targets are merged, so these numbers are of links found, not of
        // requests sent.
        ++followed[what];
        if (done.insert(target).second)
            requests.push_back({target, where + ": " + text});
    }
    // Four clients at once: the generated images take their time.
    std::vector<std::future<std::vector<std::string>>> workers;
    // The requests are dealt out in turn: of ten, worker 1 takes numbers 1, 5 and 9. "w" is
    // captured by value because the loop changes it while the workers run. The list of requests is
    // shared, and nobody alters it until they have finished.
    for (std::size_t w = 0; w < 4; ++w)
        workers.push_back(std::async(std::launch::async, [&, w] {
            // A client for each worker, with the same settings as the fixture's, so no connection
            // is used by two threads.
            httplib::Client client("127.0.0.1", services_.port());
            client.set_url_encode(false);
            client.set_keep_alive(true);
            // Failures are collected as text and handed back through the future, and the main
            // thread records them. The report is thus written in one place, in the order of the
            // workers.
            std::vector<std::string> failures;
            for (std::size_t i = w; i < requests.size(); i += 4) {
                auto res = client.Get(requests[i].first);
                // No response fails like a bad status does. A redirect counts as a failure too,
                // since it is not in the range from 200 to 299.
                if (!res || res->status < 200 || res->status >= 300)
                    failures.push_back(requests[i].second + " → " + requests[i].first + ": " +
                                       (res ? std::to_string(res->status) + " " + res->body : "no answer"));
            }
            return failures;
        }));
    // get() waits for its worker to finish, so the results are complete when the checks below run.
    for (auto& worker : workers)
        for (const auto& failure : worker.get())
            ADD_FAILURE() << failure;
    // Each kind has to occur at least once. If a change to collect() or to the sample made a whole
    // kind vanish, the requests that remain could all succeed and hide it; a kind that is absent
    // reads as 0 here.
    for (const char* kind : {"api href", "app link", "product alert", "images", "rendition", "captions",
                             "app screen without catalogue load"})
        EXPECT_GT(followed[kind], 0) << "no " << kind << " in the sample";
    // A lower bound on the distinct targets, for the same reason.
    EXPECT_GT(done.size(), 300u);
}

// Every endpoint of the factory, with sample arguments, at the root of the host as the app
// calls it, read by its model.
TEST_F(SampleCatalogue, EveryEndpointOfTheFactoryAnswers) {
    using namespace restkit;
    using E = Endpoint;
    const auto context = atRoot();
    // Taken once before the requests; the cases for the programme slots and for the server's time
    // compare with this one moment.
    const auto now = platform::Clock::shared()->now().timeIntervalSince1970();
    // Names paired with functions that run later, in the loop at the end. They capture by
    // reference, so the context and the time must stay in scope until then.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Home",
         [&] {
             EXPECT_EQ(loadResource(E::Home(APIVersion::v2, true, context)).value().collections.size(), 8u);
         }},
        {"Home v3", [&] { EXPECT_TRUE(loadResource(E::Home(APIVersion::v3, false, true, context))); }},
        {"Channel",
         [&] { EXPECT_EQ(loadResource(E::Channel("velk4kids", context)).value().title, "Tovix Kids"); }},
        {"Channel v3", [&] { EXPECT_TRUE(loadResource(E::Channel(APIVersion::v3, "news", context, true))); }},
        {"Category", [&] { EXPECT_EQ(loadResource(E::Category("drama", context)).value().title, "Drama"); }},
        {"CategoryV3", [&] { EXPECT_TRUE(loadResource(E::CategoryV3("arts", true, true, context))); }},
        {"Collection",
         [&] { EXPECT_EQ(loadResource(E::Collection("200", context)).value().items().size(), 8u); }},
        {"CollectionV3", [&] { EXPECT_TRUE(loadResource(E::CollectionV3("100", true, true, context))); }},
        {"ProductAlert", [&] { EXPECT_EQ(loadResource(E::ProductAlert("7", context)).value().id, "7"); }},
        {"Search",
         [&] {
             auto found = loadResource(E::Search("Harbour", std::nullopt, context));
             ASSERT_TRUE(found);
             // The size is asserted before the first element is read.
             ASSERT_EQ(found.value().items.size(), 1u);
             EXPECT_EQ(found.value().items[0].slug(), "harbour-lights");
             EXPECT_EQ(found.value().keyword, "Harbour");
         }},
        {"Search in a channel",
         [&] {
             auto found = loadResource(E::Search("the", std::string("velk4kids"), context));
             ASSERT_TRUE(found);
             EXPECT_FALSE(found.value().items.empty());
             for (const auto& show : found.value().items)
                 EXPECT_EQ(show.channel(), "velk4kids");
             // A search that finds nothing is a successful answer with an empty list, not an
             // error.
             EXPECT_TRUE(
                 loadResource(E::Search("no such words", std::nullopt, context)).value().items.empty());
         }},
        {"Show",
         [&] {
             auto show =
                 loadResource(E::Show("big-night", std::nullopt, std::nullopt, std::nullopt, context));
             ASSERT_TRUE(show);
             // With neither a series nor a video named, the show comes with its second series
             // selected; the next case names the first one to get it.
             EXPECT_EQ(show.value().selectedSeries()->seriesId(), "2");
         }},
        {"Show by series",
         [&] {
             auto show = loadResource(E::Show("big-night", 1, std::nullopt, std::nullopt, context));
             ASSERT_TRUE(show);
             EXPECT_EQ(show.value().selectedSeries()->seriesId(), "1");
         }},
        {"Show by video",
         [&] {
             auto show = loadResource(E::Show("harbour-lights", std::nullopt, std::string("ZW1001A003S00"),
                                              std::nullopt, context));
             ASSERT_TRUE(show);
             // Naming a video selects the series it belongs to: this one is in series 1, while the
             // show without a video opens on series 2.
             EXPECT_EQ(show.value().selectedSeries()->seriesId(), "1");
         }},
        {"Show by id without series",
         [&] {
             auto show =
                 loadResource(E::Show("1002", std::nullopt, std::nullopt, false, std::nullopt, context));
             ASSERT_TRUE(show);
             // A show can be asked for by its number as well as by its slug, and the answer
             // carries the slug.
             EXPECT_EQ(show.value().slug(), "river-town");
             EXPECT_TRUE(show.value().seriesList().empty());
             EXPECT_FALSE(show.value().selectedSeries());
             // Leaving out the series does not take away the video to show on the page.
             EXPECT_TRUE(show.value().highlightVideo());
         }},
        {"ShowUsingHref", [&] { EXPECT_TRUE(loadResource(E::ShowUsingHref("/show/paper-boats", context))); }},
        {"Shows",
         [&] {
             auto shows =
                 loadResource(E::Shows({"river-town", "1012", "gone"}, context, APIVersion::v2, true));
             ASSERT_TRUE(shows);
             // Slugs and numbers can be mixed, and an unknown one is left out without failing the
             // request: of three names two shows come back. They keep the order asked for, so
             // "1012" is the second.
             ASSERT_EQ(shows.value().size(), 2u);
             EXPECT_EQ(shows.value()[1].slug(), "fault-lines");
             EXPECT_EQ(loadResource(E::Shows({"night-desk"}, context, APIVersion::v3, false)).value().size(),
                       1u);
         }},
        {"ShowsList",
         [&] {
             auto all = loadResource(E::ShowsList(std::nullopt, ShowsFilterType::default_, context));
             auto ad = loadResource(
                 E::ShowsList(std::string("velk4kids"), ShowsFilterType::audioDescriptions, context));
             ASSERT_TRUE(all && ad);
             EXPECT_TRUE(loadResource(E::ShowsList(std::nullopt, ShowsFilterType::closedCaptions, context)));
             EXPECT_LT(ad.value().groups.size(), all.value().groups.size());
             // A channel narrows the index to that channel's shows.
             ASSERT_FALSE(ad.value().groups.empty());
             for (const auto& group : ad.value().groups)
                 for (const auto& show : group.shows)
                     EXPECT_EQ(show.channel(), "velk4kids") << group.groupingName;
         }},
        {"Series",
         [&] {
             // The href is used as a sample would hand it out, with its leading slash.
             EXPECT_EQ(loadResource(E::Series("/series/fault-lines/2", context)).value().episodes().size(),
                       3u);
         }},
        {"RelatedShows",
         [&] {
             EXPECT_FALSE(
                 loadResource(E::RelatedShows("small-wonders", std::nullopt, context)).value().items.empty());
         }},
        {"Remap",
         [&] {
             auto remap = loadResource(E::Remap("/programs/harbour-lights", {}, context));
             ASSERT_TRUE(remap);
             EXPECT_EQ(remap.value().status, "ok");
             EXPECT_EQ(remap.value().deeplinkHref, "/show/harbour-lights");
             auto video = loadResource(E::Remap("videos/zw1003a001s00", {URLQueryItem("x", "1")}, context));
             ASSERT_TRUE(video);
             // The link comes in lower case and goes out with the house number in its stored
             // spelling, so a caller can use the answer's link as it is.
             EXPECT_EQ(video.value().deeplinkHref, "/video/ZW1003A001S00");
         }},
        {"Video",
         [&] {
             auto video = loadResource(E::Video("ZW1004A001S00", context));
             ASSERT_TRUE(video);
             EXPECT_TRUE(video.value().classificationAdvice());
             // The app lower-cases the links it routes: house numbers match in either case.
             EXPECT_TRUE(loadResource(E::Video("zw1004a001s00", context)));
         }},
        {"VideoUsingHref", [&] { EXPECT_TRUE(loadResource(E::VideoUsingHref("/video/LIVENEWS", context))); }},
        {"Videos",
         [&] {
             auto list = loadResource(E::Videos({"ZW1005A002S00", "LIVEKIDS", "NOPE1"}, context));
             ASSERT_TRUE(list);
             // The unknown third number is dropped and the other two keep their order, as with the
             // shows.
             ASSERT_EQ(list.value().videos.size(), 2u);
             EXPECT_EQ(list.value().videos[1].houseNumber(), "LIVEKIDS");
             EXPECT_TRUE(list.value().videos[0].expireDate());
         }},
        {"Livestreams",
         [&] {
             EXPECT_EQ(loadResource(E::Livestreams(std::nullopt, context)).value().videos.size(), 5u);
             // Each region must give the same number of streams as a request without one, so a
             // region added to the enumeration is covered here without a change.
             for (auto region : platform::allCases<LivestreamRegion>())
                 EXPECT_EQ(loadResource(E::Livestreams(region, context)).value().videos.size(), 5u)
                     << platform::rawValue(region);
         }},
        {"NowNext",
         [&] {
             auto slots = loadResource(E::NowNext("LIVETOVIX1", std::nullopt, context));
             ASSERT_TRUE(slots);
             // Both slots must be present before their times are read below.
             ASSERT_TRUE(slots.value().now && slots.value().next);
             EXPECT_LE(slots.value().now->start, static_cast<std::uint64_t>(now));
             EXPECT_GT(slots.value().now->end, static_cast<std::uint64_t>(now) - 1);
             // The slots join without a gap: the next one starts at the very second the current
             // one ends.
             EXPECT_EQ(slots.value().next->start, slots.value().now->end);
             // A seek time picks the slot on air then: 00:30 UTC is in the day's first slot.
             const std::int64_t early = 1796000000 - 1796000000 % 86400 + 1800;
             // Taking off the remainder of the day, 3200 s, leads from 1796000000 back to midnight
             // at 1795996800, and 1800 s more make 00:30. The time is fixed, so this check does
             // not depend on when the test runs.
             auto then = loadResource(E::NowNext("LIVENEWS", early, context));
             ASSERT_TRUE(then);
             // Subtracting the same 1800 s gives midnight again, which must be the start of the
             // slot.
             EXPECT_EQ(then.value().now->start, static_cast<std::uint64_t>(early - 1800));
         }},
        {"Time",
         [&] {
             auto time = loadResource(E::Time(context));
             ASSERT_TRUE(time);
             // A minute of tolerance covers the time that passed between reading the clock and
             // this answer.
             EXPECT_NEAR(time.value(), now, 60);
         }},
        {"Navigation",
         [&] {
             EXPECT_EQ(loadResource(E::Navigation(NavigationType::channels, context)).value().items.size(),
                       5u);
             EXPECT_EQ(loadResource(E::Navigation(NavigationType::categories, context)).value().items.size(),
                       6u);
         }},
        {"NavigationMainMenuList",
         [&] {
             EXPECT_TRUE(loadResource(E::NavigationMainMenuList("tovix1,velk4kids", "images", context)));
         }},
        {"Browse", [&] { EXPECT_EQ(loadResource(E::Browse(context)).value().items.size(), 2u); }},
        {"Messages",
         [&] {
             EXPECT_EQ(loadResource(E::Messages(MessagesAppId::tovix, true, context)).value().size(), 1u);
         }},
        {"Avatars", [&] { EXPECT_EQ(loadResource(E::Avatars(context)).value().size(), 8u); }},
        {"ResourceEndpoint",
         [&] {
             EXPECT_TRUE(loadResource(E::ResourceEndpoint<MixedCollection>("/collection/207", context)));
         }},
    };
    // A failed assertion inside a case ends that case alone and the next one still runs. The trace
    // puts the endpoint's name in front of its failures.
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        run();
    }
}

// A collection and a show's related shows keep only the listed channels' entries too.
TEST_F(SampleCatalogue, AChannelQueryNarrowsCollectionsAndRelatedShows) {
    // One request and the channels of the entries that must remain. Comparing the whole list
    // checks the number, the order and the channel of what was kept at once.
    struct ListCase {
        const char* path;
        const char* channel;
        std::vector<std::string> channels; // of the entries kept, in order
    };
    // The two paper-boats rows belong together: unfiltered, the list holds velk4kids, velk4kids,
    // tovix2 and velk3; narrowed to velk4kids it keeps the first two in their order. A filter that
    // matches nothing still gives status 200, with no entries.
    const ListCase lists[] = {
        {"v2/collection/402", "velk4kids", {}},
        {"v2/collection/419", "velk4kids", std::vector<std::string>(6, "velk4kids")},
        {"v3/collection/402", "tovix2", std::vector<std::string>(4, "tovix2")},
        {"v2/related/show/paper-boats", "velk4kids", {"velk4kids", "velk4kids"}},
        {"v2/related/show/harbour-lights", "velk4kids", {}},
        // No id: the file as it is.
        {"v2/related/show/paper-boats", "", {"velk4kids", "velk4kids", "tovix2", "velk3"}},
        {"v2/related/show/zigzag-studio", "velk3", {}},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(std::string(c.path) + "?channel=" + c.channel);
        int status = 0;
        auto body = get(std::string("/catalogue/") + c.path + "?channel=" + c.channel, &status);
        ASSERT_EQ(status, 200) << body.dump();
        std::vector<std::string> channels;
        // A missing "items" is read as an empty list, so a row that expects nothing accepts either
        // form. An entry without a channel shows up as an empty string and fails the comparison.
        for (const auto& item : body.value("items", Json::array()))
            channels.push_back(item.value("channel", ""));
        EXPECT_EQ(channels, c.channels);
    }
}

// A child's sub-profile sends its channels, comma-joined, as "channel": the main menu, the
// home, channel and category pages keep only those channels' entries; emptied rails go.
TEST_F(SampleCatalogue, AChannelQueryNarrowsTheMenuHomeAndChannelPages) {
    // One narrowed page: how many featured items remain, and which rails, by title and size, in
    // the page's order.
    struct PageCase {
        const char* path;
        const char* channel;
        std::size_t featured;
        std::vector<std::pair<std::string, std::size_t>> rails; // title, items
    };
    // The home page's full set, eight rails, used where the query names no channel and nothing may
    // be taken away.
    const std::vector<std::pair<std::string, std::size_t>> allRails = {
        {"New this week", 8}, {"Popular", 9},      {"Drama", 6},      {"Comedy", 6},
        {"Documentaries", 6}, {"For the kids", 6}, {"Just added", 6}, {"Last chance", 6}};
    // The first row shows the rule for rails. Of the eight on the home page, "Drama" and "Last
    // chance" hold nothing for velk4kids and are gone, while "New this week" shrinks from 8 items
    // to 1. Spaces round the ids are ignored, and a lone comma names no id, so it leaves the page
    // whole like an empty value does.
    const PageCase pages[] = {
        {"v2/home",
         "velk4kids",
         0,
         {{"New this week", 1},
          {"Popular", 3},
          {"Comedy", 2},
          {"Documentaries", 1},
          {"For the kids", 6},
          {"Just added", 1}}},
        {"v3/home",
         "velk4kids,tovix1",
         3,
         {{"New this week", 5},
          {"Popular", 6},
          {"Drama", 4},
          {"Comedy", 4},
          {"Documentaries", 5},
          {"For the kids", 6},
          {"Just added", 2},
          {"Last chance", 3}}},
        {"v2/channel/news",
         " velk4kids , news ",
         2,
         {{"Shows on Tovix News", 1}, {"Latest episodes", 1}, {"Live now", 1}}},
        {"v3/channel/velk4kids",
         "velk4kids",
         3,
         {{"Shows on Tovix Kids", 3}, {"Latest episodes", 3}, {"Live now", 1}}},
        {"v2/channel/tovix1", "velk4kids", 0, {}},
        // The older children's channel for a child whose filter holds it alone.
        {"v2/channel/velk3",
         "velk3",
         2,
         {{"Shows on Zinnet", 1}, {"Latest episodes", 1}, {"Live now", 1}}},
        {"v2/home", "velk3", 0, {}},
        {"v2/category/comedy", "velk4kids", 1, {{"Comedy shows", 1}, {"Latest in Comedy", 1}}},
        {"v3/category/drama", "velk4kids", 0, {}},
        // The app's child whose filter names no valid channel asks for "none".
        {"v2/home", "none", 0, {}},
        {"v2/home", "zinnet", 0, {}},
        // Channel ids match exactly, as the sub-profile's filter holds them.
        {"v2/home", "KIDS", 0, {}},
        // No id at all: the file as it is.
        {"v2/home", "", 4, allRails},
        {"v2/channel/velk4kids",
         ",",
         3,
         {{"Shows on Tovix Kids", 3}, {"Latest episodes", 3}, {"Live now", 1}}},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(std::string(c.path) + "?channel=" + c.channel);
        auto page = load<restkit::Category>(QueryURI(c.path, {restkit::URLQueryItem("channel", c.channel)}));
        ASSERT_TRUE(page) << page.error().localizedDescription();
        EXPECT_EQ(page.value().featuredCollection.items().size(), c.featured);
        std::vector<std::pair<std::string, std::size_t>> rails;
        for (const auto& rail : page.value().collections)
            rails.emplace_back(rail.title, rail.items().size());
        // Titles, sizes and order are compared together, so a rail left behind empty fails as
        // surely as one that was lost.
        EXPECT_EQ(rails, c.rails);
        // What remains is of the listed channels only.
        std::set<std::string> listed;
        // The ids are cut out with an iterator that points into this string, so it needs a name
        // and must outlive the loop below.
        const std::string query = c.channel;
        static const std::regex id("[^, ]+");
        for (auto it = std::sregex_iterator(query.begin(), query.end(), id); it != std::sregex_iterator();
             ++it)
            listed.insert(it->str());
        // An empty set means that the query named no channel and nothing was filtered, so there is
        // no rule to check the items against. " velk4kids , news " gives the two ids, and ","
        // gives none.
        if (!listed.empty()) {
            for (const auto& rail : page.value().collections)
                for (const auto& item : rail.items())
                    EXPECT_TRUE(listed.count(item->channel().value_or("")))
                        << rail.title << ": " << item->title().value_or("");
        }
    }

    // The home page's alert leads to Harbour Lights (Tovix One): it goes with that channel.
    const std::vector<std::pair<std::string, std::optional<std::string>>> alerts = {
        {"velk4kids", std::nullopt}, {"tovix1", "7"}, {"", "7"}};
    // The alert is compared as an optional: for velk4kids it must be absent, not merely empty.
    for (const auto& [channel, alert] : alerts) {
        auto page = load<restkit::Category>(QueryURI("v2/home", {restkit::URLQueryItem("channel", channel)}));
        ASSERT_TRUE(page) << page.error().localizedDescription();
        EXPECT_EQ(page.value().alertId, alert) << channel;
    }

    struct MenuCase {
        const char* channel;
        std::vector<std::string> top;      // the menu's entries
        std::vector<std::string> channels; // the entries of its "channels" group
    };
    // The parental-filter entry is no channel: it stays in every channels group.
    const std::vector<std::string> all = {"home", "channels", "categories", "az", "watchlist", "more", "settings"};
    // The top level is the same in each row, because the filter works inside the channels group
    // alone. "zinnet" is the name on the page of the channel whose id is velk3; as it is no id it
    // matches nothing, and only the filter entry is left.
    const MenuCase menus[] = {
        {"velk4kids", all, {"velk4kids", "parental-filter"}},
        {"tovix1,velk4kids", all, {"tovix1", "velk4kids", "parental-filter"}},
        {"zinnet", all, {"parental-filter"}},
        {"velk3", all, {"velk3", "parental-filter"}},
        {"", all, {"tovix1", "tovix2", "velk4kids", "news", "velk3", "parental-filter"}},
        {"0", all, {"tovix1", "tovix2", "velk4kids", "news", "velk3", "parental-filter"}},
    };
    for (const auto& c : menus) {
        SCOPED_TRACE(std::string("menu ?channel=") + c.channel);
        auto menu =
            load<restkit::NavigationMainMenuList>(restkit::NavigationMainMenuItemURI(c.channel, "images"));
        ASSERT_TRUE(menu) << menu.error().localizedDescription();
        std::vector<std::string> top, channels;
        for (const auto& entry : menu.value().items) {
            top.push_back(entry.id);
            // Entries without children give an empty list here, so the code below needs no test
            // for them.
            const auto children = entry.items.value_or(std::vector<restkit::NavigationMainMenuItem>());
            if (entry.id == "channels") {
                for (const auto& child : children)
                    channels.push_back(child.id);
            }
            if (entry.id == "categories") {
                // The categories are no channels, so their number stays at six whatever channel
                // was asked for.
                EXPECT_EQ(children.size(), 6u);
            }
        }
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(channels, c.channels);
    }
}

// Each bad request must be answered with its status and a JSON object that holds "error". The
// requests share one client, and a good one at the end shows that the services still answer.
TEST_F(SampleCatalogue, MalformedRequestsGetAClearErrorAndServingGoesOn) {
    // 400 stands for a request that cannot be understood, such as a search without a keyword, a
    // series "two" or an encoded "..". 404 stands for a well-formed one that names nothing, such
    // as series 9. The client does not encode targets, so "%2E%2E" arrives as written here.
    const std::pair<const char*, int> cases[] = {
        {"/v2/search", 400},
        {"/v2/search?channel=velk4kids", 400},
        {"/v2/nownext/LIVENEWS?seekTime=soon", 400},
        {"/v2/nownext/LIVENEWS?seekTime=-5", 400},
        {"/v2/nownext/ZW1001A001S00", 404},
        {"/v2/videos/", 400},
        {"/v2/videos/,,", 400},
        {"/v2/shows/", 400},
        {"/v3/shows/a,%2E%2E", 400},
        {"/v2/show/harbour-lights/series/two", 400},
        {"/v2/show/harbour-lights/series/9", 404},
        {"/v2/show/harbour-lights/video/ZW1002A001S00", 404},
        {"/v2/show/harbour-lights/episodes/1", 404},
        {"/v2/show/no-such-show", 404},
        {"/v2/video/NOPE1", 404},
        {"/v2/livestreams/mars", 404},
        {"/v2/remap/nowhere/at/all", 404},
        {"/v2/remap/programs/no-such-show", 404},
        {"/v2/show/%2E%2E%2Fhome", 400},
        {"/catalogue/v2/%2E%2E/v2/home", 400},
        {"/catalogue/v2/nothing-here", 404},
    };
    for (const auto& [path, status] : cases) {
        int got = 0;
        auto body = get(path, &got);
        EXPECT_EQ(got, status) << path;
        // Asserted, because a body that is no object has no error member to look for.
        ASSERT_TRUE(body.is_object()) << path;
        EXPECT_TRUE(body.contains("error")) << path << ": " << body.dump();
    }
    int status = 0;
    EXPECT_TRUE(get("/v2/home", &status).is_object());
    EXPECT_EQ(status, 200);
}


// The show answer by its path, as the app's endpoint builds it and its show reader reads it:
// a named video is the highlight (the one the page shows and plays) and its series the selected
// one; an extra leaves the series; a series alone leaves the show's own highlight.
TEST_F(SampleCatalogue, TheShowAnswerFollowsItsPath) {
    // The arguments for the show's URI and what must come of them. The highlight and the series
    // are looked at for status 200 alone, so the rows with 404 leave both empty.
    struct Case {
        const char* name;
        std::optional<std::uint64_t> series;
        std::optional<std::string> video;
        bool embedSeries;
        int status;
        std::string highlight;      // the embedded highlight video's house number
        std::string selectedSeries; // empty: none
    };
    // When a video and a series are both named, the video decides: ZW1001A005S00 with series 2
    // still selects series 1. An extra becomes the highlight but does not move the selection from
    // series 2, the show's own. A video of another show is refused although it exists.
    const Case cases[] = {
        {"the show", std::nullopt, std::nullopt, true, 200, "ZW1001B001S00", "2"},
        {"a series", 1, std::nullopt, true, 200, "ZW1001B001S00", "1"},
        {"an episode of another series", std::nullopt, "ZW1001A003S00", true, 200, "ZW1001A003S00", "1"},
        {"an episode of the selected series", std::nullopt, "ZW1001B002S00", true, 200, "ZW1001B002S00", "2"},
        {"an episode as a deep link lower-cases it", std::nullopt, "zw1001a003s00", true, 200, "ZW1001A003S00", "1"},
        {"a video before a series", 2, "ZW1001A005S00", true, 200, "ZW1001A005S00", "1"},
        {"an extra", std::nullopt, "ZW1001X002S00", true, 200, "ZW1001X002S00", "2"},
        {"an episode, only the highlight embedded", std::nullopt, "ZW1001A003S00", false, 200, "ZW1001A003S00", ""},
        {"another show's video", std::nullopt, "ZW1002A001S00", true, 404, "", ""},
        {"an unknown video", std::nullopt, "ZW1001A009S00", true, 404, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The app's own class builds the path and the query, so the test follows if the app's way
        // of asking changes.
        const restkit::ShowURI uri("harbour-lights", c.series, c.video, c.embedSeries, std::nullopt);
        auto query = std::string();
        // Puts the items together as a query, with "?" before the first and "&" before the others.
        // An item without a value is sent as its name and "=".
        for (const auto& item : uri.queryItems())
            query += (query.empty() ? "?" : "&") + item.name + "=" + item.value.value_or("");
        int status = 0;
        // Fetched raw instead of through load(), because the rows for refused videos need the
        // status.
        const auto raw = get("/" + uri.path() + query, &status);
        EXPECT_EQ(status, c.status) << raw.dump();
        if (c.status != 200)
            continue;
        auto show = platform::json::decode<restkit::Show>(raw);
        ASSERT_TRUE(show);
        ASSERT_TRUE(show.value().highlightVideo());
        EXPECT_EQ(show.value().highlightVideo()->houseNumber().value_or(""), c.highlight);
        // The show's link to its playable video names the same one.
        ASSERT_TRUE(show.value().playableVideo());
        EXPECT_EQ(show.value().playableVideo()->id.value_or(""), c.highlight);
        // An absent series is turned into an empty string, the same sign the table uses for none.
        EXPECT_EQ(show.value().selectedSeries() ? show.value().selectedSeries()->seriesId() : std::string(), c.selectedSeries);
    }
}

// What a viewer reads or meets of the sample: every series has its name, every extra its
// title, and every episode but a series' last offers the next one from a cue point before its
// end (the last none), as the player's countdown reads them.
TEST_F(SampleCatalogue, SeriesAndExtrasAreNamedAndEpisodesOfferTheNextOne) {
    // Counts the files so that the loop below cannot pass by finding none.
    int seriesFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kCatalogue / "v2" / "series")) {
        if (!entry.is_regular_file())
            continue;
        ++seriesFiles;
        const auto where = std::filesystem::relative(entry.path(), kCatalogue).generic_string();
        SCOPED_TRACE(where);
        // Read straight from the disk, unlike most tests here: the names, cue points and links
        // checked are those written in the sample itself.
        std::ifstream in(entry.path());
        auto series = platform::json::decode<restkit::Series>(Json::parse(in));
        ASSERT_TRUE(series);
        EXPECT_TRUE(series.value().displaySubtitle() && !series.value().displaySubtitle()->empty());
        const auto& episodes = series.value().episodes();
        // An empty series would pass the loop below without a check, so it is refused first.
        ASSERT_FALSE(episodes.empty());
        for (std::size_t i = 0; i < episodes.size(); ++i) {
            const auto& episode = episodes[i];
            SCOPED_TRACE(episode.houseNumber().value_or("?"));
            // The last episode is dealt with first and left by "continue", which also keeps the
            // look at the following episode below inside the list. It must offer neither a cue
            // point nor a link.
            if (i + 1 == episodes.size()) {
                EXPECT_EQ(episode.nextVideoCuePoint(), std::nullopt);
                EXPECT_EQ(episode.nextEpisodeHref(), std::nullopt);
                continue;
            }
            ASSERT_TRUE(episode.nextVideoCuePoint() && episode.duration());
            EXPECT_LT(*episode.nextVideoCuePoint(), *episode.duration());
            // The cue point lies in the second half and before the end: for a duration of 1800 it
            // must be above 900 and below 1800.
            EXPECT_GT(*episode.nextVideoCuePoint(), *episode.duration() / 2);
            // The link must be the following episode's own one, so the order in the file is the
            // order of play. Inserting or moving an episode means changing the link of the one
            // before it.
            EXPECT_EQ(episode.nextEpisodeHref(), episodes[i + 1].selfHref());
        }
        for (const auto& extra : series.value().extras())
            EXPECT_TRUE(extra.displaySubtitle() && !extra.displaySubtitle()->empty()) << *extra.houseNumber();
    }
    EXPECT_GT(seriesFiles, 10);
}

} // namespace
