// Whether a deep link may be followed for the active sub-profile: always for an adult;
// for a child, by the destination's channel id or by the catalogue tags of the episode or
// show, each of which must be one of the child's parental channel ids exactly.
#include <algorithm>

#include "platform/core/Text.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

bool SubprofilesManager::filterAllows(const std::vector<std::string>& candidates) const {
    if (!parentalFilterChannelIds_)
        return false;
    const auto& ids = *parentalFilterChannelIds_;
    return std::any_of(candidates.begin(), candidates.end(), [&](const std::string& candidate) {
        return !candidate.empty() && std::find(ids.begin(), ids.end(), candidate) != ids.end();
    });
}

void SubprofilesManager::eligibleToPlay(const std::string& linkPath, std::function<void(bool)> completion) {
    if (activeSubprofile_ && !activeSubprofile_->isChild())
        return completion(true);
    const auto destination = linkResolver_ ? linkResolver_(linkPath) : std::nullopt;
    if (!destination)
        return completion(false);
    const bool hasFilter = activeSubprofile_ && activeSubprofile_->channelFilter().has_value();
    using Kind = SubprofileLinkDestination::Kind;
    switch (destination->kind) {
    case Kind::channel:
        return completion(hasFilter && filterAllows({destination->id}));
    case Kind::player:
        if (destination->id.empty() || !hasFilter)
            return completion(false);
        // Asked as the link writes it: the catalogue's house numbers carry capitals.
        return checkEpisode(destination->id, std::move(completion));
    case Kind::search:
        return completion(true);
    case Kind::show:
    case Kind::home:
    case Kind::watchlist:
    case Kind::viewingHistory:
    case Kind::other:
        break;
    }
    if (!destination->hasShowIds || !hasFilter)
        return completion(false);
    std::optional<std::uint64_t> series;
    if (destination->series && !destination->series->empty() &&
        std::all_of(destination->series->begin(), destination->series->end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        try {
            series = std::stoull(*destination->series);
        } catch (...) {
            series.reset();
        }
    }
    checkShow(destination->showId, series, destination->videoId, std::move(completion));
}

namespace {
// Loads the record and answers, on the main queue, what `allowed` makes of its tags (none for a
// failed load).
template <class Record>
void answerWithTags(restkit::Resource<Record>& resource,
                    std::function<bool(const std::optional<std::vector<std::string>>&)> allowed,
                    std::function<void(bool)> completion) {
    resource.load([allowed = std::move(allowed), completion = std::move(completion)](
                      platform::Result<Record, restkit::LoaderError> result) {
        std::optional<std::vector<std::string>> tags;
        if (result)
            tags = result.value().tags();
        platform::dispatch::DispatchQueue::main()->async(
            [allowed, completion, tags = std::move(tags)] { completion(allowed(tags)); });
    });
}
} // namespace

std::function<bool(const std::optional<std::vector<std::string>>&)> SubprofilesManager::tagsAllowed() {
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    return [weak](const std::optional<std::vector<std::string>>& tags) {
        auto self = weak.lock();
        return self && tags && self->filterAllows(*tags);
    };
}

void SubprofilesManager::checkEpisode(const std::string& houseNumber, std::function<void(bool)> completion) {
    TovixAPIContext context;
    auto resource = restkit::Endpoint::Video(houseNumber, context);
    if (!resource)
        return completion(false);
    answerWithTags(*resource, tagsAllowed(), std::move(completion));
}

void SubprofilesManager::checkShow(const std::string& showId, std::optional<std::uint64_t> seriesNumber,
                                   std::optional<std::string> videoId, std::function<void(bool)> completion) {
    TovixAPIContext context;
    auto resource = restkit::Endpoint::Show(showId, seriesNumber, videoId, true, std::nullopt, context);
    if (!resource)
        return completion(false);
    answerWithTags(*resource, tagsAllowed(), std::move(completion));
}

} // namespace tovix
