/*
 * Builds a video model from a raw hit: it checks the required title and thumbnail first, then
 * derives the show and episode names, then collects optional artwork. How the title is split
 * depends on the document type, with a hyphen split as the fallback. Text is handled as UTF-8, so
 * trimming works on code points and prefix removal on graphemes.
 */
#include "core-search/SearchTovixModel.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/core/Text.hpp"

namespace coresearch {

using platform::AnyMap;

namespace {

struct ParsingAssumptions {
    static constexpr char titleEpisodeNameSperator = '-';
};

// Passes null through, so a chain of lookups needs a single check at its end.
const AnyMap* object(const AnyMap* in, const char* key) {
    return in ? (*in)[key].mapPtr() : nullptr;
}
const std::string* text(const AnyMap* in, const char* key) {
    return in ? (*in)[key].stringPtr() : nullptr;
}

bool isBlank(UChar32 c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

// Trims Unicode space separators and tabs, not line breaks.
std::string trimBlanks(const std::string& s) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    int32_t length = static_cast<int32_t>(s.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // A negative code point marks ill-formed UTF-8; trimming stops there and keeps the bytes.
        if (c < 0 || !isBlank(c))
            break;
        start = next;
    }
    int32_t end = length;
    // Bounded by start, so an all-blank string ends with start equal to end and yields an empty
    // result.
    while (end > start) {
        int32_t prev = end;
        UChar32 c;
        U8_PREV(bytes, start, prev, c);
        if (c < 0 || !isBlank(c))
            break;
        end = prev;
    }
    return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

} // namespace

// A missing docType matches neither comparison and goes to the hyphen split, as does an episode
// whose media carries no program title.
std::optional<ShowAndEpisodeName> SearchTovixModel::showAndEpisodeName(const std::string& title,
                                                                       std::optional<ResultDocType> docType,
                                                                       const AnyMap& media) {
    if (docType == ResultDocType::program)
        return ShowAndEpisodeName{title, ""};
    if (docType == ResultDocType::videoEpisode) {
        if (auto programTitle = text(object(object(&media, "video"), "program"), "title")) {
            // For program "Nova" and title "Nova - Pilot" the count is 4 + 3 = 7 graphemes,
            // leaving "Pilot". The prefix is cut by length alone and is not compared with the
            // program title.
            auto n = platform::graphemeCount(*programTitle + " " +
                                             ParsingAssumptions::titleEpisodeNameSperator + " ");
            auto prefix = platform::prefixGraphemes(title, n);
            return ShowAndEpisodeName{*programTitle, title.substr(prefix.size())};
        }
    }
    std::vector<std::string> pieces;
    std::string current;
    for (char c : title) {
        if (c == ParsingAssumptions::titleEpisodeNameSperator) {
            pieces.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // Pushed even when empty, so the number of pieces is the number of hyphens plus one.
    pieces.push_back(std::move(current));
    // "A - B" gives "A" and "B"; pieces after the second are not used.
    if (pieces.size() >= 2)
        return ShowAndEpisodeName{trimBlanks(pieces[0]), trimBlanks(pieces[1])};
    // Without a hyphen the whole title, untrimmed, becomes the episode name.
    return ShowAndEpisodeName{"", title};
}

std::optional<SearchTovixModel> SearchTovixModel::fromHit(const AnyMap& hit) {
    auto title = text(&hit, Keys::title);
    if (!title)
        return std::nullopt;
    auto media = object(&hit, Keys::media);
    auto image = object(media, Keys::image);
    auto thumbnail = text(object(object(image, Keys::thumbnail), Keys::images), Keys::r16x9);
    if (!thumbnail)
        return std::nullopt;
    SearchTovixModel model;
    model.imageUrlString = *thumbnail;
    if (auto s = text(&hit, Keys::synopsis))
        model.synopsis = *s;
    model.docType = SearchHitModelDataTransformer::docType(hit);
    // Dereferencing media is valid here because a thumbnail was found, and that lookup gives null
    // when media is null.
    auto names = showAndEpisodeName(*title, model.docType, *media);
    if (names) {
        model.showName = names->showName;
        model.episodeName = names->episodeName;
    }
    if (auto portraits = object(object(image, Keys::r3x4s), Keys::images)) {
        if (auto p = text(portraits, Keys::r3x4))
            model.r3x4ImagesUrlString.push_back(*p);
        // With character1 missing, character2 lands at index 0, so an index does not tell which
        // key an image came from.
        if (auto c = text(portraits, Keys::r1x1_1))
            model.r1x1ImagesUrlString.push_back(*c);
        if (auto c = text(portraits, Keys::r1x1_2))
            model.r1x1ImagesUrlString.push_back(*c);
    }
    model.rawHitValue = hit;
    return model;
}

} // namespace coresearch
