#pragma once
// The A–Z index made ready for narrowing to a child's channels (a child's profile asks for
// "v2/shows?channel=<id>,<id>"): read as JSON once, each show kept as the text it answers with, so
// that an answer is one pass over the shows and one string of its final size, never the whole
// index parsed again per answer (at 50,000 programmes a parse held about 235 MB and took over a
// second). The read never holds the whole index as one JSON value either, only one show or member
// at a time: the many small blocks of a whole value, freed together, would stay with the allocator
// as free space that later large answers are cut from, and stay resident.
// The answer is the index's compact JSON (what the JSON library writes) with only the listed
// channels' shows; groups left empty go. An index that is not an object holding an "items" list
// answers as it is; a group that is not an object holding an "items" list goes; a show that is not
// an object, or whose "channel" is not text, is of no channel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class IndexByChannel {
public:
    // None when the text is not JSON (the index is then served as the file it is).
    static std::optional<IndexByChannel> of(std::string_view json);

    // The index with only the shows of the listed channels (matched exactly).
    std::string narrowedTo(const std::set<std::string>& channels) const;

private:
    class Reader;
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Show {
        Span text;
        std::uint32_t channel = 0;
    };
    // Its text up to its shows ("{…,\"items\":[") and after them ("]…}").
    struct Group {
        Span head;
        Span tail;
        std::size_t firstShow = 0;
        std::size_t endShow = 0;
    };
    static constexpr std::uint32_t kNoChannel = UINT32_MAX;

    std::string_view at(Span span) const { return std::string_view(text_).substr(span.at, span.size); }

    // Every piece's text, one after another.
    std::string text_;
    // The index's own text around its groups; without groups_ (not a narrowable index) head_ is
    // the whole answer.
    Span head_;
    Span tail_;
    bool narrowable_ = false;
    std::vector<Group> groups_;
    std::vector<Show> shows_;
    std::vector<std::string> channels_;
};

} // namespace services
