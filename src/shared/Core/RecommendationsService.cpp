/*
 * Loads a module's recommendations, looks the recommended ids up in the catalogue, and delivers
 * both as one result. The viewer is chosen and the request built in create; each load then chains
 * the two requests through a dispatch group, and their answers meet in a shared, locked record
 * that the last step reads on the main queue. A second path runs the same chain as a publisher,
 * for the first recommendation alone. The service is itself the context handed to its resource,
 * which is why address, headers and key are overrides here.
 */
#include "src/shared/Core/RecommendationsService.hpp"

#include <mutex>

#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {
namespace {

// What the two answers of one load leave for its last step. Written on the delivery queue,
// read on the main queue after the group has emptied.
struct Slots {
    std::mutex mutex;
    std::optional<restkit::RecommendationModuleV3> module;
    std::string label;
    // An empty list alone does not tell a failed lookup from one that found nothing, so showsError
    // is checked before this is used.
    std::vector<restkit::Show> shows;
    std::optional<platform::Error> recommendationsError;
    std::optional<platform::Error> showsError;
};

} // namespace

// The id and its type are picked together, since the type says how the id is to be read.
// Sub-profile "s1" under account "a1" gives "s1" with subprofileID; with neither lookup answering
// and no tracker id the result is "" with accountID.
std::pair<std::string, restkit::RecsUserType> RecommendationsService::currentViewer() {
    if (auto subprofile = Profiles::subprofileId())
        return {*subprofile, restkit::RecsUserType::subprofileID};
    if (auto account = Profiles::userId())
        return {*account, restkit::RecsUserType::userID};
    return {analytics::SnowPlowReporter::userIdOrNil().value_or(""), restkit::RecsUserType::accountID};
}

std::shared_ptr<RecommendationsService>
RecommendationsService::create(std::string moduleId, std::int64_t limit,
                               std::optional<std::vector<std::string>> contentIds) {
    auto [viewer, type] = currentViewer();
    restkit::RecsRequest request(limit, viewer, type, std::nullopt, std::move(contentIds), std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt);
    // The constructor is private, so std::make_shared could not call it.
    auto service = std::shared_ptr<RecommendationsService>(
        new RecommendationsService(restkit::RecsModuleURIV3(std::move(moduleId), false, std::move(request))));
    // Made only once the shared_ptr owns the service: makeLoader hands out *this as the context,
    // and shared_from_this works on it only from then on.
    service->recsLoader_ = service->makeLoader();
    return service;
}

std::optional<restkit::Resource<restkit::RecommendationModuleV3>> RecommendationsService::makeLoader() const {
    return restkit::Resource<restkit::RecommendationModuleV3>::create(recsURI_, *this);
}

// The group counts one entry for the recommendations and a second for the shows, so it empties
// only when the last answer is in. Each path must leave as often as it entered: one leave too few
// and the completion never runs, one too many unbalances the group.
void RecommendationsService::loadRecommendations(Completion completionHandler) {
    auto slots = std::make_shared<Slots>();
    auto group = platform::dispatch::DispatchGroup::create();
    // Entered before notify is registered; on an empty group the last step would be queued at once
    // and find no answers.
    group->enter();
    // A resource of its own for each load: the client ignores a load of a resource that is
    // still loading, which would leave an overlapping load without its completion.
    auto loader = recsLoader_ ? makeLoader() : std::nullopt;
    if (loader) {
        // The callbacks hold slots and group instead of this, so what they write to outlives the
        // call that started the load.
        loader->load([slots, group](platform::Result<restkit::RecommendationModuleV3, restkit::LoaderError> result) {
            if (result.isFailure()) {
                std::lock_guard lock(slots->mutex);
                slots->recommendationsError = platform::Error(result.error());
                group->leave();
                return;
            }
            const auto& module = result.value();
            // An empty module ends the load as an error, so the catalogue is not asked for shows.
            if (module.recommendations.empty()) {
                std::lock_guard lock(slots->mutex);
                slots->recommendationsError = platform::Error(RecommendationsError::noRecommendations());
                group->leave();
                return;
            }
            // Entries without a content id are passed over: "a", none, "c" asks the catalogue for
            // "a" and "c".
            std::vector<std::string> ids;
            for (const auto& recommendation : module.recommendations)
                if (auto id = recommendation.contentId())
                    ids.push_back(*id);
            {
                std::lock_guard lock(slots->mutex);
                slots->module = module;
                slots->label = module.label;
            }
            // Must come before this callback's own leave. Otherwise the group would empty while
            // the shows are still loading, and the caller would get a rail without shows.
            group->enter();
            // Replaces the context's default of 30 seconds with the 5 seconds of
            // showsRequestTimeout.
            TovixAPIContext context(showsRequestTimeout);
            auto shows = restkit::Endpoint::Shows(ids, context, restkit::APIVersion::v3, true);
            if (shows) {
                shows->load([slots, group](platform::Result<std::vector<restkit::Show>, restkit::LoaderError> r) {
                    {
                        std::lock_guard lock(slots->mutex);
                        if (r.isSuccess())
                            slots->shows = r.value();
                        else
                            slots->showsError = platform::Error(r.error());
                    }
                    group->leave();
                });
            } else {
                // No catalogue request: the join still ends, with a failure.
                std::lock_guard lock(slots->mutex);
                slots->showsError = platform::Error(restkit::LoaderError::unknowError());
                group->leave();
            }
            // Gives up the recommendations' entry only; a shows request still running keeps the
            // group open through its own.
            group->leave();
        });
    } else {
        // Written without the lock: no request was started on this path and notify is not
        // registered yet, so nothing else can reach slots.
        slots->recommendationsError = platform::Error(restkit::LoaderError::unknowError());
        group->leave();
    }
    group->notify(platform::dispatch::DispatchQueue::main(), [slots, completion = std::move(completionHandler)] {
        using R = platform::Result<RecommendationsLoad>;
        // Filled under the lock but handed over after its release, so the caller's code does not
        // run while the mutex is held.
        std::optional<R> outcome;
        {
            std::lock_guard lock(slots->mutex);
            // When this is set the shows were never requested, so no shows error is hidden by it.
            if (slots->recommendationsError) {
                outcome = R::failure(*slots->recommendationsError);
            } else if (slots->showsError) {
                outcome = R::failure(*slots->showsError);
            } else {
                std::vector<restkit::MixedItem> items;
                for (const auto& show : slots->shows)
                    items.push_back(std::make_shared<restkit::Show>(show));
                outcome = R::success(RecommendationsLoad{
                    slots->module, restkit::MixedCollection(slots->label, std::nullopt, std::move(items))});
            }
        }
        if (completion)
            completion(*outcome);
    });
}

std::optional<platform::reactive::AnyPublisher<restkit::Show, platform::Error>>
RecommendationsService::loadFirstRecommendation() {
    using namespace platform::reactive;
    if (!recsLoader_)
        return std::nullopt;
    // Uses the loader kept since create, where loadRecommendations makes a new one for each load.
    return recsLoader_->resourceLoader()
        .compactMap([](const restkit::RecommendationModuleV3& module) -> std::optional<std::string> {
            if (module.recommendations.empty())
                return std::nullopt;
            // Only the first entry counts: if it has no content id, the second is not tried.
            return module.recommendations.front().contentId();
        })
        .flatMap([](const std::string& id) -> AnyPublisher<restkit::Show, platform::Error> {
            TovixAPIContext context(showsRequestTimeout);
            auto show = restkit::Endpoint::Show(id, std::nullopt, std::nullopt, true, std::nullopt, context);
            // A request that cannot be built ends the stream without a value, where
            // loadRecommendations reports an error.
            if (!show)
                return Empty<restkit::Show, platform::Error>();
            return show->resourceLoader();
        })
        .eraseToAnyPublisher();
}

restkit::URL RecommendationsService::baseURL() const {
    auto url = platform::Url::parse(VelkDeploymentSettings::current().recommendationsBaseUrl);
    if (!url)
        platform::fatal("The recommendations base address is not a URL");
    return *url;
}

restkit::HTTPHeaders RecommendationsService::HTTPHeaderFields() const {
    if (auto agent = VelkUtil::tovixUserAgent())
        return {{"user-agent", *agent}};
    return {};
}

std::string RecommendationsService::apiKey() const {
    return VelkDeploymentSettings::current().recommendationsApiKey;
}

} // namespace tovix
