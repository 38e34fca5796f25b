#include "services/src/SearchService.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/Responses.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_set>

#include <dirent.h>
#include <sys/stat.h>

#include <httplib.h>
#include <simdjson.h>

#include "platform/core/Text.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace services {

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;

namespace {

using Predicate = std::function<bool(const AnyMap&)>;

bool valueMatches(const AnyValue& v, const std::string& wanted) {
    if (auto s = v.stringPtr())
        return *s == wanted;
    if (auto b = v.asBool())
        return (*b ? "true" : "false") == wanted;
    if (auto i = v.asInt())
        return std::to_string(*i) == wanted;
    if (auto l = v.listPtr())
        return std::any_of(l->begin(), l->end(), [&](const AnyValue& e) { return valueMatches(e, wanted); });
    return false;
}

// Recursive descent over tokens: words, quoted texts, "(", ")" and ":".
class Parser {
public:
    Parser(const std::string& s, const SearchFilter::Limits& limits, std::string ignored) : ignored_(std::move(ignored)) {
        if (s.size() > limits.maxLength) {
            error_ = "longer than " + std::to_string(limits.maxLength) + " characters";
            return;
        }
        std::size_t i = 0;
        std::size_t terms = 0;
        while (i < s.size()) {
            // Each attribute:value is one term.
            if (s[i] == ':' && ++terms > limits.maxTerms) {
                error_ = "more than " + std::to_string(limits.maxTerms) + " terms";
                return;
            }
            char c = s[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '(' || c == ')' || c == ':') {
                tokens_.push_back({std::string(1, c), false});
                ++i;
            } else if (c == '"') {
                auto end = s.find('"', i + 1);
                if (end == std::string::npos) {
                    error_ = "unterminated text";
                    return;
                }
                tokens_.push_back({s.substr(i + 1, end - i - 1), true});
                i = end + 1;
            } else {
                std::size_t j = i;
                while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' ||
                                        s[j] == '-' || s[j] == '.'))
                    ++j;
                if (j == i) {
                    error_ = std::string("unexpected character '") + c + "'";
                    return;
                }
                tokens_.push_back({s.substr(i, j - i), false});
                i = j;
            }
        }
    }
    std::optional<Predicate> run(std::string* error) {
        if (error_.empty() && tokens_.empty())
            return Predicate([](const AnyMap&) { return true; });
        std::optional<Predicate> p;
        if (error_.empty())
            p = orExpr();
        if (p && pos_ != tokens_.size())
            fail("unexpected '" + tokens_[pos_].text + "'");
        if (!error_.empty()) {
            if (error)
                *error = error_;
            return std::nullopt;
        }
        return p;
    }

private:
    struct Token {
        std::string text;
        bool quoted;
    };
    void fail(const std::string& why) {
        if (error_.empty())
            error_ = why;
    }
    bool accept(const char* word) {
        if (pos_ < tokens_.size() && !tokens_[pos_].quoted && tokens_[pos_].text == word) {
            ++pos_;
            return true;
        }
        return false;
    }
    // The operands of a chain are gathered and combined once: combining them pairwise would
    // copy the chain so far at every step, and nest it as deep as it is long.
    std::optional<Predicate> orExpr() {
        std::vector<Predicate> operands;
        do {
            auto operand = andExpr();
            if (!operand)
                return std::nullopt;
            operands.push_back(std::move(*operand));
        } while (accept("OR"));
        if (operands.size() == 1)
            return std::move(operands.front());
        return [all = std::move(operands)](const AnyMap& h) {
            return std::any_of(all.begin(), all.end(), [&](const Predicate& p) { return p(h); });
        };
    }
    std::optional<Predicate> andExpr() {
        std::vector<Predicate> operands;
        do {
            auto operand = unary();
            if (!operand)
                return std::nullopt;
            operands.push_back(std::move(*operand));
        } while (accept("AND"));
        if (operands.size() == 1)
            return std::move(operands.front());
        return [all = std::move(operands)](const AnyMap& h) {
            return std::all_of(all.begin(), all.end(), [&](const Predicate& p) { return p(h); });
        };
    }
    std::optional<Predicate> unary() {
        // Nesting is bounded, so a hostile expression cannot exhaust the stack.
        if (++depth_ > 64) {
            fail("too deeply nested");
            return std::nullopt;
        }
        auto result = primary();
        --depth_;
        return result;
    }
    std::optional<Predicate> primary() {
        if (accept("NOT")) {
            auto inner = unary();
            if (!inner)
                return std::nullopt;
            return [i = *inner](const AnyMap& h) { return !i(h); };
        }
        if (accept("(")) {
            auto inner = orExpr();
            if (!inner)
                return std::nullopt;
            if (!accept(")")) {
                fail("missing ')'");
                return std::nullopt;
            }
            return inner;
        }
        if (pos_ + 2 >= tokens_.size() || tokens_[pos_].quoted || tokens_[pos_ + 1].quoted ||
            tokens_[pos_ + 1].text != ":") {
            fail(pos_ < tokens_.size() ? "expected attribute:value at '" + tokens_[pos_].text + "'"
                                       : "expression ends too early");
            return std::nullopt;
        }
        auto name = tokens_[pos_].text;
        auto value = tokens_[pos_ + 2].text;
        if (!tokens_[pos_ + 2].quoted && (value == "(" || value == ")" || value == ":")) {
            fail("expected a value after '" + name + ":'");
            return std::nullopt;
        }
        pos_ += 3;
        if (!ignored_.empty() && name == ignored_)
            return [](const AnyMap&) { return true; };
        return [name, value](const AnyMap& h) { return valueMatches(h[name], value); };
    }

    std::string ignored_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

const std::string* text(const AnyMap& m, const char* key) {
    auto s = m[key].stringPtr();
    return s && !s->empty() ? s : nullptr;
}

std::string textOr(const AnyMap& m, std::initializer_list<const char*> keys) {
    for (auto key : keys)
        if (auto s = text(m, key))
            return *s;
    return "";
}

// media.image.{thumbnail,portraits}.images.… as the app's hit reader expects them.
AnyMap mediaOf(const std::string& thumbnail, const AnyMap* thumbnails, const std::string& programTitle) {
    AnyMap image;
    if (!thumbnail.empty())
        image.set("thumbnail", AnyMap{{"images", AnyMap{{"16x9", thumbnail}}}});
    if (thumbnails) {
        AnyMap portraits;
        for (const char* key : {"portrait", "character1", "character2"})
            if (auto s = text(*thumbnails, key))
                portraits.set(key, *s);
        if (!portraits.empty())
            image.set("portraits", AnyMap{{"images", portraits}});
    }
    AnyMap media;
    media.set("image", image);
    if (!programTitle.empty())
        media.set("video", AnyMap{{"program", AnyMap{{"title", programTitle}}}});
    return media;
}

std::string jsonText(const AnyValue& v) {
    return platform::json::jsonString(v).value_or("{}");
}

void answer(httplib::Response& res, int status, const AnyValue& body, const std::string& base = {}) {
    auto out = jsonText(body);
    if (!base.empty())
        out = withBaseURL(std::move(out), base);
    res.status = status;
    res.set_content(out, "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& message) {
    answer(res, status, AnyMap{{"message", message}, {"status", static_cast<std::int64_t>(status)}});
}

// A whole, non-negative number of a JSON body (20 or 20.0); *bad when present but not one.
std::optional<std::uint64_t> whole(const AnyMap& body, const char* key, bool* bad) {
    auto v = body.find(key);
    if (!v || v->isNull())
        return std::nullopt;
    if (auto u = v->asUInt())
        return u;
    if (auto d = v->asDouble(); d && std::isfinite(*d) && *d >= 0 && *d < 1e15 && std::floor(*d) == *d)
        return static_cast<std::uint64_t>(*d);
    *bad = true;
    return std::nullopt;
}

// What a video record takes from its show.
struct ShowFacts {
    std::string title, slug, showId, channel;
    AnyList tags;
    std::string thumbnail;
    bool captions = false, audioDescription = false;
    std::string type;
};

// A value of a catalogue file as the index reads it: absent, or an element of the file's parsed
// document (valid while its parser has not parsed another file).
struct Field {
    std::optional<simdjson::dom::element> at;

    Field operator[](const char* key) const {
        simdjson::dom::element value;
        if (!at || (*at)[key].get(value))
            return {};
        return {value};
    }
    bool isObject() const { return at && at->is_object(); }
    std::optional<std::string> string() const {
        std::string_view value;
        if (!at || at->get(value))
            return std::nullopt;
        return std::string(value);
    }
    std::optional<bool> boolean() const {
        bool value = false;
        if (!at || at->get(value))
            return std::nullopt;
        return value;
    }
    std::optional<std::int64_t> integer() const {
        std::int64_t value = 0;
        if (!at || at->get(value))
            return std::nullopt;
        return value;
    }
    // The elements of a list; none for anything else.
    std::vector<Field> list() const {
        std::vector<Field> out;
        simdjson::dom::array items;
        if (at && !at->get(items))
            for (simdjson::dom::element item : items)
                out.push_back({item});
        return out;
    }
};

std::string textOr(const Field& f, std::initializer_list<const char*> keys) {
    for (auto key : keys)
        if (auto s = f[key].string(); s && !s->empty())
            return *s;
    return "";
}

bool flagOf(const Field& f, const char* key, bool fallback) {
    return f[key].boolean().value_or(fallback);
}

AnyMap mediaOf(const std::string& thumbnail, const Field& thumbnails, const std::string& programTitle) {
    AnyMap images;
    if (thumbnails.isObject())
        for (const char* key : {"portrait", "character1", "character2"})
            if (auto s = thumbnails[key].string(); s && !s->empty())
                images.set(key, *s);
    return mediaOf(thumbnail, thumbnails.isObject() ? &images : nullptr, programTitle);
}

std::optional<AnyMap> videoRecord(const Field& video, const ShowFacts& show, bool extra) {
    auto houseNumber = textOr(video, {"houseNumber", "id"});
    auto episodeTitle = textOr(video, {"title", "displayTitle"});
    if (houseNumber.empty() || episodeTitle.empty())
        return std::nullopt;
    auto videoType = textOr(video, {"type"});
    auto subType = !videoType.empty()       ? videoType
                   : extra                  ? std::string("extra")
                   : show.type == "feature" ? std::string("feature") // a feature's video is the feature
                                            : std::string("episode");
    auto thumbnail = textOr(video, {"thumbnail"});
    auto channel = textOr(video, {"channel"});
    if (channel.empty())
        channel = show.channel;
    AnyList tags = show.tags;
    if (tags.empty() && !channel.empty())
        tags.emplace_back(channel);
    AnyMap record{
        {"objectID", houseNumber},
        {"id", houseNumber},
        {"houseNumber", houseNumber},
        {"docType", "VideoEpisode"},
        {"subType", subType},
        {"title", show.title.empty() ? episodeTitle : show.title + " - " + episodeTitle},
        {"synopsis", textOr(video, {"shortSynopsis", "description"})},
        {"playable", flagOf(video, "playable", true)},
        {"captions", flagOf(video, "captions", show.captions)},
        {"audioDescriptionsEnabled", flagOf(video, "audioDescriptionsEnabled", show.audioDescription)},
        {"tags", tags},
        {"media", mediaOf(thumbnail.empty() ? show.thumbnail : thumbnail, nullptr, show.title)}};
    if (auto seconds = video["duration"].integer(); seconds && *seconds >= 0)
        record.set("duration", *seconds);
    if (!show.title.empty())
        record.set("programTitle", show.title);
    if (!show.slug.empty()) {
        record.set("slug", show.slug);
        record.set("canonicalURL", "${SERVICES}/show/" + show.slug + "/video/" + houseNumber);
    }
    if (!channel.empty())
        record.set("channel", channel);
    if (!show.showId.empty())
        record.set("showId", show.showId);
    return record;
}

// The last segment of a link's address ("/show/harbour-lights" gives "harbour-lights").
std::string lastSegment(const Field& link) {
    auto href = textOr(link, {"href"});
    auto at = href.find_last_of('/');
    return at == std::string::npos ? href : href.substr(at + 1);
}

} // namespace

std::optional<SearchFilter> SearchFilter::parse(const std::string& text, std::string* error, Limits limits,
                                                const std::string& ignoredAttribute) {
    Parser parser(text, limits, ignoredAttribute);
    auto predicate = parser.run(error);
    if (!predicate)
        return std::nullopt;
    return SearchFilter(std::move(*predicate));
}

struct SearchIndex {
    std::vector<AnyMap> records;
    // Lower-cased text per record.
    std::vector<std::string> searchable;
};

namespace {

namespace fs = std::filesystem;

// A record with its lower-cased searchable text, made where the record is read.
struct Entry {
    AnyMap record;
    std::string words;
};

// What a stat says of a file: enough to tell that it was written since.
struct Stamp {
    std::uint64_t size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Stamp{static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                 static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// What one file (with the files it leads to) gives: its entries in order, and each file read
// with its stamp as it was before the read.
struct FileEntries {
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, Stamp>> read;

    // The file's document, read with the given parser (one per thread and per nesting: a
    // document lives until its parser reads the next).
    std::optional<Field> parse(const std::string& path, simdjson::dom::parser& parser) {
        auto stamp = stampOf(path);
        if (!stamp)
            return std::nullopt;
        read.emplace_back(path, *stamp);
        simdjson::padded_string body;
        if (simdjson::padded_string::load(path).get(body))
            return std::nullopt;
        simdjson::dom::element document;
        if (parser.parse(body).get(document) || !document.is_object())
            return std::nullopt;
        return Field{document};
    }

    void add(AnyMap record) {
        if (textOr(record, {"objectID"}).empty())
            return;
        std::string words;
        for (const char* key : {"title", "synopsis", "description", "channelTitle", "programTitle"})
            if (auto s = text(record, key))
                words += *s + "\n";
        if (auto tags = record["tags"].listPtr())
            for (const auto& t : *tags)
                if (auto s = t.stringPtr())
                    words += *s + "\n";
        entries.push_back({std::move(record), platform::lowercased(words)});
    }
};

// The menu's channels and categories that lead to a page of the catalogue, as the search's
// channel and category records. An entry without a page of its own (the parental filter's, say)
// is no hit: nothing would open.
void indexMenu(FileEntries& into, const Field& menu, const fs::path& catalogueDir) {
    for (const auto& g : menu["items"].list()) {
        const auto groupId = textOr(g, {"id"});
        const bool channels = groupId == "channels";
        if (!channels && groupId != "categories")
            continue;
        for (const auto& e : g["items"].list()) {
            auto id = textOr(e, {"id"});
            auto title = textOr(e, {"title"});
            if (id.empty() || title.empty())
                continue;
            const std::string kind = channels ? "channel" : "category";
            const auto path = textOr(e, {"path"});
            const auto prefix = "/" + kind + "/";
            const auto page = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string();
            if (page.empty() || page.find_first_of("/\\") != std::string::npos || page == "." || page == "..")
                continue;
            std::error_code ec;
            if (!fs::is_regular_file(catalogueDir / "v2" / kind / (page + ".json"), ec) &&
                !fs::is_regular_file(catalogueDir / "v3" / kind / (page + ".json"), ec))
                continue;
            AnyMap record{{"objectID", kind + "-" + id},
                          {"id", id},
                          {"docType", kind},
                          {"title", title},
                          {"canonicalURL", "${SERVICES}" + path}};
            // A channel carries its id as a tag, so a child's parental filter keeps its channels.
            if (channels)
                record.set("tags", AnyList{AnyValue(id)});
            into.add(std::move(record));
        }
    }
}

// A video file: a full video record, which names its show.
void indexVideo(FileEntries& into, const Field& video) {
    if (textOr(video, {"_entity"}) != "video")
        return;
    const auto showLink = video["_links"]["show"];
    ShowFacts facts;
    facts.title = textOr(video, {"showTitle"});
    facts.slug = lastSegment(showLink);
    if (auto id = showLink["id"].integer())
        facts.showId = std::to_string(*id);
    if (auto record = videoRecord(video, facts, false))
        into.add(std::move(*record));
}

// A show file ("_entity" "show", or none): its programme record, then the videos it embeds
// and the episodes of its other series, read from their files beside it
// (<catalogue>/v2/series/<slug>/<id>.json), so every episode it lists is a hit.
void indexShow(FileEntries& into, const Field& show, const fs::path& file, simdjson::dom::parser& seriesParser) {
    if (show["_entity"].at && textOr(show, {"_entity"}) != "show")
        return;
    auto title = textOr(show, {"title", "displayTitle"});
    auto slug = textOr(show, {"slug"});
    if (slug.empty())
        slug = file.stem().string();
    if (title.empty())
        return;
    std::string showId = show["id"].integer() ? std::to_string(*show["id"].integer()) : textOr(show, {"id"});
    auto channel = textOr(show, {"channel"});
    auto channelTitle = textOr(show, {"channelTitle"});
    AnyList tags;
    std::set<std::string> seen;
    auto tag = [&](const std::string& t) {
        if (!t.empty() && seen.insert(t).second)
            tags.emplace_back(t);
    };
    tag(channel);
    for (const auto& t : show["tags"].list())
        if (auto s = t.string())
            tag(*s);
    AnyList categories;
    for (const auto& c : show["_links"]["categories"].list())
        if (auto t = c["title"].string(); t && !t->empty())
            categories.emplace_back(*t);
    const auto thumbnail = textOr(show, {"thumbnail"});
    const bool captions = flagOf(show, "captions", false);
    const bool audioDescription = flagOf(show, "audioDescriptionsEnabled", false);
    const auto type = textOr(show, {"type"});
    const ShowFacts facts{title, slug, showId, channel, tags, thumbnail, captions, audioDescription, type};

    // Its videos: the highlight, the selected series' episodes, the extras, any other embedded
    // list, then the episodes of the series it lists without embedding them.
    std::vector<AnyMap> videos;
    auto collect = [&](const Field& holder, bool extra) {
        for (const char* key : {"videoEpisodes", "videos", "videoExtras"})
            for (const auto& v : holder[key].list())
                if (auto record = videoRecord(v, facts, extra || std::string(key) == "videoExtras"))
                    videos.push_back(std::move(*record));
    };
    const auto embedded = show["_embedded"];
    if (embedded.isObject()) {
        if (const auto highlight = embedded["highlightVideo"]; highlight.isObject())
            if (auto record = videoRecord(highlight, facts, false))
                videos.push_back(std::move(*record));
        collect(embedded, false);
        const auto selected = embedded["selectedSeries"];
        collect(selected["_embedded"], false);
        const auto selectedId = textOr(selected, {"id"});
        for (const auto& series : embedded["seriesList"].list()) {
            if (series["_embedded"].isObject()) {
                collect(series["_embedded"], false);
                continue;
            }
            const auto id = textOr(series, {"id"});
            if (id.empty() || id == selectedId || id.find_first_of("/\\") != std::string::npos || id == "." ||
                id == ".." || slug.find_first_of("/\\") != std::string::npos)
                continue;
            const auto seriesFile = file.parent_path().parent_path() / "series" / slug / (id + ".json");
            if (auto read = into.parse(seriesFile.string(), seriesParser))
                collect((*read)["_embedded"], false);
        }
    }

    AnyMap program{{"objectID", "show-" + slug},
                   {"id", showId.empty() ? slug : showId},
                   {"docType", "Program"},
                   {"subType", type.empty() ? std::string("series") : type},
                   {"title", title},
                   {"synopsis", textOr(show, {"shortSynopsis", "description"})},
                   {"description", textOr(show, {"description", "shortSynopsis"})},
                   {"slug", slug},
                   {"canonicalURL", "${SERVICES}/show/" + slug},
                   {"playable", !videos.empty()},
                   {"captions", captions},
                   {"audioDescriptionsEnabled", audioDescription},
                   {"tags", tags},
                   {"categories", categories},
                   {"media", mediaOf(thumbnail, show["thumbnails"], "")}};
    if (!channel.empty())
        program.set("channel", channel);
    if (!channelTitle.empty())
        program.set("channelTitle", channelTitle);
    if (auto c = show["classification"].string(); c && !c->empty())
        program.set("classification", *c);
    if (auto count = show["episodeCount"].integer(); count && *count >= 0)
        program.set("series", AnyMap{{"episodeCount", *count}});
    into.add(std::move(program));
    for (auto& video : videos)
        into.add(std::move(video));
}

// Runs work(0) … work(count - 1) on a few threads at once (this one among them); each index is
// taken once. Reading and parsing the files is the build's whole cost, and each file stands alone.
template <class Work> void atOnce(std::size_t count, const Work& work) {
    constexpr std::size_t kFilesPerThread = 64;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({cores, std::size_t{8}, (count + kFilesPerThread - 1) / kFilesPerThread});
    std::atomic<std::size_t> next = 0;
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> others;
    for (std::size_t t = 1; t < threads; ++t)
        others.emplace_back(run);
    run();
    for (auto& thread : others)
        thread.join();
}

// The catalogue's files that may give records: show files (directly in a "show" folder), video
// files (in a "video" folder) and the main menu; and the names of all its files, which decide
// what a build reads.
struct Listing {
    std::vector<std::string> shows, videos, menus;
    std::string names;
};

// Walks the folder with the directory entries' own types (a stat only where the file system
// gives none): a catalogue of 5,000 programmes has some 50,000 files.
void list(const std::string& folder, Listing& out, int depth) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const auto name = folder.substr(folder.find_last_of('/') + 1);
    std::vector<std::string> below;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file == "." || file == "..")
            continue;
        auto path = folder + "/" + file;
        auto type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat st {};
            type = ::stat(path.c_str(), &st) != 0 ? DT_UNKNOWN : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            // Deep enough for any catalogue; a link that loops ends here.
            if (depth < 16)
                below.push_back(std::move(path));
            continue;
        }
        if (type != DT_REG || file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0)
            continue;
        out.names += path + "\n";
        if (name == "show")
            out.shows.push_back(std::move(path));
        else if (name == "video")
            out.videos.push_back(std::move(path));
        else if (name == "navigation" && file == "mobile.json")
            out.menus.push_back(std::move(path));
    }
    ::closedir(dir);
    for (const auto& folder : below)
        list(folder, out, depth + 1);
}

Listing listingOf(const fs::path& catalogueDir) {
    Listing out;
    list(catalogueDir.string(), out, 0);
    for (auto* files : {&out.shows, &out.videos, &out.menus})
        std::sort(files->begin(), files->end());
    return out;
}

std::string upperASCII(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// An index and what it was built from: the names of the folder's files and the stamps of
// the files it read. Nothing else can change what a build gives.
struct Built {
    std::shared_ptr<const SearchIndex> index;
    std::string names;
    std::vector<std::pair<std::string, Stamp>> read;
};

// Reads the catalogue's records: the shows (with their series) and the menu first, then the
// video files that no show lists (live streams, say): a show's own entry of a video says what
// its file says, and reading the file too would only be slower. The first record of an id wins.
Built buildIndex(const fs::path& catalogueDir, Listing listing) {
    Built built;
    std::vector<Entry> entries;
    std::unordered_set<std::string> ids;
    auto keep = [&](std::vector<FileEntries>& from) {
        for (auto& file : from) {
            for (auto& entry : file.entries)
                if (ids.insert(upperASCII(textOr(entry.record, {"objectID"}))).second)
                    entries.push_back(std::move(entry));
            built.read.insert(built.read.end(), file.read.begin(), file.read.end());
        }
    };
    std::vector<FileEntries> first(listing.shows.size() + listing.menus.size());
    atOnce(first.size(), [&](std::size_t i) {
        thread_local simdjson::dom::parser parser, seriesParser;
        auto& into = first[i];
        const bool show = i < listing.shows.size();
        const auto& path = show ? listing.shows[i] : listing.menus[i - listing.shows.size()];
        auto parsed = into.parse(path, parser);
        if (!parsed)
            return;
        if (show)
            indexShow(into, *parsed, path, seriesParser);
        else
            indexMenu(into, *parsed, catalogueDir);
    });
    keep(first);
    first.clear();

    std::vector<std::string> videos;
    for (auto& path : listing.videos) {
        const auto from = path.find_last_of('/') + 1;
        if (!ids.count(upperASCII(path.substr(from, path.size() - from - 5))))
            videos.push_back(std::move(path));
    }
    std::vector<FileEntries> second(videos.size());
    atOnce(videos.size(), [&](std::size_t i) {
        thread_local simdjson::dom::parser parser;
        if (auto parsed = second[i].parse(videos[i], parser))
            indexVideo(second[i], *parsed);
    });
    keep(second);

    // Shows first, then by title: the order of equally good hits.
    struct Key {
        int rank;
        std::string title;
        std::size_t at;
    };
    std::vector<Key> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto type = textOr(entries[i].record, {"docType"});
        order.push_back({type == "Program" ? 0 : type == "VideoEpisode" ? 1 : 2,
                         textOr(entries[i].record, {"title"}), i});
    }
    std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.title < b.title;
    });
    auto index = std::make_shared<SearchIndex>();
    index->records.reserve(order.size());
    index->searchable.reserve(order.size());
    for (const auto& key : order) {
        index->records.push_back(std::move(entries[key.at].record));
        index->searchable.push_back(std::move(entries[key.at].words));
    }
    built.index = std::move(index);
    built.names = std::move(listing.names);
    return built;
}

bool stillAsRead(const Built& built, const std::string& names) {
    if (built.names != names)
        return false;
    return std::all_of(built.read.begin(), built.read.end(),
                       [](const auto& file) { return stampOf(file.first) == file.second; });
}

// The index of a catalogue folder, shared while the files it was built from stay as they were:
// starting the services again (each test case does) reads nothing twice. Another writer may be
// adding files: a file added, gone or written since reads the folder afresh, and every step
// tolerates a file that goes or is half written. The last few folders are kept.
std::shared_ptr<const SearchIndex> searchIndexOf(const fs::path& catalogueDir) {
    auto listing = listingOf(catalogueDir);
    const auto folder = catalogueDir.string();
    static std::mutex mutex;
    static std::vector<std::pair<std::string, Built>> kept;
    std::lock_guard lock(mutex);
    for (auto at = kept.begin(); at != kept.end(); ++at)
        if (at->first == folder && stillAsRead(at->second, listing.names)) {
            auto found = at->second.index;
            std::rotate(kept.begin(), at, at + 1);
            return found;
        }
    auto built = buildIndex(catalogueDir, std::move(listing));
    auto index = built.index;
    kept.insert(kept.begin(), {folder, std::move(built)});
    if (kept.size() > 4)
        kept.pop_back();
    return index;
}

} // namespace

SearchService::SearchService(const std::filesystem::path& catalogueDir) : catalogueDir_(catalogueDir) {}

SearchService::~SearchService() {
    if (building_.joinable())
        building_.join();
}

const SearchIndex& SearchService::index() const {
    std::call_once(indexed_, [this] { index_ = searchIndexOf(catalogueDir_); });
    return *index_;
}

const std::vector<AnyMap>& SearchService::records() const {
    return index().records;
}

std::optional<SearchService::Found> SearchService::find(const std::string& query, const std::string& filters,
                                                        std::string* error) const {
    auto filter = SearchFilter::parse(filters, error, {}, ignoreTags_ ? "tags" : "");
    if (!filter)
        return std::nullopt;
    std::vector<std::string> words;
    std::istringstream in(platform::lowercased(query));
    for (std::string w; in >> w;)
        words.push_back(w);
    const auto whole = platform::lowercased(platform::trimmingWhitespaceAndNewlines(query));
    // Hits whose title holds the whole query come before those that hold its words elsewhere.
    Found titled, others;
    const auto& [records, searchable] = index();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& text = searchable[i];
        if (!std::all_of(words.begin(), words.end(),
                         [&](const std::string& w) { return text.find(w) != std::string::npos; }))
            continue;
        if (!filter->matches(records[i]))
            continue;
        bool inTitle = !whole.empty() &&
                       platform::lowercased(textOr(records[i], {"title"})).find(whole) != std::string::npos;
        (inTitle ? titled : others).hits.push_back(&records[i]);
    }
    titled.hits.insert(titled.hits.end(), others.hits.begin(), others.hits.end());
    return titled;
}

AnyList SearchService::answeredQueries() const {
    std::lock_guard lock(mutex_);
    AnyList list;
    for (const auto& q : answered_)
        list.emplace_back(q);
    return list;
}

std::vector<std::string> SearchService::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void SearchService::mount(httplib::Server& server, std::function<std::string()> baseURL) {
    baseURL_ = std::move(baseURL);
    if (!building_.joinable())
        building_ = std::thread([this] { index(); });
    onBody(server, "POST", R"(/1/indexes/([^/]+)/query)",
           [this](const auto& req, auto& res) { query(req, res); });
    // The answered queries, in order (tests read them back).
    server.Get("/_hits/search", [this](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, AnyValue(answeredQueries()));
    });
    // The app holds a search-only key.
    onBody(server, "PUT", R"(/1/indexes/([^/]+)/settings)",
           [](const httplib::Request& req, httplib::Response& res) {
               if (req.get_header_value("X-Search-API-Key").empty())
                   return refuse(res, 403, "Invalid Application-ID or API key");
               refuse(res, 403, "Method not allowed with this API key");
           });
    onBody(server, "POST", "/1/events", [this](const httplib::Request& req, httplib::Response& res) {
        auto parsed = platform::json::parseAnyValue(req.body);
        if (!parsed || !parsed.value().mapPtr() || !(*parsed.value().mapPtr())["events"].listPtr())
            return refuse(res, 400, "the body must be an object with a list of events");
        {
            std::lock_guard lock(mutex_);
            events_.push_back(req.body);
        }
        answer(res, 200, AnyMap{{"status", std::int64_t{200}}, {"message", "OK"}});
    });
}

void SearchService::query(const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("X-Search-Application-Id").empty() ||
        req.get_header_value("X-Search-API-Key").empty())
        return refuse(res, 403, "Invalid Application-ID or API key");
    if (req.matches[1].str() != kIndexName)
        return refuse(res, 404, "Index does not exist");
    auto parsed = platform::json::parseAnyValue(req.body.empty() ? std::string("{}") : req.body);
    if (!parsed || !parsed.value().mapPtr())
        return refuse(res, 400, "the body must be a JSON object");
    const AnyMap& body = *parsed.value().mapPtr();
    for (const char* key : {"query", "filters"})
        if (auto v = body.find(key); v && !v->isNull() && !v->stringPtr())
            return refuse(res, 400, std::string(key) + " must be a text");
    bool bad = false;
    auto page = whole(body, "page", &bad).value_or(0);
    auto perPage = whole(body, "hitsPerPage", &bad).value_or(20);
    if (bad)
        return refuse(res, 400, "page and hitsPerPage must be whole numbers of 0 or more");
    if (perPage > 1000)
        return refuse(res, 400, "hitsPerPage must be 1000 or less");
    auto queryText = body["query"].asString().value_or("");
    std::string error;
    auto found = find(queryText, body["filters"].asString().value_or(""), &error);
    if (!found)
        return refuse(res, 400, "filters: " + error);
    const auto count = static_cast<std::uint64_t>(found->hits.size());
    const std::uint64_t pages = perPage == 0 ? 0 : (count + perPage - 1) / perPage;
    AnyList hits;
    // Past the last page, or with an absurd page number: no hits, no overflow.
    if (perPage > 0 && page < pages)
        for (auto i = page * perPage; i < count && i < (page + 1) * perPage; ++i)
            hits.emplace_back(*found->hits[i]);
    {
        std::lock_guard lock(mutex_);
        AnyMap asked{{"index", req.matches[1].str()},
                     {"query", queryText},
                     {"page", page},
                     {"hitsPerPage", perPage},
                     {"filters", body["filters"].asString().value_or("")}};
        answered_.push_back(std::move(asked));
    }
    AnyMap out{{"hits", hits},
               {"nbHits", count},
               {"page", page},
               {"nbPages", pages},
               {"hitsPerPage", perPage},
               {"query", queryText},
               {"queryID", "local-" + std::to_string(++queries_)}};
    answer(res, 200, out, baseURL_ ? baseURL_() : std::string());
}

} // namespace services
