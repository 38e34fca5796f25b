/*
 * Declares the now-and-next request and the records of its answer. The request keeps the house
 * number as given and its query ready made; the answer holds up to two slots of the same type,
 * each carrying its texts, times and flags. The raw values of the event type tie the enum to the
 * service's words.
 */
#pragma once
// Which programme slot is on now for a house number, and which follows. Times are the
// service's numbers, carried unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

// The path is computed from the house number on each call, while the query is fixed in the
// constructor. Changing the public field later changes the path only.
class NowNextURI : public ResourceURI {
public:
    // The house number enters the path as one encoded segment.
    NowNextURI(std::string houseNumber, std::optional<std::int64_t> seekTime);

    std::string path() const override;
    std::vector<URLQueryItem> queryItems() const override { return queryItems_; }

    std::string houseNumber;

private:
    std::vector<URLQueryItem> queryItems_;
};

// One programme slot. The optional fields are those a slot can lack and still be read; a fault in
// another key fails the slot, save for the rewind flag, which has a default.
struct NowNextContainer {
    enum class EventType { ONAIR, OFFAIR, NOSTREAM };

    std::string houseNumber;
    std::optional<std::uint64_t> showId;
    bool isLiveRewind;
    std::string displayTitle;
    std::string displaySubtitle;
    std::optional<std::string> description;
    // Start, end and duration are three separate numbers from the answer. None is computed from
    // the others or compared with them here, so don't assume that end minus start equals the
    // duration.
    std::uint64_t start;
    std::uint64_t end;
    std::uint64_t duration;
    bool playable;
    bool captions;
    std::optional<std::string> classification;
    EventType eventType;
    std::string entity;

    // Start, end and duration share a type and stand side by side, as do the two flags after them;
    // a swapped pair compiles without complaint.
    NowNextContainer(std::string houseNumber, std::optional<std::uint64_t> showId, bool isLiveRewind,
                     std::string displayTitle, std::string displaySubtitle,
                     std::optional<std::string> description, std::uint64_t start, std::uint64_t end,
                     std::uint64_t duration, bool playable, bool captions,
                     std::optional<std::string> classification, EventType eventType, std::string entity)
        : houseNumber(std::move(houseNumber)), showId(showId), isLiveRewind(isLiveRewind),
          displayTitle(std::move(displayTitle)), displaySubtitle(std::move(displaySubtitle)),
          description(std::move(description)), start(start), end(end), duration(duration), playable(playable),
          captions(captions), classification(std::move(classification)), eventType(eventType),
          entity(std::move(entity)) {}

    static NowNextContainer decode(const platform::json::Decoder& d);
};

// Stands outside the struct, after it is complete, since it names the nested enum by its qualified
// name.
VELK_RAW_VALUES(NowNextContainer::EventType, {NowNextContainer::EventType::ONAIR, "ONAIR"},
                {NowNextContainer::EventType::OFFAIR, "OFFAIR"},
                {NowNextContainer::EventType::NOSTREAM, "NOSTREAM"});

// Both slots may be absent, and such an answer is still valid.
struct NowNext {
    std::optional<NowNextContainer> now;
    std::optional<NowNextContainer> next;

    NowNext(std::optional<NowNextContainer> now, std::optional<NowNextContainer> next)
        : now(std::move(now)), next(std::move(next)) {}

    // A slot that is present must be valid: a bad "next" loses a good "now" too.
    static NowNext decode(const platform::json::Decoder& d);
};

} // namespace restkit
