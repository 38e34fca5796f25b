/*
 * Builds the now-and-next request and reads its answer. The path comes from the house number and
 * the query from the optional seek time. The answer is read slot by slot, each present slot going
 * through the container's reader, which mixes required keys with a few that fall back.
 */
#include "restkit/src/tovix/NowNext/NowNext.hpp"

#include "restkit/src/tovix/Common/PathSegment.hpp"

namespace restkit {

NowNextURI::NowNextURI(std::string houseNumber, std::optional<std::int64_t> seekTime)
    : houseNumber(std::move(houseNumber)) {
    // Without a seek time the query stays empty; with 90 it is "seekTime" = "90". Zero counts as
    // given and is sent.
    if (seekTime)
        queryItems_.emplace_back("seekTime", std::to_string(*seekTime));
}

std::string NowNextURI::path() const {
    return "v2/nownext/" + pathSegment(houseNumber);
}

NowNextContainer NowNextContainer::decode(const platform::json::Decoder& d) {
    // Exactly this order: the first failing required key is the one reported.
    auto houseNumber = d.required<std::string>("houseNumber");
    auto displayTitle = d.required<std::string>("displayTitle");
    auto description = d.lenient<std::string>("description");
    auto displaySubtitle = d.required<std::string>("displaySubtitle");
    auto start = d.required<std::uint64_t>("start");
    auto end = d.required<std::uint64_t>("end");
    auto duration = d.required<std::uint64_t>("duration");
    auto playable = d.required<bool>("playable");
    auto captions = d.required<bool>("captions");
    auto classification = d.lenient<std::string>("classification");
    auto eventType = d.required<EventType>("eventType");
    // Falls back to true, not false: a slot that says nothing usable about rewinding is taken to
    // allow it.
    auto isLiveRewind = d.lenient<bool>("isLiveRewind", true);
    auto entity = d.required<std::string>("_entity");
    auto showId = d.lenient<std::uint64_t>("showId");
    // The constructor takes its arguments in another order than the keys are read. Reading into
    // locals first matters, because C++ leaves the evaluation order of constructor arguments in
    // parentheses unspecified, and so would the reported key be.
    return NowNextContainer(std::move(houseNumber), showId, isLiveRewind, std::move(displayTitle),
                            std::move(displaySubtitle), std::move(description), start, end, duration,
                            playable, captions, std::move(classification), eventType, std::move(entity));
}

NowNext NowNext::decode(const platform::json::Decoder& d) {
    // Read before "next", so when both slots are bad the error is the one from "now".
    auto now = d.optional<NowNextContainer>("now");
    auto next = d.optional<NowNextContainer>("next");
    return NowNext(std::move(now), std::move(next));
}

} // namespace restkit
