#include "services/src/CatalogueService.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "services/src/IndexByChannel.hpp"
#include "services/src/Responses.hpp"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRegions[] = {"act", "sa", "nsw", "vic", "wa", "nt", "qld", "tas"};

void send(httplib::Response& res, const Json& body) {
    setJSON(res, body.dump());
}

// A plain name: what a request may name inside the catalogue folder.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The path's segments, each decoded once; none when one is not a plain name.
std::optional<std::vector<std::string>> segmentsOf(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        auto raw = path.substr(start, end - start);
        start = end + 1;
        if (raw.empty())
            continue;
        auto segment = platform::percentDecode(raw);
        if (!segment || !plainName(*segment))
            return std::nullopt;
        out.push_back(std::move(*segment));
    }
    return out;
}

// The names of a list segment ("A1,B2"): split at the plain commas, then each decoded, so
// an encoded comma stays inside its name. Empty names are dropped.
std::optional<std::vector<std::string>> listOf(std::string_view raw) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= raw.size()) {
        auto end = raw.find(',', start);
        if (end == std::string_view::npos)
            end = raw.size();
        auto piece = raw.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        auto name = platform::percentDecode(piece);
        if (!name || !plainName(*name))
            return std::nullopt;
        out.push_back(std::move(*name));
    }
    return out;
}

std::string lowerASCII(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string upperASCII(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool sameHouseNumber(const std::string& a, const std::string& b) {
    return upperASCII(a) == upperASCII(b);
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double now() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}

// Reads the sample files of one request; every file is read at most once.
class Files {
public:
    Files(const std::filesystem::path& root, const std::string& base) : root_(root), base_(base) {}

    std::optional<Json> json(const std::vector<std::string>& segments) const {
        auto path = root_;
        for (const auto& segment : segments)
            path /= segment;
        path += ".json";
        auto text = readFile(path);
        if (!text)
            return std::nullopt;
        auto value = Json::parse(withBaseURL(std::move(*text), base_), nullptr, false);
        if (value.is_discarded())
            return std::nullopt;
        return value;
    }

    bool exists(const std::vector<std::string>& segments) const {
        auto path = root_;
        for (const auto& segment : segments)
            path /= segment;
        path += ".json";
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }

    // Every show record, for look-ups by id and for search; read once per request.
    const std::vector<Json>& shows() const {
        if (!shows_)
            shows_ = readShows();
        return *shows_;
    }

    // A video by its house number. The app lower-cases the links it routes, so a house
    // number also matches in capitals, as the sample writes them.
    std::optional<Json> video(const std::string& houseNumber) const {
        if (auto video = json({"v2", "video", houseNumber}))
            return video;
        return json({"v2", "video", upperASCII(houseNumber)});
    }

    // A show by its slug (as given, or lower-cased), or by its numeric id.
    std::optional<Json> show(const std::string& slugOrId) const {
        if (auto show = json({"v2", "show", slugOrId}))
            return show;
        if (auto show = json({"v2", "show", lowerASCII(slugOrId)}))
            return show;
        if (!allDigits(slugOrId))
            return std::nullopt;
        for (const auto& show : shows())
            if (show.value("id", Json()).is_number_unsigned() &&
                std::to_string(show["id"].get<std::uint64_t>()) == slugOrId)
                return show;
        return std::nullopt;
    }

private:
    std::vector<Json> readShows() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "v2" / "show", ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<Json> out;
        for (const auto& file : files)
            if (auto show = json({"v2", "show", file.stem().string()}))
                out.push_back(std::move(*show));
        return out;
    }

    std::filesystem::path root_;
    std::string base_;
    mutable std::optional<std::vector<Json>> shows_;
};

// The show's "_embedded" keeps only what "embed" names ("highlightVideo,selectedSeries,
// seriesList"); without "embed" all of it stays. Extras are not subject to it.
void applyEmbed(Json& show, const httplib::Request& req) {
    if (!req.has_param("embed") || !show.contains("_embedded") || !show["_embedded"].is_object())
        return;
    auto asked = "," + req.get_param_value("embed") + ",";
    for (const char* part : {"highlightVideo", "selectedSeries", "seriesList"})
        if (asked.find(std::string(",") + part + ",") == std::string::npos)
            show["_embedded"].erase(part);
}

// The entry of that video in the series' episodes or extras, or null.
const Json* videoIn(const Json& series, const std::string& houseNumber) {
    if (!series.contains("_embedded") || !series["_embedded"].is_object())
        return nullptr;
    for (const char* list : {"videoEpisodes", "videoExtras"}) {
        const auto& embedded = series["_embedded"];
        if (!embedded.contains(list) || !embedded[list].is_array())
            continue;
        for (const auto& video : embedded[list])
            if (video.is_object() && sameHouseNumber(video.value("houseNumber", ""), houseNumber))
                return &video;
    }
    return nullptr;
}

// The named video becomes the show's highlight: what the show page shows and plays. The link
// keeps no play title, which named the show's own highlight.
void highlight(Json& show, const Json& video) {
    show["_embedded"]["highlightVideo"] = video;
    Json link = {{"id", video.value("id", video.value("houseNumber", ""))}};
    const auto self = video.value("_links", Json::object()).value("self", Json::object());
    if (self.contains("href") && self["href"].is_string())
        link["href"] = self["href"];
    if (!show.contains("_links") || !show["_links"].is_object())
        show["_links"] = Json::object();
    show["_links"]["highlightVideo"] = std::move(link);
}

// "v2/show/<slug or id>[/series/<n> | /video/<house number>]": the show with that series as
// its selected series; with a video, that video as its highlight and the series holding it as
// the selected series (an extra of the show leaves the series as they are).
void answerShow(const Files& files, const std::vector<std::string>& s, const httplib::Request& req,
                httplib::Response& res) {
    if (s.size() != 3 && s.size() != 5)
        return fail(res, 404, "no such catalogue entry");
    auto show = files.show(s[2]);
    if (!show)
        return fail(res, 404, "no such show: " + s[2]);
    const std::string slug = show->value("slug", s[2]);
    if (s.size() == 5) {
        if (!show->contains("_embedded") || !(*show)["_embedded"].is_object())
            (*show)["_embedded"] = Json::object();
        auto& embedded = (*show)["_embedded"];
        if (s[3] == "series") {
            if (!allDigits(s[4]))
                return fail(res, 400, "a series is named by its number");
            auto series = files.json({"v2", "series", slug, s[4]});
            if (!series)
                return fail(res, 404, "no such series of " + slug + ": " + s[4]);
            embedded["selectedSeries"] = std::move(*series);
        } else if (s[3] == "video") {
            std::optional<Json> series;
            std::optional<Json> video;
            const auto list = embedded.value("seriesList", Json::array());
            for (const auto& entry : list) {
                auto id = entry.is_object() ? entry.value("id", "") : std::string();
                if (!plainName(id))
                    continue;
                auto candidate = files.json({"v2", "series", slug, id});
                if (!candidate)
                    continue;
                if (const auto* found = videoIn(*candidate, s[4])) {
                    video = *found;
                    series = std::move(candidate);
                    break;
                }
            }
            // The show's own extras and highlight, when no series holds the video.
            if (!video)
                if (const auto* found = videoIn(*show, s[4]))
                    video = *found;
            const auto own = embedded.value("highlightVideo", Json::object());
            if (!video && own.is_object() && sameHouseNumber(own.value("houseNumber", ""), s[4]))
                video = own;
            if (!video)
                return fail(res, 404, "no such video of " + slug + ": " + s[4]);
            if (series)
                embedded["selectedSeries"] = std::move(*series);
            highlight(*show, *video);
        } else {
            return fail(res, 404, "no such catalogue entry");
        }
    }
    applyEmbed(*show, req);
    send(res, *show);
}

// "<v>/shows/<a,b,...>": a JSON array of the shows found, in the order asked; unknown names
// are left out, as a deleted show is.
void answerShows(const Files& files, std::string_view rawList, httplib::Response& res) {
    auto names = listOf(rawList);
    if (!names)
        return fail(res, 400, "bad show list");
    if (names->empty())
        return fail(res, 400, "name one or more shows, separated by commas");
    Json out = Json::array();
    for (const auto& name : *names)
        if (auto show = files.show(name))
            out.push_back(std::move(*show));
    send(res, out);
}

// "v2/videos/<a,b,...>": the videos found, in the order asked, under "items".
void answerVideos(const Files& files, std::string_view rawList, httplib::Response& res) {
    auto names = listOf(rawList);
    if (!names)
        return fail(res, 400, "bad house number list");
    if (names->empty())
        return fail(res, 400, "name one or more house numbers, separated by commas");
    Json items = Json::array();
    for (const auto& name : *names)
        if (auto video = files.video(name))
            items.push_back(std::move(*video));
    send(res, Json{{"items", std::move(items)}});
}

void answerSearch(const Files& files, const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("keyword"))
        return fail(res, 400, "keyword is required");
    const auto keyword = req.get_param_value("keyword");
    const auto needle = lowerASCII(keyword);
    const auto channel = req.get_param_value("channel");
    Json items = Json::array();
    if (!needle.empty()) {
        for (auto show : files.shows()) {
            if (!channel.empty() && show.value("channel", "") != channel)
                continue;
            auto haystack = lowerASCII(show.value("title", "") + "\n" + show.value("shortSynopsis", ""));
            if (haystack.find(needle) == std::string::npos)
                continue;
            show.erase("_embedded");
            items.push_back(std::move(show));
        }
    }
    send(res, Json{{"results", {{"items", std::move(items)}}}, {"_meta", {{"keyword", keyword}}}});
}

// Product paths the catalogue knows, and what they stand for in the app.
void answerRemap(const Files& files, const std::vector<std::string>& s, httplib::Response& res) {
    std::string deeplink;
    std::string api;
    const std::string what = s.size() > 2 ? s[2] : "";
    if (s.size() == 3 && what == "watchlist") {
        deeplink = "/user/watchlist";
    } else if (s.size() == 4 && (what == "videos" || what == "video") && files.video(s[3])) {
        deeplink = api = "/video/" + files.video(s[3])->value("houseNumber", s[3]);
    } else if (s.size() == 4 && (what == "programs" || what == "show") &&
               files.exists({"v2", "show", s[3]})) {
        deeplink = api = "/show/" + s[3];
    } else if (s.size() == 4 && (what == "channels" || what == "channel") &&
               files.exists({"v2", "channel", s[3]})) {
        deeplink = api = "/channel/" + s[3];
    } else {
        return fail(res, 404, "nothing to remap here");
    }
    send(res,
         Json{{"status", "ok"}, {"_links", {{"api", {{"href", api}}}, {"deeplink", {{"href", deeplink}}}}}});
}

// Each live stream has a day of slots in schedules.json, repeated every day from midnight UTC.
void answerNowNext(const std::filesystem::path& schedules, const std::string& houseNumber,
                   const httplib::Request& req, httplib::Response& res) {
    std::int64_t at = static_cast<std::int64_t>(std::floor(now()));
    if (req.has_param("seekTime")) {
        const auto text = req.get_param_value("seekTime");
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), at);
        // Up to the end of the year 9999, as dates go.
        constexpr std::int64_t kLatest = 253402300799;
        if (ec != std::errc() || end != text.data() + text.size() || at < 0 || at > kLatest)
            return fail(res, 400,
                        "seekTime must be a whole number of seconds since 1970, up to the year 9999");
    }
    auto text = readFile(schedules);
    auto all = text ? Json::parse(*text, nullptr, false) : Json();
    const auto key = all.is_object() && all.contains(houseNumber) ? houseNumber : upperASCII(houseNumber);
    if (!all.is_object() || !all.contains(key) || !all[key].is_array())
        return fail(res, 404, "no schedule for " + houseNumber);
    const auto& slots = all[key];
    std::int64_t day = 0;
    for (const auto& slot : slots) {
        auto d = slot.value("duration", std::int64_t(0));
        if (d <= 0)
            return fail(res, 500, "bad schedule for " + houseNumber);
        day += d;
    }
    if (day == 0)
        return fail(res, 404, "no schedule for " + houseNumber);
    std::int64_t start = at - at % 86400;
    std::size_t i = 0;
    // The slots fill the day and then start over. Stepping by what is left (at - start) cannot
    // overflow, whatever the time.
    while (at - start >= slots[i].value("duration", std::int64_t(0))) {
        start += slots[i].value("duration", std::int64_t(0));
        i = (i + 1) % slots.size();
    }
    auto slotAt = [&](std::size_t index, std::int64_t from) {
        const auto& slot = slots[index];
        auto duration = slot.value("duration", std::int64_t(0));
        Json out = {{"_entity", "video"},
                    {"houseNumber", houseNumber},
                    {"displayTitle", slot.value("displayTitle", "")},
                    {"displaySubtitle", slot.value("displaySubtitle", "")},
                    {"start", from},
                    {"end", from + duration},
                    {"duration", duration},
                    {"playable", true},
                    {"captions", slot.value("captions", false)},
                    {"eventType", "ONAIR"},
                    {"isLiveRewind", true}};
        for (const char* key : {"description", "classification", "showId"})
            if (slot.contains(key))
                out[key] = slot[key];
        return out;
    };
    auto current = slotAt(i, start);
    auto next = slotAt((i + 1) % slots.size(), start + slots[i].value("duration", std::int64_t(0)));
    send(res, Json{{"now", std::move(current)}, {"next", std::move(next)}});
}

// What a file was when it was read: another file, or the same one written again, differs.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> fileStampOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// The channel ids of a "channel" query ("velk4kids,tovix1", as a child's sub-profile sends them),
// each trimmed; none without the query or with no id in it, so the files answer as they are.
std::optional<std::set<std::string>> channelsOf(const httplib::Request& req) {
    if (!req.has_param("channel"))
        return std::nullopt;
    const auto text = req.get_param_value("channel");
    // "0" is the app's "no filter" (an adult, or nobody active).
    if (text == "0")
        return std::nullopt;
    std::set<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = std::min(text.find(',', start), text.size());
        auto piece = text.substr(start, end - start);
        start = end + 1;
        const auto first = piece.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        out.insert(piece.substr(first, piece.find_last_not_of(" \t") - first + 1));
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::string textAt(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return object[key].get<std::string>();
}

// An entry without a channel belongs to none of the listed ones.
bool ofChannels(const Json& item, const std::set<std::string>& channels) {
    return channels.count(textAt(item, "channel")) > 0;
}

bool hasEntries(const Json& object) {
    return object.is_object() && object.contains("items") && object["items"].is_array() &&
           !object["items"].empty();
}

void narrowCollection(Json& collection, const std::set<std::string>& channels) {
    if (!collection.is_object())
        return;
    if (collection.contains("items") && collection["items"].is_array()) {
        Json kept = Json::array();
        for (auto& item : collection["items"])
            if (ofChannels(item, channels))
                kept.push_back(std::move(item));
        collection["items"] = std::move(kept);
    }
    if (collection.contains("_embedded") && collection["_embedded"].is_object() &&
        collection["_embedded"].contains("highlightItem") &&
        !ofChannels(collection["_embedded"]["highlightItem"], channels))
        collection["_embedded"].erase("highlightItem");
}

// A home or channel page with only the listed channels' entries. The featured collection
// stays even when emptied (the page's reader needs it); emptied rails go.
Json pageOfChannels(Json page, const std::set<std::string>& channels) {
    if (!page.is_object() || !page.contains("_embedded") || !page["_embedded"].is_object())
        return page;
    auto& embedded = page["_embedded"];
    if (embedded.contains("featuredCollection"))
        narrowCollection(embedded["featuredCollection"], channels);
    if (embedded.contains("collections") && embedded["collections"].is_array()) {
        Json rails = Json::array();
        for (auto& rail : embedded["collections"]) {
            narrowCollection(rail, channels);
            if (hasEntries(rail))
                rails.push_back(std::move(rail));
        }
        embedded["collections"] = std::move(rails);
    }
    return page;
}

// A page's product alert that leads to a show of another channel goes with that channel's
// entries (an alert leading elsewhere stays).
void narrowAlert(const Files& files, Json& page, const std::set<std::string>& channels) {
    if (!page.is_object() || !page.contains("_links") || !page["_links"].is_object() ||
        !page["_links"].contains("alert"))
        return;
    const auto id = textAt(page["_links"]["alert"], "id");
    auto alert = plainName(id) ? files.json({"v2", "alert", id}) : std::nullopt;
    const auto href = alert && alert->contains("link") ? textAt((*alert)["link"], "href") : std::string();
    static const std::string showPath = "/show/";
    if (href.rfind(showPath, 0) != 0)
        return;
    const auto slug = href.substr(showPath.size(), href.find('/', showPath.size()) - showPath.size());
    auto show = files.show(slug);
    if (!show || !ofChannels(*show, channels))
        page["_links"].erase("alert");
}

// The main menu with only the listed channels' entries ("/channel/<id>"); a group whose
// entries all went goes too. Other entries stay.
void narrowMenu(Json& list, const std::set<std::string>& channels) {
    if (!hasEntries(list))
        return;
    static const std::string channelPath = "/channel/";
    Json kept = Json::array();
    for (auto& entry : list["items"]) {
        const auto path = textAt(entry, "path");
        if (path.rfind(channelPath, 0) == 0 && !channels.count(path.substr(channelPath.size())))
            continue;
        if (hasEntries(entry)) {
            narrowMenu(entry, channels);
            if (!hasEntries(entry))
                continue;
        }
        kept.push_back(std::move(entry));
    }
    list["items"] = std::move(kept);
}

} // namespace

struct CatalogueService::PreparedIndex {
    // Held while it is made: requests beside it wait for it instead of making it too.
    std::mutex making;
    std::optional<FileStamp> stamp;
    std::string base;
    std::shared_ptr<const IndexByChannel> index;
};

CatalogueService::CatalogueService(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), root_(dataDir_ / "catalogue") {}

CatalogueService::~CatalogueService() = default;

std::shared_ptr<const IndexByChannel> CatalogueService::preparedIndex(const std::filesystem::path& file,
                                                                      const std::string& base) const {
    std::shared_ptr<PreparedIndex> entry;
    {
        std::lock_guard lock(preparedMutex_);
        auto& slot = prepared_[file];
        if (!slot)
            slot = std::make_shared<PreparedIndex>();
        entry = slot;
    }
    std::lock_guard lock(entry->making);
    // Taken before the read: a file written meanwhile is read again next time.
    const auto stamp = fileStampOf(file);
    if (stamp && stamp == entry->stamp && base == entry->base)
        return entry->index;
    entry->index.reset();
    entry->stamp.reset();
    if (!stamp)
        return nullptr;
    auto text = readFile(file);
    if (!text)
        return nullptr;
    auto made = IndexByChannel::of(withBaseURL(std::move(*text), base));
    entry->index = made ? std::make_shared<const IndexByChannel>(std::move(*made)) : nullptr;
    entry->stamp = stamp;
    entry->base = base;
    return entry->index;
}

bool CatalogueService::answer(std::string_view path, const httplib::Request& req, httplib::Response& res,
                              const std::string& base) const {
    auto found = segmentsOf(path);
    if (!found || found->size() < 2)
        return false;
    const auto& s = *found;
    const Files files(root_, base);
    const bool v2 = s[0] == "v2";

    if (v2 && s.size() == 2 && s[1] == "time") {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", now());
        res.set_content(text, "application/json");
        return true;
    }
    if (v2 && s.size() == 2 && s[1] == "search")
        return answerSearch(files, req, res), true;
    if (v2 && s[1] == "remap")
        return answerRemap(files, s, res), true;
    if (v2 && s[1] == "nownext") {
        if (s.size() != 3)
            return fail(res, 404, "name one house number"), true;
        return answerNowNext(dataDir_ / "schedules.json", s[2], req, res), true;
    }
    if (v2 && s[1] == "show")
        return answerShow(files, s, req, res), true;
    if (v2 && s[1] == "video" && s.size() == 3) {
        auto video = files.video(s[2]);
        if (!video)
            return fail(res, 404, "no such video: " + s[2]), true;
        return send(res, *video), true;
    }

    // The list segment is split before it is decoded, so it is taken from the raw path.
    auto lastRaw = [&] {
        auto trimmed = path.substr(0, path.find_last_not_of('/') + 1);
        return trimmed.substr(trimmed.rfind('/') + 1);
    };
    auto endsInSlash = !path.empty() && path.back() == '/';
    if (v2 && s[1] == "videos" && s.size() <= 3)
        return answerVideos(files, s.size() == 3 && !endsInSlash ? lastRaw() : std::string_view(), res), true;
    if ((v2 || s[0] == "v3") && s[1] == "shows" && s.size() <= 3) {
        // "v2/shows", "v2/shows/cc" and "v2/shows/ad" are the A–Z index files.
        if (v2 && ((s.size() == 2 && !endsInSlash) || (s.size() == 3 && (s[2] == "cc" || s[2] == "ad")))) {
            // A child's channels, as the other pages take them: the index has no other query.
            const auto channels = channelsOf(req);
            if (!channels)
                return false;
            auto file = root_;
            for (const auto& segment : s)
                file /= segment;
            file += ".json";
            const auto index = preparedIndex(file, base);
            if (!index)
                return false;
            return setJSON(res, index->narrowedTo(*channels)), true;
        }
        return answerShows(files, s.size() == 3 && !endsInSlash ? lastRaw() : std::string_view(), res), true;
    }
    if (v2 && s[1] == "livestreams" && s.size() == 3) {
        if (std::find(std::begin(kRegions), std::end(kRegions), s[2]) == std::end(kRegions))
            return fail(res, 404, "no such region: " + s[2]), true;
        auto streams = files.json({"v2", "livestreams"});
        if (!streams)
            return fail(res, 404, "no live streams"), true;
        return send(res, *streams), true;
    }
    // A child's sub-profile narrows the main menu, the home, channel and category pages, the
    // collections and the related shows.
    const bool versioned = v2 || s[0] == "v3";
    const bool page = versioned && ((s.size() == 2 && s[1] == "home") ||
                                    (s.size() == 3 && (s[1] == "channel" || s[1] == "category")));
    const bool menu = versioned && s.size() == 3 && s[1] == "navigation" && s[2] == "mobile";
    const bool list = versioned && ((s.size() == 3 && s[1] == "collection") ||
                                    (s.size() == 4 && s[1] == "related" && s[2] == "show"));
    if (page || menu || list) {
        if (auto channels = channelsOf(req)) {
            auto body = files.json(s);
            if (!body && s[0] == "v3") {
                auto asV2 = s;
                asV2[0] = "v2";
                body = files.json(asV2);
            }
            if (!body)
                return false;
            if (menu)
                narrowMenu(*body, *channels);
            if (list)
                narrowCollection(*body, *channels);
            if (page)
                narrowAlert(files, *body, *channels);
            return send(res, page ? pageOfChannels(std::move(*body), *channels) : *body), true;
        }
    }
    // Version 3 answers as version 2 where the sample has no file of its own.
    if (s[0] == "v3" && !files.exists(s)) {
        auto asV2 = s;
        asV2[0] = "v2";
        if (auto body = files.json(asV2))
            return send(res, *body), true;
    }
    return false;
}

} // namespace services
