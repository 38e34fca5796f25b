#include "services/src/SearchService.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/Responses.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <latch>
#include <memory_resource>
#include <mutex>
#include <sstream>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <absl/container/flat_hash_set.h>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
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

using Predicate = std::function<bool(const SearchFilter::Attributes&)>;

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
            return Predicate([](const SearchFilter::Attributes&) { return true; });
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
        return [all = std::move(operands)](const SearchFilter::Attributes& h) {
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
        return [all = std::move(operands)](const SearchFilter::Attributes& h) {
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
            return [i = *inner](const SearchFilter::Attributes& h) { return !i(h); };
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
            return [](const SearchFilter::Attributes&) { return true; };
        return [name, value](const SearchFilter::Attributes& h) { return h.holds(name, value); };
    }

    std::string ignored_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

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

// The texts of an index in a monotonic buffer, whose blocks never move: a record's texts are views
// into them, so tens of thousands of records cost a few allocations instead of a few each.
class TextStore {
public:
    std::string_view keep(std::initializer_list<std::string_view> parts) {
        std::size_t size = 0;
        for (auto part : parts)
            size += part.size();
        if (size == 0)
            return {};
        char* at = static_cast<char*>(blocks_->allocate(size, 1));
        char* out = at;
        for (auto part : parts)
            out = std::copy(part.begin(), part.end(), out);
        return {at, size};
    }
    std::string_view keep(std::string_view text) { return keep({text}); }
    // Room for n views, left empty.
    std::string_view* views(std::size_t n) {
        auto* at = static_cast<std::string_view*>(blocks_->allocate(n * sizeof(std::string_view), alignof(std::string_view)));
        std::uninitialized_value_construct_n(at, n);
        return at;
    }

private:
    // Behind a pointer: moved, a store's texts stay where they are.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> blocks_ =
        std::make_unique<std::pmr::monotonic_buffer_resource>(256 * 1024);
};

// A list of texts in a TextStore.
struct Texts {
    const std::string_view* at = nullptr;
    std::uint32_t count = 0;
    const std::string_view* begin() const { return at; }
    const std::string_view* end() const { return at + count; }
    bool empty() const { return count == 0; }
};

Texts keepAll(const std::vector<std::string_view>& from, TextStore& texts) {
    if (from.empty())
        return {};
    auto* at = texts.views(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        at[i] = texts.keep(from[i]);
    return {at, static_cast<std::uint32_t>(from.size())};
}

// Ids compare as the hosted index compares objectIDs: ASCII letters in any case are equal.
struct SameId {
    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    std::size_t operator()(std::string_view id) const {
        std::size_t h = 14695981039346656037ull;
        for (char c : id)
            h = (h ^ static_cast<unsigned char>(upper(c))) * 1099511628211ull;
        return h;
    }
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
    }
};

// One record of the index: only what search matches and answers with. The answer's map is made
// from it for the hits a query answers (wireOf), in the order eachAttribute gives.
struct Record {
    enum class Kind : std::uint8_t { program, video, channel, category };
    Kind kind = Kind::video;
    bool playable = false, captions = false, audioDescription = false;
    // The chunk its words were marked in (see Trigrams): among its slot's, then, once kept, among
    // the index's.
    std::uint32_t chunk = 0;
    // Absent when negative: a video's duration, a programme's episode count.
    std::int64_t duration = -1, episodeCount = -1;
    // A video's id and house number are its objectID; its show's id is showId.
    std::string_view objectID, id, subType, title, synopsis, description, slug, url, channel, channelTitle,
        classification, programTitle, showId, thumbnail;
    // media.image.portraits.images: portrait, character1, character2 (empty: none).
    std::string_view portraits[3];
    Texts tags, categories;
    // The lower-cased searchable texts, one a line, the title's first (titleWords bytes).
    std::string_view words;
    std::size_t titleWords = 0;
    // Of objectID, as SameId hashes it: made on the build's helpers, the ids kept on one thread.
    std::size_t idHash = 0;
};

// The trigrams of the words of up to kChunkRecords records, each hashed to one of 8,192 bits: a
// query word of three bytes or more can be in a record's words only if every trigram of it is
// set in the record's chunk, so a query reads only the chunks that have all of its words'
// trigrams. A chunk's records are the ones one build thread made one after another, not
// neighbours in the answers' order: a show's records stay together, and their bits are set while
// the words are still in the cache.
struct Trigrams {
    static constexpr std::size_t kBits = 8192;
    static constexpr std::uint32_t kChunkRecords = 64;
    std::uint64_t bits[kBits / 64] = {};

    // Each trigram of the text (its bytes as they are), as the number of its bit: six from each
    // eight bytes read at once, then one at a time.
    template <class Visit> static void each(std::string_view text, const Visit& visit) {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto bitOf = [](std::uint32_t trigram) { return (trigram * 0x9E3779B1u) >> 19; };
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 6) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, p + i, 8);
            if constexpr (std::endian::native == std::endian::big)
                eight = __builtin_bswap64(eight);
            for (int k = 0; k < 6; ++k)
                visit(bitOf(static_cast<std::uint32_t>(eight >> (8 * k)) & 0xFFFFFFu));
        }
        for (; i + 3 <= text.size(); ++i)
            visit(bitOf(std::uint32_t{p[i]} | std::uint32_t{p[i + 1]} << 8 | std::uint32_t{p[i + 2]} << 16));
    }
    void mark(std::string_view text) {
        each(text, [&](std::uint32_t bit) { bits[bit >> 6] |= std::uint64_t{1} << (bit & 63); });
    }
    bool holdsAll(const std::vector<std::uint32_t>& wanted) const {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](std::uint32_t bit) { return bits[bit >> 6] >> (bit & 63) & 1; });
    }
};

std::string_view docTypeOf(Record::Kind kind) {
    switch (kind) {
    case Record::Kind::program:
        return "Program";
    case Record::Kind::video:
        return "VideoEpisode";
    case Record::Kind::channel:
        return "channel";
    case Record::Kind::category:
        return "category";
    }
    return {};
}

// The values of a record's maps, named to eachAttribute's visitor; made only for an answer.
struct Media {};
struct Series {};

// The record's attributes in the order its answer gives them, each to visit(key, value); stops at
// the first visit that returns true. The one description of a record's shape: answers and
// filters both read it.
template <class Visit> bool eachAttribute(const Record& r, Visit&& visit) {
    using Kind = Record::Kind;
    const std::string_view docType = docTypeOf(r.kind);
    switch (r.kind) {
    case Kind::video:
        return visit("objectID", r.objectID) || visit("id", r.objectID) || visit("houseNumber", r.objectID) ||
               visit("docType", docType) || visit("subType", r.subType) || visit("title", r.title) ||
               visit("synopsis", r.synopsis) || visit("playable", r.playable) || visit("captions", r.captions) ||
               visit("audioDescriptionsEnabled", r.audioDescription) || visit("tags", r.tags) ||
               visit("media", Media{}) || (r.duration >= 0 && visit("duration", r.duration)) ||
               (!r.programTitle.empty() && visit("programTitle", r.programTitle)) ||
               (!r.slug.empty() && (visit("slug", r.slug) || visit("canonicalURL", r.url))) ||
               (!r.channel.empty() && visit("channel", r.channel)) || (!r.showId.empty() && visit("showId", r.showId));
    case Kind::program:
        return visit("objectID", r.objectID) || visit("id", r.id) || visit("docType", docType) ||
               visit("subType", r.subType) || visit("title", r.title) || visit("synopsis", r.synopsis) ||
               visit("description", r.description) || visit("slug", r.slug) || visit("canonicalURL", r.url) ||
               visit("playable", r.playable) || visit("captions", r.captions) ||
               visit("audioDescriptionsEnabled", r.audioDescription) || visit("tags", r.tags) ||
               visit("categories", r.categories) || visit("media", Media{}) ||
               (!r.channel.empty() && visit("channel", r.channel)) ||
               (!r.channelTitle.empty() && visit("channelTitle", r.channelTitle)) ||
               (!r.classification.empty() && visit("classification", r.classification)) ||
               (r.episodeCount >= 0 && visit("series", Series{}));
    case Kind::channel:
    case Kind::category:
        return visit("objectID", r.objectID) || visit("id", r.id) || visit("docType", docType) ||
               visit("title", r.title) || visit("canonicalURL", r.url) ||
               (r.kind == Kind::channel && visit("tags", r.tags));
    }
    return false;
}

// media.image.{thumbnail,portraits}.images.… as the app's hit reader expects them, and a video's
// media.video.program.title.
AnyMap mediaOf(const Record& r) {
    AnyMap image;
    if (!r.thumbnail.empty())
        image.set("thumbnail", AnyMap{{"images", AnyMap{{"16x9", r.thumbnail}}}});
    AnyMap portraits;
    const char* keys[] = {"portrait", "character1", "character2"};
    for (std::size_t i = 0; i < 3; ++i)
        if (!r.portraits[i].empty())
            portraits.set(keys[i], r.portraits[i]);
    if (!portraits.empty())
        image.set("portraits", AnyMap{{"images", portraits}});
    AnyMap media;
    media.set("image", image);
    if (!r.programTitle.empty())
        media.set("video", AnyMap{{"program", AnyMap{{"title", r.programTitle}}}});
    return media;
}

AnyMap wireOf(const Record& r) {
    AnyMap out;
    eachAttribute(r, [&](const char* key, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Texts>) {
            AnyList list;
            list.reserve(value.count);
            for (auto text : value)
                list.emplace_back(text);
            out.set(key, std::move(list));
        } else if constexpr (std::is_same_v<T, Media>) {
            out.set(key, mediaOf(r));
        } else if constexpr (std::is_same_v<T, Series>) {
            out.set(key, AnyMap{{"episodeCount", r.episodeCount}});
        } else {
            out.set(key, AnyValue(value));
        }
        return false;
    });
    return out;
}

// A filter's attribute:value on a record, as valueMatches reads the record's answer: a text by
// equality, a flag by "true"/"false", a number by its digits, a list by an element; a map never.
bool holds(const Record& r, const std::string& name, const std::string& wanted) {
    bool result = false;
    eachAttribute(r, [&](const char* key, const auto& value) {
        if (name != key)
            return false;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string_view>)
            result = value == wanted;
        else if constexpr (std::is_same_v<T, bool>)
            result = (value ? "true" : "false") == wanted;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            result = std::to_string(value) == wanted;
        else if constexpr (std::is_same_v<T, Texts>)
            result = std::any_of(value.begin(), value.end(), [&](std::string_view text) { return text == wanted; });
        return true;
    });
    return result;
}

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
    std::optional<std::string_view> string() const {
        std::string_view value;
        if (!at || at->get(value))
            return std::nullopt;
        return value;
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
    // Each element of a list; nothing for anything else.
    template <class Visit> void each(const Visit& visit) const {
        simdjson::dom::array items;
        if (at && !at->get(items))
            for (simdjson::dom::element item : items)
                visit(Field{item});
    }
};

// The first of the keys that holds a text that is not empty (a view into the document).
std::string_view textOr(const Field& f, std::initializer_list<const char*> keys) {
    for (auto key : keys)
        if (auto s = f[key].string(); s && !s->empty())
            return *s;
    return {};
}

bool flagOf(const Field& f, const char* key, bool fallback) {
    return f[key].boolean().value_or(fallback);
}

// The last segment of a link's address ("/show/harbour-lights" gives "harbour-lights").
std::string_view lastSegment(const Field& link) {
    auto href = textOr(link, {"href"});
    auto at = href.find_last_of('/');
    return at == std::string_view::npos ? href : href.substr(at + 1);
}

// Appends the text lower-cased as platform::lowercased does it; ASCII, most of a catalogue,
// without the round trip through ICU.
void appendLowercased(std::string& out, std::string_view text) {
    const auto at = out.size();
    out.append(text);
    // One pass over the copy, with no early exit, so that it runs a vector at a time.
    unsigned char high = 0;
    for (auto i = at; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        high |= c;
        out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (high >= 0x80) {
        out.resize(at);
        out += platform::lowercased(text);
    }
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

bool SearchFilter::matches(const AnyMap& record) const {
    struct OfMap : Attributes {
        const AnyMap& map;
        explicit OfMap(const AnyMap& m) : map(m) {}
        bool holds(const std::string& name, const std::string& value) const override {
            return valueMatches(map[name], value);
        }
    };
    return predicate_(OfMap(record));
}

struct SearchIndex {
    // Shows first, then by title.
    std::vector<const Record*> records;
    // Where the records and their texts are kept.
    std::vector<std::vector<Record>> made;
    std::vector<TextStore> texts;
    // The trigrams of each chunk (kept in `bits`, a list a build slot), and the places in `records`
    // of each chunk's records, ascending: chunk c's are members[memberAt[c]] up to
    // members[memberAt[c + 1]].
    std::vector<std::vector<Trigrams>> bits;
    std::vector<const Trigrams*> chunks;
    std::vector<std::uint32_t> memberAt, members;
    // The records as answers, made at the first records() (tests).
    mutable std::once_flag wired;
    mutable std::vector<AnyMap> maps;
};

namespace {

namespace fs = std::filesystem;

// What a stat says of a file: enough to tell that it was written since.
struct Stamp {
    std::uint64_t size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const struct stat& st) {
    return Stamp{static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                 static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::optional<Stamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

// What one worker of a build keeps: its records' texts, its records in the order made, and the
// files it read with their stamps as they were before the read.
struct Slot {
    TextStore texts;
    std::vector<Record> records;
    std::vector<std::pair<std::string, Stamp>> read;
    // Files whose being there or not decided what the index holds, and whether they were.
    std::vector<std::pair<std::string, bool>> looked;
    std::string words;
    std::vector<std::string_view> scratch;
    // The trigrams of the records made here, a chunk per kChunkRecords of them in the order made.
    std::vector<Trigrams> chunks;
    std::uint32_t inChunk = 0;
    // The texts of the last record marked in the chunk.
    struct {
        std::string_view lines[4];
        Texts tags;
    } marked;

    // The file's document, read with the given parser (one per thread and per nesting: a
    // document lives until its parser reads the next). One open gives the stamp and the text, read
    // at once into a buffer the thread keeps.
    std::optional<Field> parse(const std::string& path, simdjson::dom::parser& parser, std::string& buffer) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Looked for and not there: the index changes when it comes.
            looked.emplace_back(path, false);
            return std::nullopt;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return std::nullopt;
        }
        read.emplace_back(path, stampOf(st));
        if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(st.st_size);
        if (buffer.size() < size + simdjson::SIMDJSON_PADDING)
            buffer.resize(size + simdjson::SIMDJSON_PADDING);
        std::size_t got = 0;
        while (got < size) {
            const auto n = ::read(fd, buffer.data() + got, size - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::fill_n(buffer.data() + got, simdjson::SIMDJSON_PADDING, '\0');
        simdjson::dom::element document;
        if (parser.parse(buffer.data(), got, false).get(document) || !document.is_object())
            return std::nullopt;
        return Field{document};
    }

    // The record's searchable texts, lower-cased, then the record kept. Each text's trigrams are
    // set in the chunk's bits, line by line (no query word holds a line's end), except a text
    // that the chunk's previous record had too, at the same place (the record's texts are kept
    // in the store, whose bytes never change): a show's title and tags in each of its videos.
    void add(Record record) {
        if (record.objectID.empty())
            return;
        if (inChunk == 0) {
            chunks.emplace_back();
            marked = {};
        }
        auto& bits = chunks.back();
        words.clear();
        appendLowercased(words, record.title);
        record.titleWords = words.size();
        bits.mark(words);
        if (!record.title.empty())
            words += '\n';
        const std::string_view lines[] = {record.synopsis, record.description, record.channelTitle, record.programTitle};
        for (std::size_t i = 0; i < std::size(lines); ++i)
            if (!lines[i].empty()) {
                const auto at = words.size();
                appendLowercased(words, lines[i]);
                if (lines[i].data() != marked.lines[i].data() || lines[i].size() != marked.lines[i].size())
                    bits.mark(std::string_view(words).substr(at));
                words += '\n';
            }
        const auto tagsAt = words.size();
        for (auto tag : record.tags) {
            appendLowercased(words, tag);
            words += '\n';
        }
        if (record.tags.at != marked.tags.at || record.tags.count != marked.tags.count)
            bits.mark(std::string_view(words).substr(tagsAt));
        std::copy(std::begin(lines), std::end(lines), marked.lines);
        marked.tags = record.tags;
        record.words = texts.keep(words);
        record.idHash = SameId{}(record.objectID);
        record.chunk = static_cast<std::uint32_t>(chunks.size() - 1);
        inChunk = (inChunk + 1) % Trigrams::kChunkRecords;
        records.push_back(record);
    }
};

// What a video record takes from its show (texts kept in the slot's store).
struct ShowFacts {
    std::string_view title, slug, showId, channel;
    Texts tags;
    std::string_view thumbnail;
    bool captions = false, audioDescription = false;
    std::string_view type;
};

std::optional<Record> videoRecord(const Field& video, const ShowFacts& show, bool extra, TextStore& texts) {
    const auto houseNumber = textOr(video, {"houseNumber", "id"});
    const auto episodeTitle = textOr(video, {"title", "displayTitle"});
    if (houseNumber.empty() || episodeTitle.empty())
        return std::nullopt;
    Record r;
    r.kind = Record::Kind::video;
    r.objectID = texts.keep(houseNumber);
    const auto videoType = textOr(video, {"type"});
    r.subType = !videoType.empty()       ? texts.keep(videoType)
                : extra                  ? std::string_view("extra")
                : show.type == "feature" ? std::string_view("feature") // a feature's video is the feature
                                         : std::string_view("episode");
    const auto thumbnail = textOr(video, {"thumbnail"});
    r.thumbnail = thumbnail.empty() ? show.thumbnail : texts.keep(thumbnail);
    const auto channel = textOr(video, {"channel"});
    r.channel = channel.empty() ? show.channel : texts.keep(channel);
    r.tags = show.tags;
    if (r.tags.empty() && !r.channel.empty()) {
        auto* one = texts.views(1);
        one[0] = r.channel;
        r.tags = {one, 1};
    }
    r.title = show.title.empty() ? texts.keep(episodeTitle) : texts.keep({show.title, " - ", episodeTitle});
    r.synopsis = texts.keep(textOr(video, {"shortSynopsis", "description"}));
    r.playable = flagOf(video, "playable", true);
    r.captions = flagOf(video, "captions", show.captions);
    r.audioDescription = flagOf(video, "audioDescriptionsEnabled", show.audioDescription);
    if (auto seconds = video["duration"].integer(); seconds && *seconds >= 0)
        r.duration = *seconds;
    r.programTitle = show.title;
    if (!show.slug.empty()) {
        r.slug = show.slug;
        r.url = texts.keep({"${SERVICES}/show/", show.slug, "/video/", r.objectID});
    }
    r.showId = show.showId;
    return r;
}

// The menu's channels and categories that lead to a page of the catalogue, as the search's
// channel and category records. An entry without a page of its own (the parental filter's, say)
// is no hit: nothing would open.
void indexMenu(Slot& into, const Field& menu, const fs::path& catalogueDir) {
    menu["items"].each([&](const Field& g) {
        const auto groupId = textOr(g, {"id"});
        const bool channels = groupId == "channels";
        if (!channels && groupId != "categories")
            return;
        g["items"].each([&](const Field& e) {
            const auto id = textOr(e, {"id"});
            const auto title = textOr(e, {"title"});
            if (id.empty() || title.empty())
                return;
            const std::string kind = channels ? "channel" : "category";
            const auto path = textOr(e, {"path"});
            const auto prefix = "/" + kind + "/";
            const auto page = path.rfind(prefix, 0) == 0 ? std::string(path.substr(prefix.size())) : std::string();
            if (page.empty() || page.find_first_of("/\\") != std::string::npos || page == "." || page == "..")
                return;
            bool found = false;
            for (const char* version : {"v2", "v3"}) {
                auto file = (catalogueDir / version / kind / (page + ".json")).string();
                std::error_code ec;
                found = fs::is_regular_file(file, ec);
                into.looked.emplace_back(std::move(file), found);
                if (found)
                    break;
            }
            if (!found)
                return;
            auto& texts = into.texts;
            Record r;
            r.kind = channels ? Record::Kind::channel : Record::Kind::category;
            r.objectID = texts.keep({kind, "-", id});
            r.id = texts.keep(id);
            r.title = texts.keep(title);
            r.url = texts.keep({"${SERVICES}", path});
            // A channel carries its id as a tag, so a child's parental filter keeps its channels.
            if (channels) {
                auto* one = texts.views(1);
                one[0] = r.id;
                r.tags = {one, 1};
            }
            into.add(r);
        });
    });
}

// A video file: a full video record, which names its show.
void indexVideo(Slot& into, const Field& video) {
    if (textOr(video, {"_entity"}) != "video")
        return;
    const auto showLink = video["_links"]["show"];
    auto& texts = into.texts;
    ShowFacts facts;
    facts.title = texts.keep(textOr(video, {"showTitle"}));
    facts.slug = texts.keep(lastSegment(showLink));
    if (auto id = showLink["id"].integer())
        facts.showId = texts.keep(std::to_string(*id));
    if (auto record = videoRecord(video, facts, false, texts))
        into.add(*record);
}

// A show file ("_entity" "show", or none): its programme record, then the videos it embeds
// and the episodes of its other series, read from their files beside it
// (<catalogue>/v2/series/<slug>/<id>.json), so every episode it lists is a hit.
void indexShow(Slot& into, const Field& show, const std::string& file, simdjson::dom::parser& seriesParser,
               std::string& seriesBuffer) {
    if (show["_entity"].at && textOr(show, {"_entity"}) != "show")
        return;
    auto& texts = into.texts;
    const auto title = textOr(show, {"title", "displayTitle"});
    if (title.empty())
        return;
    auto slug = textOr(show, {"slug"});
    std::string stem;
    if (slug.empty()) {
        stem = fs::path(file).stem().string();
        slug = stem;
    }
    ShowFacts facts;
    facts.title = texts.keep(title);
    facts.slug = texts.keep(slug);
    if (auto id = show["id"].integer())
        facts.showId = texts.keep(std::to_string(*id));
    else
        facts.showId = texts.keep(textOr(show, {"id"}));
    facts.channel = texts.keep(textOr(show, {"channel"}));
    // Its channel, then its own tags, each once.
    auto& tags = into.scratch;
    tags.clear();
    auto tag = [&](std::string_view t) {
        if (!t.empty() && std::find(tags.begin(), tags.end(), t) == tags.end())
            tags.push_back(t);
    };
    tag(facts.channel);
    show["tags"].each([&](const Field& t) {
        if (auto s = t.string())
            tag(*s);
    });
    facts.tags = keepAll(tags, texts);
    tags.clear();
    show["_links"]["categories"].each([&](const Field& c) {
        if (auto t = c["title"].string(); t && !t->empty())
            tags.push_back(*t);
    });
    const auto categories = keepAll(tags, texts);
    facts.thumbnail = texts.keep(textOr(show, {"thumbnail"}));
    facts.captions = flagOf(show, "captions", false);
    facts.audioDescription = flagOf(show, "audioDescriptionsEnabled", false);
    facts.type = texts.keep(textOr(show, {"type"}));

    Record program;
    program.kind = Record::Kind::program;
    program.objectID = texts.keep({"show-", facts.slug});
    program.id = facts.showId.empty() ? facts.slug : facts.showId;
    program.subType = facts.type.empty() ? std::string_view("series") : facts.type;
    program.title = facts.title;
    program.synopsis = texts.keep(textOr(show, {"shortSynopsis", "description"}));
    program.description = texts.keep(textOr(show, {"description", "shortSynopsis"}));
    program.slug = facts.slug;
    program.url = texts.keep({"${SERVICES}/show/", facts.slug});
    program.captions = facts.captions;
    program.audioDescription = facts.audioDescription;
    program.tags = facts.tags;
    program.categories = categories;
    program.thumbnail = facts.thumbnail;
    if (const auto thumbnails = show["thumbnails"]; thumbnails.isObject()) {
        const char* keys[] = {"portrait", "character1", "character2"};
        for (std::size_t i = 0; i < 3; ++i)
            if (auto s = thumbnails[keys[i]].string(); s && !s->empty())
                program.portraits[i] = texts.keep(*s);
    }
    program.channel = facts.channel;
    program.channelTitle = texts.keep(textOr(show, {"channelTitle"}));
    if (auto c = show["classification"].string(); c && !c->empty())
        program.classification = texts.keep(*c);
    if (auto count = show["episodeCount"].integer(); count && *count >= 0)
        program.episodeCount = *count;

    // Its videos: the highlight, the selected series' episodes, the extras, any other embedded
    // list, then the episodes of the series it lists without embedding them. They follow the
    // programme, which is playable when it has any.
    const auto first = static_cast<std::ptrdiff_t>(into.records.size());
    auto collect = [&](const Field& holder, bool extra) {
        for (const char* key : {"videoEpisodes", "videos", "videoExtras"})
            holder[key].each([&](const Field& v) {
                if (auto record = videoRecord(v, facts, extra || std::string_view(key) == "videoExtras", texts))
                    into.add(*record);
            });
    };
    const auto embedded = show["_embedded"];
    if (embedded.isObject()) {
        if (const auto highlight = embedded["highlightVideo"]; highlight.isObject())
            if (auto record = videoRecord(highlight, facts, false, texts))
                into.add(*record);
        collect(embedded, false);
        const auto selected = embedded["selectedSeries"];
        collect(selected["_embedded"], false);
        const auto selectedId = textOr(selected, {"id"});
        embedded["seriesList"].each([&](const Field& series) {
            if (series["_embedded"].isObject()) {
                collect(series["_embedded"], false);
                return;
            }
            const auto id = textOr(series, {"id"});
            if (id.empty() || id == selectedId || id.find_first_of("/\\") != std::string_view::npos || id == "." ||
                id == ".." || slug.find_first_of("/\\") != std::string_view::npos)
                return;
            const auto seriesFile = fs::path(file).parent_path().parent_path() / "series" / std::string(slug) /
                                    (std::string(id) + ".json");
            if (auto read = into.parse(seriesFile.string(), seriesParser, seriesBuffer))
                collect((*read)["_embedded"], false);
        });
    }
    program.playable = static_cast<std::ptrdiff_t>(into.records.size()) > first;
    // The programme before its videos.
    into.add(program);
    std::rotate(into.records.begin() + first, into.records.end() - 1, into.records.end());
}

// The index builds' threads: Boost.Asio's pool, kept for the process, so that a build starts
// none and its helpers' parsers and heaps stay warm from one build to the next. Its idle threads
// sleep on a condition, so the many short steps of a build cost no spinning between them. Not
// the app's dispatch pool: the services are a server of their own, and the app's tests wait for
// that pool to be idle.
class Helpers {
public:
    static constexpr std::size_t kMost = 8;
    // Files a helper takes at least: a small folder is read on the caller's thread alone.
    static constexpr std::size_t kFilesEach = 64;

    void run(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
        run(count, kFilesEach, work);
    }

    static Helpers& shared() {
        static auto* helpers = new Helpers(); // never destroyed: its threads wait to the end
        return *helpers;
    }
    std::size_t slots() const { return threads_ + 1; }

    // Runs work(i, slot) for each i below count, each once, on this thread (slot 0) and a helper
    // for every `each` items; a slot is used by one thread at a time. The caller takes items too,
    // so a run ends even while the pool is busy with another.
    void run(std::size_t count, std::size_t each, const std::function<void(std::size_t, std::size_t)>& work) {
        const std::size_t wanted = std::min(slots(), (count + each - 1) / each);
        std::atomic<std::size_t> next = 0;
        auto drain = [&](std::size_t slot) {
            for (std::size_t i = next++; i < count; i = next++)
                work(i, slot);
        };
        if (wanted < 2)
            return drain(0);
        std::latch helped(static_cast<std::ptrdiff_t>(wanted - 1));
        for (std::size_t slot = 1; slot < wanted; ++slot)
            boost::asio::post(pool_, [&, slot] {
                drain(slot);
                helped.count_down();
            });
        drain(0);
        helped.wait();
    }

private:
    Helpers() = default;

    const std::size_t threads_ = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), kMost) - 1;
    boost::asio::thread_pool pool_{std::max<std::size_t>(threads_, 1)};
};

// The catalogue's files that may give records: show files (directly in a "show" folder), video
// files (in a "video" folder) and the main menu; and the names of all its files, which decide
// what a build reads.
struct Listing {
    std::vector<std::string> shows, menus;
    // Not in order: only the few that no show lists are read, and put in order then.
    std::vector<std::string_view> videos;
    std::vector<TextStore> texts;
    std::string names;
    // Video folders with no folders inside, read beside the shows (listed, not in videos yet).
    std::vector<std::string> videoFolders;
};

// What one folder holds: its folders, and its files as a Listing.
struct FolderRead {
    std::vector<std::string> below;
    Listing files;
};

// Reads one folder with the directory entries' own types (a stat only where the file system
// gives none). Only the files that may give records become paths of their own.
void readFolder(const std::string& folder, bool deeper, FolderRead& out, bool listVideos = false) {
    const std::string_view name = std::string_view(folder).substr(folder.find_last_of('/') + 1);
    const bool shows = name == "show", videos = name == "video", navigation = name == "navigation";
    // A folder with no folders inside (two links: its own name and ".") holds nothing a build
    // reads unless it is one of those: the many folders of the series' files are not opened.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || (st.st_nlink == 2 && !shows && !videos && !navigation))
        return;
    // Thousands of video files, of which the build reads the few no show lists: read while the
    // shows are.
    if (videos && st.st_nlink == 2 && !listVideos) {
        out.files.videoFolders.push_back(folder);
        return;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    out.files.texts.emplace_back();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (file == "." || file == "..")
            continue;
        auto type = entry->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat st {};
            type = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 ? DT_UNKNOWN
                   : S_ISDIR(st.st_mode)                               ? DT_DIR
                   : S_ISREG(st.st_mode)                               ? DT_REG
                                                                       : DT_UNKNOWN;
        }
        if (type == DT_DIR) {
            // Deep enough for any catalogue; a link that loops ends here.
            if (deeper)
                out.below.push_back(folder + "/" + std::string(file));
            continue;
        }
        if (type != DT_REG || file.size() <= 5 || file.substr(file.size() - 5) != ".json")
            continue;
        auto& names = out.files.names;
        const auto at = names.size();
        names.append(folder).append("/").append(file).append("\n");
        const std::string_view path(names.data() + at, names.size() - at - 1);
        if (videos)
            out.files.videos.push_back(out.files.texts.front().keep(path));
        else if (shows)
            out.files.shows.emplace_back(path);
        else if (navigation && file == "mobile.json")
            out.files.menus.emplace_back(path);
    }
    ::closedir(dir);
}

// Walks the folder a depth at a time, the folders of a depth read on the build's helpers at once:
// a catalogue of 5,000 programmes has some 50,000 files in 5,000 folders.
Listing listingOf(const fs::path& catalogueDir) {
    Listing out;
    std::vector<std::string> level{catalogueDir.string()};
    for (int depth = 0; !level.empty(); ++depth) {
        std::vector<FolderRead> reads(level.size());
        Helpers::shared().run(level.size(), 1, [&](std::size_t i, std::size_t) { readFolder(level[i], depth < 16, reads[i]); });
        level.clear();
        for (auto& read : reads) {
            std::move(read.below.begin(), read.below.end(), std::back_inserter(level));
            out.names += read.files.names;
            for (auto [from, into] : {std::pair{&read.files.shows, &out.shows}, std::pair{&read.files.menus, &out.menus}})
                std::move(from->begin(), from->end(), std::back_inserter(*into));
            out.videos.insert(out.videos.end(), read.files.videos.begin(), read.files.videos.end());
            std::move(read.files.videoFolders.begin(), read.files.videoFolders.end(), std::back_inserter(out.videoFolders));
            // Moved, a store's texts stay where they are.
            std::move(read.files.texts.begin(), read.files.texts.end(), std::back_inserter(out.texts));
        }
    }
    for (auto* files : {&out.shows, &out.menus})
        std::sort(files->begin(), files->end());
    return out;
}


// The ids kept so far, told apart as SameId does, their hashes made on the build's threads: views
// of the records' own texts in abseil's flat_hash_set.
struct Id {
    std::string_view text;
    std::size_t hash = 0;
};
struct IdHash {
    std::size_t operator()(const Id& id) const { return id.hash; }
};
struct IdEqual {
    bool operator()(const Id& a, const Id& b) const { return SameId{}(a.text, b.text); }
};
class IdSet {
public:
    explicit IdSet(std::size_t expected) { ids_.reserve(expected); }
    // False when an equal id is there already.
    bool insert(std::string_view id, std::size_t hash) { return ids_.insert(Id{id, hash}).second; }
    bool contains(std::string_view id) const { return ids_.contains(Id{id, SameId{}(id)}); }

private:
    absl::flat_hash_set<Id, IdHash, IdEqual> ids_;
};

// stable_sort in pieces on the build's helpers, then the pieces merged pairwise: stable too, so
// the order is the one stable_sort gives.
template <class T, class Less> void stableSortAtOnce(std::vector<T>& items, const Less& less) {
    auto& helpers = Helpers::shared();
    const std::size_t n = items.size();
    const std::size_t pieces = helpers.slots();
    if (n < 4096 || pieces < 2) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    const std::size_t piece = (n + pieces - 1) / pieces;
    auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(std::min(i, n)); };
    helpers.run(pieces, 1, [&](std::size_t i, std::size_t) { std::stable_sort(at(i * piece), at((i + 1) * piece), less); });
    for (std::size_t width = piece; width < n; width *= 2)
        helpers.run((n + 2 * width - 1) / (2 * width), 1, [&](std::size_t i, std::size_t) {
            std::inplace_merge(at(2 * i * width), at(2 * i * width + width), at(2 * i * width + 2 * width), less);
        });
}

// An index and what it was built from: the names of the files that may give records (in the
// folders it opened, and in each video folder), the stamps of the files it read, and the files
// it looked for with whether they were there. Nothing else can change what a build gives.
struct Built {
    std::shared_ptr<const SearchIndex> index;
    std::string names;
    // Of each of the listing's video folders.
    std::vector<std::string> videoFolders, videoNames;
    std::vector<std::pair<std::string, Stamp>> read;
    std::vector<std::pair<std::string, bool>> looked;
};

// Where a file's records stand: slot and range of its records.
struct Made {
    std::uint32_t slot = 0, begin = 0, end = 0;
};

// Reads the catalogue's records: the shows (with their series) and the menu first, then the
// video files that no show lists (live streams, say): a show's own entry of a video says what
// its file says, and reading the file too would only be slower. The first record of an id wins.
Built buildIndex(const fs::path& catalogueDir, Listing listing) {
    auto& helpers = Helpers::shared();
    std::vector<Slot> slots(helpers.slots());
    Built built;
    std::vector<const Record*> kept;
    IdSet ids(listing.shows.size() * 10 + listing.videos.size());
    // The chunks of all the passes' slots, in the slots' order.
    std::uint32_t chunks = 0;
    // Once a pass is done: its records do not move any more. A kept record's chunk becomes its
    // number among all chunks.
    auto keep = [&](std::vector<Slot>& from, const std::vector<Made>& made) {
        std::vector<std::uint32_t> firstChunk;
        for (const auto& slot : from) {
            firstChunk.push_back(chunks);
            chunks += static_cast<std::uint32_t>(slot.chunks.size());
        }
        for (const auto& m : made)
            for (auto i = m.begin; i < m.end; ++i) {
                auto& record = from[m.slot].records[i];
                if (ids.insert(record.objectID, record.idHash)) {
                    record.chunk += firstChunk[m.slot];
                    kept.push_back(&record);
                }
            }
    };
    const auto folders = listing.videoFolders.size();
    std::vector<FolderRead> videoFolders(folders);
    std::vector<Made> first(listing.shows.size() + listing.menus.size());
    helpers.run(folders + first.size(), [&](std::size_t at, std::size_t s) {
        if (at < folders)
            return readFolder(listing.videoFolders[at], false, videoFolders[at], true);
        const auto i = at - folders;
        thread_local simdjson::dom::parser parser, seriesParser;
        thread_local std::string buffer, seriesBuffer;
        auto& slot = slots[s];
        const auto begin = static_cast<std::uint32_t>(slot.records.size());
        const bool show = i < listing.shows.size();
        const auto& path = show ? listing.shows[i] : listing.menus[i - listing.shows.size()];
        if (auto parsed = slot.parse(path, parser, buffer)) {
            if (show)
                indexShow(slot, *parsed, path, seriesParser, seriesBuffer);
            else
                indexMenu(slot, *parsed, catalogueDir);
        }
        first[i] = {static_cast<std::uint32_t>(s), begin, static_cast<std::uint32_t>(slot.records.size())};
    });
    for (auto& read : videoFolders) {
        listing.videos.insert(listing.videos.end(), read.files.videos.begin(), read.files.videos.end());
        std::move(read.files.texts.begin(), read.files.texts.end(), std::back_inserter(listing.texts));
        built.videoNames.push_back(std::move(read.files.names));
    }
    keep(slots, first);

    // The video files whose name is no record's id yet (the set is only read meanwhile).
    std::vector<char> unlisted(listing.videos.size());
    constexpr std::size_t kChunk = 256;
    helpers.run((unlisted.size() + kChunk - 1) / kChunk, 1, [&](std::size_t c, std::size_t) {
        const auto from = c * kChunk;
        for (auto i = from; i < std::min(from + kChunk, unlisted.size()); ++i) {
            const std::string_view path = listing.videos[i];
            const auto stem = path.substr(path.find_last_of('/') + 1);
            unlisted[i] = !ids.contains(stem.substr(0, stem.size() - 5));
        }
    });
    std::vector<std::string> videos;
    for (std::size_t i = 0; i < unlisted.size(); ++i)
        if (unlisted[i])
            videos.emplace_back(listing.videos[i]);
    std::sort(videos.begin(), videos.end());
    // Slots of their own, so the records kept so far stay where they are.
    std::vector<Slot> more(helpers.slots());
    std::vector<Made> second(videos.size());
    helpers.run(videos.size(), [&](std::size_t i, std::size_t s) {
        thread_local simdjson::dom::parser parser;
        thread_local std::string buffer;
        auto& slot = more[s];
        const auto begin = static_cast<std::uint32_t>(slot.records.size());
        if (auto parsed = slot.parse(videos[i], parser, buffer))
            indexVideo(slot, *parsed);
        second[i] = {static_cast<std::uint32_t>(s), begin, static_cast<std::uint32_t>(slot.records.size())};
    });
    keep(more, second);

    // Shows first, then by title: the order of equally good hits.
    struct Key {
        int rank;
        std::uint32_t chunk;
        std::string_view title;
        const Record* record;
    };
    std::vector<Key> order;
    order.reserve(kept.size());
    for (const auto* record : kept)
        order.push_back({record->kind == Record::Kind::program ? 0 : record->kind == Record::Kind::video ? 1 : 2,
                         record->chunk, record->title, record});
    stableSortAtOnce(order, [](const Key& a, const Key& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.title < b.title;
    });
    auto index = std::make_shared<SearchIndex>();
    index->records.reserve(order.size());
    // Each chunk's places, counted and then laid out in order.
    index->memberAt.assign(chunks + 1, 0);
    for (const auto& key : order) {
        index->records.push_back(key.record);
        ++index->memberAt[key.chunk + 1];
    }
    for (std::uint32_t c = 0; c < chunks; ++c)
        index->memberAt[c + 1] += index->memberAt[c];
    index->members.resize(order.size());
    {
        auto next = index->memberAt;
        for (std::uint32_t i = 0; i < order.size(); ++i)
            index->members[next[order[i].chunk]++] = i;
    }
    // Moved, the records' lists keep their places.
    for (auto* from : {&slots, &more})
        for (auto& slot : *from) {
            index->made.push_back(std::move(slot.records));
            index->texts.push_back(std::move(slot.texts));
            for (const auto& chunk : slot.chunks)
                index->chunks.push_back(&chunk);
            index->bits.push_back(std::move(slot.chunks));
            built.read.insert(built.read.end(), std::make_move_iterator(slot.read.begin()),
                              std::make_move_iterator(slot.read.end()));
            built.looked.insert(built.looked.end(), std::make_move_iterator(slot.looked.begin()),
                                std::make_move_iterator(slot.looked.end()));
        }
    built.index = std::move(index);
    built.names = std::move(listing.names);
    built.videoFolders = std::move(listing.videoFolders);
    return built;
}

bool stillAsRead(const Built& built, const Listing& listing) {
    if (built.names != listing.names || built.videoFolders != listing.videoFolders)
        return false;
    // The stamps first: a file written since is the likeliest change, and the cheapest to see.
    std::atomic<bool> same = true;
    const auto& read = built.read;
    const auto& looked = built.looked;
    const auto files = read.size() + looked.size();
    Helpers::shared().run(files + built.videoFolders.size(), [&](std::size_t i, std::size_t) {
        if (!same)
            return;
        std::error_code ec;
        if (i < read.size()) {
            if (stampOf(read[i].first) != read[i].second)
                same = false;
        } else if (i < files) {
            if (fs::is_regular_file(looked[i - read.size()].first, ec) != looked[i - read.size()].second)
                same = false;
        } else {
            FolderRead now;
            readFolder(built.videoFolders[i - files], false, now, true);
            if (now.files.names != built.videoNames[i - files])
                same = false;
        }
    });
    return same;
}

// The index of a catalogue folder, shared while the files it was built from stay as they were:
// starting the services again (each test case does) reads nothing twice. Another writer may be
// adding files: a file added, gone or written since reads the folder afresh, and every step
// tolerates a file that goes or is half written. The indexes of the last few folders are kept.
std::shared_ptr<const SearchIndex> searchIndexOf(const fs::path& catalogueDir) {
    auto listing = listingOf(catalogueDir);
    const auto folder = catalogueDir.string();
    static std::mutex mutex;
    static std::vector<std::pair<std::string, Built>> kept;
    std::lock_guard lock(mutex);
    // One index a folder: one that its files no longer give never comes back.
    if (auto at = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == folder; });
        at != kept.end()) {
        if (stillAsRead(at->second, listing)) {
            auto found = at->second.index;
            std::rotate(kept.begin(), at, at + 1);
            return found;
        }
        kept.erase(at);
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
    const auto& index = this->index();
    std::call_once(index.wired, [&] {
        index.maps.reserve(index.records.size());
        for (const auto* record : index.records)
            index.maps.push_back(wireOf(*record));
    });
    return index.maps;
}

std::size_t SearchService::recordCount() const {
    return index().records.size();
}

std::optional<std::vector<std::size_t>> SearchService::hitsOf(const std::string& query, const std::string& filters,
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
    std::vector<std::size_t> titled, others;
    const auto& index = this->index();
    const auto& records = index.records;
    struct OfRecord : SearchFilter::Attributes {
        const Record* record = nullptr;
        bool holds(const std::string& name, const std::string& value) const override {
            return services::holds(*record, name, value);
        }
    } attributes;
    auto test = [&](std::size_t i) {
        const auto& record = *records[i];
        if (!std::all_of(words.begin(), words.end(),
                         [&](const std::string& w) { return record.words.find(w) != std::string_view::npos; }))
            return;
        attributes.record = &record;
        if (!filter->matches(attributes))
            return;
        const bool inTitle = !whole.empty() && record.words.substr(0, record.titleWords).find(whole) != std::string_view::npos;
        (inTitle ? titled : others).push_back(i);
    };
    // The bits of every trigram of the words: a word shorter than three bytes narrows nothing.
    std::vector<std::uint32_t> wanted;
    for (const auto& w : words)
        Trigrams::each(w, [&](std::uint32_t bit) { wanted.push_back(bit); });
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    if (wanted.empty()) {
        for (std::size_t i = 0; i < records.size(); ++i)
            test(i);
    } else {
        // The places of the chunks that may hold the words, then tested in the answers' order.
        std::vector<std::uint64_t> candidates((records.size() + 63) / 64);
        for (std::size_t c = 0; c < index.chunks.size(); ++c)
            if (index.chunks[c]->holdsAll(wanted))
                for (auto m = index.memberAt[c]; m < index.memberAt[c + 1]; ++m)
                    candidates[index.members[m] / 64] |= std::uint64_t{1} << (index.members[m] % 64);
        for (std::size_t at = 0; at < candidates.size(); ++at)
            for (auto left = candidates[at]; left != 0; left &= left - 1)
                test(at * 64 + static_cast<std::size_t>(std::countr_zero(left)));
    }
    titled.insert(titled.end(), others.begin(), others.end());
    return titled;
}

std::optional<SearchService::Found> SearchService::find(const std::string& query, const std::string& filters,
                                                        std::string* error) const {
    auto hits = hitsOf(query, filters, error);
    if (!hits)
        return std::nullopt;
    const auto& all = records();
    Found found;
    found.hits.reserve(hits->size());
    for (auto i : *hits)
        found.hits.push_back(&all[i]);
    return found;
}

AnyList SearchService::answeredQueries() const {
    std::lock_guard lock(mutex_);
    AnyList list;
    for (const auto& q : answered_)
        list.emplace_back(q);
    return list;
}

std::uint64_t SearchService::droppedQueries() const {
    std::lock_guard lock(mutex_);
    return droppedQueries_;
}

std::vector<std::string> SearchService::events() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

std::uint64_t SearchService::droppedEvents() const {
    std::lock_guard lock(mutex_);
    return droppedEvents_;
}

void SearchService::keepLatest(std::size_t entries) {
    std::lock_guard lock(mutex_);
    logLimit_ = entries;
}

void SearchService::mount(httplib::Server& server, std::function<std::string()> baseURL) {
    baseURL_ = std::move(baseURL);
    if (!building_.joinable())
        building_ = std::thread([this] { index(); });
    onBody(server, "POST", R"(/1/indexes/([^/]+)/query)",
           [this](const auto& req, auto& res) { query(req, res); });
    // The answered queries, in order (tests read them back).
    server.Get("/_hits/search", [this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Dropped-Hits", std::to_string(droppedQueries()));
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
            for (; events_.size() > logLimit_; ++droppedEvents_)
                events_.pop_front();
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
    auto found = hitsOf(queryText, body["filters"].asString().value_or(""), &error);
    if (!found)
        return refuse(res, 400, "filters: " + error);
    const auto count = static_cast<std::uint64_t>(found->size());
    const std::uint64_t pages = perPage == 0 ? 0 : (count + perPage - 1) / perPage;
    AnyList hits;
    // Past the last page, or with an absurd page number: no hits, no overflow. Only the hits
    // answered become maps.
    const auto& records = index().records;
    if (perPage > 0 && page < pages)
        for (auto i = page * perPage; i < count && i < (page + 1) * perPage; ++i)
            hits.emplace_back(wireOf(*records[(*found)[i]]));
    {
        std::lock_guard lock(mutex_);
        AnyMap asked{{"index", req.matches[1].str()},
                     {"query", queryText},
                     {"page", page},
                     {"hitsPerPage", perPage},
                     {"filters", body["filters"].asString().value_or("")}};
        answered_.push_back(std::move(asked));
        for (; answered_.size() > logLimit_; ++droppedQueries_)
            answered_.pop_front();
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
