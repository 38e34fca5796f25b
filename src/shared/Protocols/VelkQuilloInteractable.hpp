#pragma once
// The app's one facade over the user-data service: resume points and progress, continue
// watching, a show's episode progress, viewing history and its clearing, the watchlist and
// saved live streams. A conformer supplies `user`; every operation has a default here and
// may be replaced by one of the same contract.
//
// Every call asks the user-data service for the signed-in user's `userId` (the active
// sub-profile's uid once one is chosen). A call made while logged out sends nothing: its
// completion gets userNotLoggedIn on the calling thread before the call returns, and the
// two publishers fail at once without a value. Otherwise each completion runs exactly once,
// on the thread where the user-data client or the catalogue loader answers (not the main
// thread). The list operations hold the conformer weakly while their request runs, and
// make at most two requests: one to the user-data service, one to the catalogue for the
// whole list (none after an empty answer). The facade keeps no state but the progress writes
// under way: those of one video go out one after another (see updateVideoProgress).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/quillo/History/HistoryData.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/Protocols/VelkQuilloInteractError.hpp"

namespace tovix {

// What the facade reads of the signed-in account: the uid the user-data service is asked
// for. The user manager's account record adopts it.
class VelkQuilloUser {
public:
    virtual ~VelkQuilloUser() = default;
    virtual std::string userId() const = 0;
};

class VelkQuilloInteractable : public std::enable_shared_from_this<VelkQuilloInteractable> {
public:
    template <typename T> using Completion = std::function<void(platform::Result<T, VelkQuilloInteractError>)>;
    using SavedPublisher =
        platform::reactive::AnyPublisher<std::vector<restkit::SavedData>, VelkQuilloInteractError>;
    using Items = std::vector<restkit::MixedItem>;

    virtual ~VelkQuilloInteractable() = default;

    // The signed-in account; null while logged out.
    virtual std::shared_ptr<const VelkQuilloUser> user() const = 0;

    // The resume point in whole seconds: 0 for a video never watched (the service's 404), one
    // marked done, one without a matching entry, or a negative stored progress. Any other
    // failure fails with general, so that "unknown" is never mistaken for 0.
    virtual void getVideoStartTime(const std::string& houseNumber, std::int64_t forShowId,
                                   Completion<std::uint64_t> completion);
    // Continue watching: a missing done filter is sent as false; live streams are dropped.
    virtual void listRecentVideoEntries(std::uint64_t limit, std::optional<bool> markedAsDone,
                                        Completion<VelkProgressValuesModel> completion);
    // The episodes of one show (no done filter); live streams are dropped.
    virtual void listShowVideoProgressTimes(std::int64_t forShowId, Completion<VelkProgressValuesModel> completion);
    // Clears the history of the given sub-profile, else of the current uid. Needs a
    // signed-in user in every case.
    virtual void clearAllVideoProgress(const std::optional<restkit::Subprofile>& subprofile,
                                       Completion<bool> completion);
    // A progress beyond the signed 64-bit range fails with general and sends nothing. Writes of
    // one video (one uid, show and house number, whichever facade makes them) go out one after
    // another, so the service keeps the last one made: a write made while another is under way
    // waits for its answer, and a newer write replaces one still waiting (the replaced one's
    // completion gets the newer one's answer).
    virtual void updateVideoProgress(const std::string& houseNumber, std::int64_t forShowId, std::uint64_t progress,
                                     bool isDone, Completion<bool> completion);
    // The watched videos (live streams kept), for the given sub-profile uid or the current one.
    virtual void listViewingHistory(std::uint64_t limit, const std::optional<std::string>& subprofileId,
                                    Completion<Items> completion);
    virtual void listWatchlistShowIds(Completion<std::vector<std::string>> completion);
    // The numeric ids' shows, without those the catalogue marks unavailable.
    virtual void listWatchlistEntries(Completion<Items> completion);
    virtual void addWatchlistShow(std::int64_t showId, Completion<bool> completion);
    virtual void removeWatchlistShow(std::int64_t showId, Completion<bool> completion);
    virtual SavedPublisher addLivestream(const std::string& houseNumber);
    virtual SavedPublisher listLivestreams();

    // A facade error passes unchanged; any other becomes general with its description.
    static VelkQuilloInteractError processError(const platform::Error& error);

    // The progress values of history entries: progress > 0 only, a later key replacing an earlier.
    static ProgressValues getProgressValue(const std::vector<restkit::HistoryData>& historyEntities);

    // The text of a catalogue request that could not be built.
    static constexpr const char* kCatalogueRequestNotBuilt = "The catalogue request could not be built";
    static constexpr const char* kShowProgressConformerGone = "Unable to parse recent videos endpoint results.";

private:
    using VideosCompletion = std::function<void(platform::Result<std::vector<restkit::Video>>)>;
    using ShowsCompletion = std::function<void(platform::Result<std::vector<restkit::Show>>)>;
    static void getVideos(const std::vector<restkit::HistoryData>& historyEntities, bool removeLiveVideos,
                          VideosCompletion completion);
    static void getShows(const std::vector<std::string>& showIDs, ShowsCompletion completion);
    // Steps shared by the recent and show history after the user-data answer.
    static void deliverProgressModel(const std::vector<restkit::HistoryData>& entries,
                                     Completion<VelkProgressValuesModel> completion);
    std::optional<std::string> currentUid() const;
};

} // namespace tovix
