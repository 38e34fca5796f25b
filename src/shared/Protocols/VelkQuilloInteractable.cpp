/*
 * Carries out the viewer's history, progress and watchlist operations by joining two services:
 * Quillo holds the user's entries, and the catalogue supplies the videos and shows they refer to.
 * An operation first takes the current user id and answers userNotLoggedIn without one. Lists then
 * run in two steps, entries from Quillo and records from the catalogue, and some are narrowed to
 * the channels a child may see. Progress writes pass through one process-wide queue, which also
 * holds back progress reads of a show that is being written.
 */
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Text.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/TovixQuilloContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {
namespace {

// The viewer's own lists as the active sub-profile may be shown them; its channels are read
// at the call, on the main queue, and the answer is narrowed wherever it arrives.
VelkQuilloInteractable::Completion<VelkQuilloInteractable::Items>
shownItemsOnly(VelkQuilloInteractable::Completion<VelkQuilloInteractable::Items> completion) {
    // The channels are captured when the wrapper is made, so a change of sub-profile while the
    // request is under way does not alter what this answer is narrowed to. A failure passes
    // through untouched.
    return [channels = ChildGate::shared()->channels(), completion = std::move(completion)](auto result) {
        if (result)
            keepShown(result.value(), channels);
        completion(std::move(result));
    };
}

VelkQuilloInteractable::Completion<VelkProgressValuesModel>
shownProgressOnly(VelkQuilloInteractable::Completion<VelkProgressValuesModel> completion) {
    // Narrowing needs a successful result, a channel restriction and a list of items. If one of
    // them is missing, the model goes on unchanged.
    return [channels = ChildGate::shared()->channels(), completion = std::move(completion)](auto result) {
        if (result && channels && result.value().aggregationItems()) {
            const auto& loaded = *result.value().aggregationItems();
            auto items = loaded;
            keepShown(items, channels);
            // The progress of the entries left out goes too: the rail's "View all" counts the map.
            auto progress = result.value().progressValues();
            // Walks the full list, not the narrowed copy, because only the full one still has the
            // items whose progress must go. An item that is null or has no house number has no key
            // to look up and is skipped.
            for (const auto& item : loaded) {
                const auto house = item ? item->houseNumber() : std::nullopt;
                if (house && !isShown(item.get(), channels))
                    std::erase_if(progress, [&](const auto& entry) {
                        // The keys come from Quillo and the house number from the catalogue, so
                        // letter case is ignored: the entry "ab1" is removed for the hidden video
                        // "AB1".
                        return platform::caseInsensitiveCompare(entry.first, *house) == 0;
                    });
            }
            result =
                decltype(result)::success(VelkProgressValuesModel(std::move(progress), std::move(items)));
        }
        completion(std::move(result));
    };
}


using Error = VelkQuilloInteractError;
using restkit::HistoryData;
using restkit::Quillo;
using restkit::QuilloError;
using restkit::SavedData;
template <typename T> using R = platform::Result<T, Error>;

// Each request gets a context of its own, bound to the user id given here and not to whoever is
// active when the answer arrives.
restkit::QuilloContextPtr contextFor(const std::string& uid) {
    return std::make_shared<TovixQuilloContext>(uid);
}

Error general(const QuilloError& error) {
    return Error::general(error.localizedDescription());
}

// The loader's error sits inside the general case of a QuilloError, so it is unwrapped in two
// steps. An error of another shape counts as not a 404.
bool is404(const QuilloError& error) {
    if (auto g = error.asGeneral())
        if (auto loader = g->error.as<restkit::LoaderError>())
            return loader->is404Error();
    return false;
}

// The catalogue's failure when no request could be built.
platform::Error notBuilt() {
    return platform::Error::make(
        "Tovix.VelkQuilloInteractable", 0,
        {{platform::kLocalizedDescriptionKey,
          platform::AnyValue(std::string(VelkQuilloInteractable::kCatalogueRequestNotBuilt))}});
}

// Completion forms that answer true on success and general on failure.
template <typename V>
Quillo::Completion<V> succeedsWithTrue(VelkQuilloInteractable::Completion<bool> completion) {
    // The value of a successful answer is dropped, since callers only learn that the operation
    // went through.
    return [completion = std::move(completion)](platform::Result<V, QuilloError> result) {
        if (result.isSuccess())
            completion(R<bool>::success(true));
        else
            completion(R<bool>::failure(general(result.error())));
    };
}

// Progress writes of one video, one after another. Requests in parallel reach the service in
// any order, and it keeps the last it applies: an earlier position must never overtake a later
// one. A write made while one is under way waits; a newer one replaces the waiting one, whose
// completions then share the newer one's answer. A read of a show's progress made while one of
// its videos is being written waits for the writes, so a page closing over the player (or the
// cast controls) reads the position just written, not the one before.
class ProgressWriteLines {
public:
    // One position to store, with everyone waiting for its outcome. The completions can belong to
    // several calls once a newer write has taken the place of a waiting one.
    struct Write {
        std::string uid;
        std::string houseNumber;
        std::int64_t showId = 0;
        std::int64_t progress = 0;
        bool isDone = false;
        std::vector<VelkQuilloInteractable::Completion<bool>> completions;
    };

    static ProgressWriteLines& shared() {
        static auto* lines = new ProgressWriteLines(); // answers can still land while the process exits
        return *lines;
    }

    // Sends the write at once when its video's line is free, otherwise leaves it as the single
    // waiting write. With 10, 20 and 30 written in quick succession, 10 goes out, 20 waits, and 30
    // replaces it. The service then receives 10 and 30, and the callers of 20 and 30 both get the
    // answer to 30.
    void write(Write w) {
        const auto key = keyOf(w);
        {
            std::lock_guard lock(mutex_);
            if (auto it = lines_.find(key); it != lines_.end()) {
                auto& waiting = it->second;
                if (waiting) {
                    auto replaced = std::move(waiting->completions);
                    // The older callers stay in front, so completions are later called in the
                    // order in which the writes were made.
                    for (auto& c : w.completions)
                        replaced.push_back(std::move(c));
                    w.completions = std::move(replaced);
                }
                waiting = std::move(w);
                return;
            }
            // An entry holding no write means the line is busy with nothing waiting. It has to be
            // added under the same lock as the lookup, or two first writes of one video could both
            // be sent.
            lines_.emplace(key, std::nullopt);
        }
        // Sent after the lock is released, because the answer's handler takes the same
        // non-recursive mutex and would deadlock if it ran before the request call returned.
        send(std::move(w));
    }

    // Runs `read` now, or once no write of the show's videos for that viewer is under way.
    void afterWritesOf(const std::string& uid, std::int64_t showId, std::function<void()> read) {
        {
            std::lock_guard lock(mutex_);
            const auto show = showKey(uid, showId);
            // The check and the queueing share one lock. Otherwise the last write could finish
            // between them, and the read would be queued with nobody left to run it.
            if (writing(show)) {
                readers_[show].push_back(std::move(read));
                return;
            }
        }
        read();
    }

private:
    // The closing newline keeps one show id from matching the start of another: the prefix for
    // show 1 ends in "1\n", which a key of show 12 does not contain at that place.
    static std::string showKey(const std::string& uid, std::int64_t showId) {
        return uid + '\n' + std::to_string(showId) + '\n';
    }
    static std::string keyOf(const Write& w) { return showKey(w.uid, w.showId) + w.houseNumber; }

    // Under the lock.
    bool writing(const std::string& show) const {
        // The map is sorted, so keys beginning with the show's prefix stand together, starting at
        // the first key not less than the prefix. Looking at that one key is enough.
        const auto it = lines_.lower_bound(show);
        return it != lines_.end() && it->first.compare(0, show.size(), show) == 0;
    }

    // Expects the video's line to be marked busy already, either by write or by the answer that
    // hands over the next write. Capturing this is sound because the shared instance is never
    // destroyed.
    void send(Write w) {
        auto completions = std::move(w.completions);
        const auto key = keyOf(w);
        Quillo::shared()->updateVideoProgress(
            contextFor(w.uid), w.showId, w.houseNumber, w.progress, w.isDone,
            [this, key, completions = std::move(completions)](
                platform::Result<std::vector<HistoryData>, QuilloError> r) {
                std::optional<Write> next;
                std::vector<std::function<void()>> reads;
                {
                    std::lock_guard lock(mutex_);
                    // The entry is certain to be there: only this handler erases it, and a video
                    // has one request under way at a time.
                    auto it = lines_.find(key);
                    if (it->second) {
                        // Takes the waiting write out but leaves the entry in place, so the line
                        // stays busy for the write about to be sent.
                        next = std::exchange(it->second, std::nullopt);
                    } else {
                        lines_.erase(it);
                        // Cuts the key after its last newline to get back the show's prefix:
                        // "u\n12\nAB1" becomes "u\n12\n".
                        const auto show = key.substr(0, key.rfind('\n') + 1);
                        // Reads wait for the whole show. If another of its videos is still being
                        // written, they stay queued, and that video's last answer releases them.
                        if (auto waiting = readers_.find(show); waiting != readers_.end() && !writing(show)) {
                            reads = std::move(waiting->second);
                            readers_.erase(waiting);
                        }
                    }
                }
                // From here on the lock is free, so completions and reads may call back into this
                // class. The next write goes out whether or not this one succeeded.
                if (next)
                    send(std::move(*next));
                const auto answer =
                    r.isSuccess() ? R<bool>::success(true) : R<bool>::failure(general(r.error()));
                for (const auto& c : completions)
                    c(answer);
                // Reads run after the writers have been answered, and also when the write failed,
                // so a failure cannot leave them waiting.
                for (const auto& read : reads)
                    read();
            });
    }

    std::mutex mutex_;
    // One entry per video with a write under way: the write waiting behind it, if any.
    std::map<std::string, std::optional<Write>> lines_;
    // Reads of a show's progress waiting for its writes.
    std::map<std::string, std::vector<std::function<void()>>> readers_;
};

} // namespace

std::optional<std::string> VelkQuilloInteractable::currentUid() const {
    if (auto u = user())
        return u->userId();
    return std::nullopt;
}

// An error that already is one of ours keeps its case. Any other is reduced to its description
// inside general.
VelkQuilloInteractError VelkQuilloInteractable::processError(const platform::Error& error) {
    if (auto own = error.as<VelkQuilloInteractError>())
        return *own;
    return Error::general(error.localizedDescription());
}

// Maps each entry's key to its position and done flag. Entries at zero or below are left out,
// their done flag with them, so a missing key means no stored position. If a key occurs twice, the
// later entry wins.
ProgressValues VelkQuilloInteractable::getProgressValue(const std::vector<HistoryData>& historyEntities) {
    ProgressValues values;
    for (const auto& entry : historyEntities)
        if (entry.progress() > 0)
            values[entry.key()] = ProgressValue{static_cast<std::uint64_t>(entry.progress()), entry.done()};
    return values;
}

void VelkQuilloInteractable::getVideos(const std::vector<HistoryData>& historyEntities, bool removeLiveVideos,
                                       VideosCompletion completion) {
    using V = platform::Result<std::vector<restkit::Video>>;
    std::vector<std::string> houseNumbers;
    for (const auto& entry : historyEntities)
        houseNumbers.push_back(entry.key());
    // The endpoint gives nothing when it cannot build a request. The caller is then answered at
    // once, before this method returns.
    auto resource = restkit::Endpoint::Videos(houseNumbers, TovixAPIContext());
    if (!resource) {
        completion(V::failure(notBuilt()));
        return;
    }
    resource->load([removeLiveVideos, completion = std::move(completion)](
                       platform::Result<restkit::VideoList, restkit::LoaderError> result) {
        if (result.isFailure()) {
            completion(V::failure(result.error()));
            return;
        }
        std::vector<restkit::Video> videos;
        // The answer follows the catalogue's list, not the entries, so it can be shorter than the
        // history that was asked for.
        for (const auto& video : result.value().videos)
            if (!removeLiveVideos || video.subtype() != restkit::TovixSubtype::livestream)
                videos.push_back(video);
        completion(V::success(std::move(videos)));
    });
}

void VelkQuilloInteractable::getShows(const std::vector<std::string>& showIDs, ShowsCompletion completion) {
    using S = platform::Result<std::vector<restkit::Show>>;
    std::vector<std::string> numeric;
    // Ids that are not purely decimal digits are dropped without an error: "12", "x7" and "30" ask
    // for 12 and 30.
    for (const auto& id : showIDs)
        if (platform::containsOnlyDecimalDigits(id))
            numeric.push_back(id);
    auto resource = restkit::Endpoint::Shows(numeric, TovixAPIContext(), restkit::APIVersion::v3, true);
    if (!resource) {
        completion(S::failure(notBuilt()));
        return;
    }
    resource->load([completion = std::move(completion)](
                       platform::Result<std::vector<restkit::Show>, restkit::LoaderError> result) {
        if (result.isFailure()) {
            completion(S::failure(result.error()));
            return;
        }
        std::vector<restkit::Show> shows;
        // A show that carries an unavailable message is left out, so callers may receive fewer
        // shows than they asked for.
        for (const auto& show : result.value())
            if (!show.unavailableMessage())
                shows.push_back(show);
        completion(S::success(std::move(shows)));
    });
}

void VelkQuilloInteractable::deliverProgressModel(const std::vector<HistoryData>& entries,
                                                  Completion<VelkProgressValuesModel> completion) {
    // No entries means no catalogue request. The model then has no item list at all, which is
    // different from having an empty one.
    if (entries.empty()) {
        completion(R<VelkProgressValuesModel>::success(VelkProgressValuesModel({}, std::nullopt)));
        return;
    }
    // Positions are taken from the entries before the catalogue call and travel with its callback,
    // so the model pairs them with the videos that come back. Livestreams are left out of the
    // items.
    auto values = getProgressValue(entries);
    getVideos(entries, true,
              [values = std::move(values),
               completion = std::move(completion)](platform::Result<std::vector<restkit::Video>> videos) {
                  if (videos.isFailure()) {
                      completion(R<VelkProgressValuesModel>::failure(
                          Error::tovixError(videos.error().localizedDescription())));
                      return;
                  }
                  Items items;
                  for (const auto& video : videos.value())
                      items.push_back(std::make_shared<restkit::Video>(video));
                  completion(
                      R<VelkProgressValuesModel>::success(VelkProgressValuesModel(values, std::move(items))));
              });
}

void VelkQuilloInteractable::getVideoStartTime(const std::string& houseNumber, std::int64_t forShowId,
                                               Completion<std::uint64_t> completion) {
    const auto uid = currentUid();
    if (!uid) {
        completion(R<std::uint64_t>::failure(Error::userNotLoggedIn()));
        return;
    }
    // The user id is fixed here, so a read that has to wait still asks for the viewer who made the
    // call. The lambda moves its completion out when it runs and therefore must run only once.
    auto read = [uid = *uid, forShowId, houseNumber, completion = std::move(completion)]() mutable {
        Quillo::shared()->getVideoProgress(
            contextFor(uid), forShowId, houseNumber,
            [houseNumber,
             completion = std::move(completion)](platform::Result<std::vector<HistoryData>, QuilloError> r) {
                if (r.isFailure()) {
                    // Never watched: the service has no entry. Anything else is not known to be 0.
                    if (is404(r.error()))
                        completion(R<std::uint64_t>::success(0));
                    else
                        completion(R<std::uint64_t>::failure(general(r.error())));
                    return;
                }
                // Both sides are upper-cased, so the entry is found whatever letter case the
                // service stored.
                const auto wanted = platform::uppercased(houseNumber);
                for (const auto& entry : r.value()) {
                    if (platform::uppercased(entry.key()) != wanted)
                        continue;
                    // A finished video starts from the beginning again. Stored at 95 and not done
                    // it answers 95; stored at 95 and done it answers 0, as does a negative
                    // position.
                    if (entry.done() || entry.progress() < 0)
                        completion(R<std::uint64_t>::success(0));
                    else
                        completion(R<std::uint64_t>::success(static_cast<std::uint64_t>(entry.progress())));
                    return;
                }
                completion(R<std::uint64_t>::success(0));
            });
    };
    ProgressWriteLines::shared().afterWritesOf(*uid, forShowId, std::move(read));
}

void VelkQuilloInteractable::listRecentVideoEntries(std::uint64_t limit, std::optional<bool> markedAsDone,
                                                    Completion<VelkProgressValuesModel> given) {
    // Wrapped before the first check, so every later path, failures included, answers through the
    // same narrowing completion.
    auto completion = shownProgressOnly(std::move(given));
    const auto uid = currentUid();
    if (!uid) {
        completion(R<VelkProgressValuesModel>::failure(Error::userNotLoggedIn()));
        return;
    }
    // Used only to tell whether this object still exists when the answer lands; the helpers called
    // then are static. The object must be owned by a shared_ptr, since otherwise the weak pointer
    // is empty and the request ends in a failure.
    std::weak_ptr<VelkQuilloInteractable> weak = weak_from_this();
    Quillo::shared()->listRecentVideos(
        limit, markedAsDone.value_or(false), contextFor(*uid),
        [weak,
         completion = std::move(completion)](platform::Result<std::vector<HistoryData>, QuilloError> r) {
            if (weak.expired()) {
                completion(R<VelkProgressValuesModel>::failure(Error::unknown()));
                return;
            }
            if (r.isFailure()) {
                completion(R<VelkProgressValuesModel>::failure(general(r.error())));
                return;
            }
            deliverProgressModel(r.value(), completion);
        });
}

void VelkQuilloInteractable::listShowVideoProgressTimes(std::int64_t forShowId,
                                                        Completion<VelkProgressValuesModel> completion) {
    const auto uid = currentUid();
    if (!uid) {
        completion(R<VelkProgressValuesModel>::failure(Error::userNotLoggedIn()));
        return;
    }
    std::weak_ptr<VelkQuilloInteractable> weak = weak_from_this();
    // Like getVideoStartTime, the read keeps the caller's user id and moves its completion, so it
    // is meant for a single run. The queue may hold it until the show's writes are answered.
    auto read = [weak, uid = *uid, forShowId, completion = std::move(completion)]() mutable {
        Quillo::shared()->listVideosForShow(
            contextFor(uid), forShowId, std::nullopt,
            [weak,
             completion = std::move(completion)](platform::Result<std::vector<HistoryData>, QuilloError> r) {
                if (weak.expired()) {
                    completion(
                        R<VelkProgressValuesModel>::failure(Error::general(kShowProgressConformerGone)));
                    return;
                }
                if (r.isFailure()) {
                    completion(R<VelkProgressValuesModel>::failure(general(r.error())));
                    return;
                }
                deliverProgressModel(r.value(), completion);
            });
    };
    ProgressWriteLines::shared().afterWritesOf(*uid, forShowId, std::move(read));
}

void VelkQuilloInteractable::clearAllVideoProgress(const std::optional<restkit::Subprofile>& subprofile,
                                                   Completion<bool> completion) {
    // Nobody signed in deletes nothing, whoever's history is named.
    const auto current = currentUid();
    if (!current) {
        completion(R<bool>::failure(Error::userNotLoggedIn()));
        return;
    }
    // A named sub-profile takes precedence over the current user, who still has to be signed in.
    const std::string uid = subprofile ? subprofile->uid() : *current;
    Quillo::shared()->deleteHistory(contextFor(uid), restkit::QuilloSlug::watchlist,
                                    succeedsWithTrue<platform::Unit>(std::move(completion)));
}

void VelkQuilloInteractable::updateVideoProgress(const std::string& houseNumber, std::int64_t forShowId,
                                                 std::uint64_t progress, bool isDone,
                                                 Completion<bool> completion) {
    const auto uid = currentUid();
    if (!uid) {
        completion(R<bool>::failure(Error::userNotLoggedIn()));
        return;
    }
    // The queue stores the position as a signed number. 9223372036854775807 is the largest that
    // fits; one more would turn negative in the cast, so it is refused before anything is queued.
    if (progress > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        completion(
            R<bool>::failure(Error::general("progress " + std::to_string(progress) + " is out of range")));
        return;
    }
    ProgressWriteLines::Write write{.uid = *uid,
                                    .houseNumber = houseNumber,
                                    .showId = forShowId,
                                    .progress = static_cast<std::int64_t>(progress),
                                    .isDone = isDone,
                                    .completions = {}};
    write.completions.push_back(std::move(completion));
    // The completion may be answered by a newer write of the same video, so true can mean that a
    // later position was stored in place of this one.
    ProgressWriteLines::shared().write(std::move(write));
}

void VelkQuilloInteractable::listViewingHistory(std::uint64_t limit,
                                                const std::optional<std::string>& subprofileId,
                                                Completion<Items> given) {
    // Another profile's history (an adult editing a child) is not the active one's to narrow.
    auto completion = subprofileId ? std::move(given) : shownItemsOnly(std::move(given));
    const auto current = currentUid();
    if (!current) {
        completion(R<Items>::failure(Error::userNotLoggedIn()));
        return;
    }
    // The given id decides whose history is read, but the check above still requires a signed-in
    // user.
    const std::string uid = subprofileId ? *subprofileId : *current;
    std::weak_ptr<VelkQuilloInteractable> weak = weak_from_this();
    Quillo::shared()->viewingHistory(
        limit, contextFor(uid),
        [weak,
         completion = std::move(completion)](platform::Result<std::vector<HistoryData>, QuilloError> r) {
            if (weak.expired()) {
                completion(R<Items>::failure(Error::unknown()));
                return;
            }
            if (r.isFailure()) {
                completion(R<Items>::failure(general(r.error())));
                return;
            }
            // An empty history is a success and needs no catalogue request.
            if (r.value().empty()) {
                completion(R<Items>::success({}));
                return;
            }
            // Livestreams are kept in the history, unlike in the progress lists.
            getVideos(r.value(), false, [completion](platform::Result<std::vector<restkit::Video>> videos) {
                if (videos.isFailure()) {
                    completion(R<Items>::failure(Error::tovixError(videos.error().localizedDescription())));
                    return;
                }
                Items items;
                for (const auto& video : videos.value())
                    items.push_back(std::make_shared<restkit::Video>(video));
                completion(R<Items>::success(std::move(items)));
            });
        });
}

void VelkQuilloInteractable::listWatchlistShowIds(Completion<std::vector<std::string>> completion) {
    using Ids = std::vector<std::string>;
    const auto uid = currentUid();
    if (!uid) {
        completion(R<Ids>::failure(Error::userNotLoggedIn()));
        return;
    }
    std::weak_ptr<VelkQuilloInteractable> weak = weak_from_this();
    Quillo::shared()->listWatchlistShowIds(
        contextFor(*uid),
        [weak, completion = std::move(completion)](platform::Result<std::vector<SavedData>, QuilloError> r) {
            // Success is handled before the lifetime check, so the ids are delivered even if this
            // object is gone. Only a failure is then reported as unknown.
            if (r.isSuccess()) {
                Ids ids;
                for (const auto& entry : r.value())
                    ids.push_back(entry.key());
                completion(R<Ids>::success(std::move(ids)));
                return;
            }
            if (weak.expired())
                completion(R<Ids>::failure(Error::unknown()));
            else
                completion(R<Ids>::failure(processError(r.error())));
        });
}

void VelkQuilloInteractable::listWatchlistEntries(Completion<Items> given) {
    // The channels are read now, before either request, and apply to the shows that arrive at the
    // end of both.
    auto completion = shownItemsOnly(std::move(given));
    const auto uid = currentUid();
    if (!uid) {
        completion(R<Items>::failure(Error::userNotLoggedIn()));
        return;
    }
    std::weak_ptr<VelkQuilloInteractable> weak = weak_from_this();
    Quillo::shared()->listWatchlistShowIds(
        contextFor(*uid),
        [weak, completion = std::move(completion)](platform::Result<std::vector<SavedData>, QuilloError> r) {
            if (r.isFailure()) {
                completion(R<Items>::failure(Error::tovixError(r.error().localizedDescription())));
                return;
            }
            // If this object is gone by now, the answer is an empty list and not an error, and the
            // catalogue is not asked. Callers cannot tell this from an empty watchlist.
            if (r.value().empty() || weak.expired()) {
                completion(R<Items>::success({}));
                return;
            }
            std::vector<std::string> ids;
            for (const auto& entry : r.value())
                ids.push_back(entry.key());
            // Saved keys that are not numeric and shows that are unavailable disappear in
            // getShows, so the items can be fewer than the saved entries.
            getShows(ids, [completion](platform::Result<std::vector<restkit::Show>> shows) {
                if (shows.isFailure()) {
                    completion(R<Items>::failure(Error::tovixError(shows.error().localizedDescription())));
                    return;
                }
                Items items;
                for (const auto& show : shows.value())
                    items.push_back(std::make_shared<restkit::Show>(show));
                completion(R<Items>::success(std::move(items)));
            });
        });
}

void VelkQuilloInteractable::addWatchlistShow(std::int64_t showId, Completion<bool> completion) {
    const auto uid = currentUid();
    if (!uid) {
        completion(R<bool>::failure(Error::userNotLoggedIn()));
        return;
    }
    // The list sent back by the service is not passed on; the caller gets true and has to load the
    // watchlist again to see it.
    Quillo::shared()->addWatchlistShow(showId, contextFor(*uid),
                                       succeedsWithTrue<std::vector<SavedData>>(std::move(completion)));
}

void VelkQuilloInteractable::removeWatchlistShow(std::int64_t showId, Completion<bool> completion) {
    const auto uid = currentUid();
    if (!uid) {
        completion(R<bool>::failure(Error::userNotLoggedIn()));
        return;
    }
    Quillo::shared()->deleteShow(showId, contextFor(*uid),
                                 succeedsWithTrue<platform::Unit>(std::move(completion)));
}

// The user id is read when the method is called, not when someone subscribes. Without one, the
// publisher returned only fails, so callers handle that case in the same stream as a service
// failure.
VelkQuilloInteractable::SavedPublisher VelkQuilloInteractable::addLivestream(const std::string& houseNumber) {
    using namespace platform::reactive;
    const auto uid = currentUid();
    if (!uid)
        return Fail<std::vector<SavedData>, Error>(Error::userNotLoggedIn());
    return Quillo::shared()
        ->addLivestream(houseNumber, contextFor(*uid))
        .mapError([](const QuilloError& e) { return general(e); })
        .eraseToAnyPublisher();
}

VelkQuilloInteractable::SavedPublisher VelkQuilloInteractable::listLivestreams() {
    using namespace platform::reactive;
    const auto uid = currentUid();
    if (!uid)
        return Fail<std::vector<SavedData>, Error>(Error::userNotLoggedIn());
    // The service's error is turned into general so that both branches return the same publisher
    // type.
    return Quillo::shared()
        ->listLivestreams(contextFor(*uid))
        .mapError([](const QuilloError& e) { return general(e); })
        .eraseToAnyPublisher();
}

} // namespace tovix
