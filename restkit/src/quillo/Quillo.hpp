#pragma once
// The client of the user-data service: one shared instance through which every user-data
// call passes (sub-profile datasets, viewing history and progress, saved shows and live
// streams), holding the current token set and the last token error.
//
// Every operation first checks the context's uid (noUid, nothing sent), then makes sure a
// usable access token is stored, then sends its own request with "Authorization: Bearer"
// and the access token. A token is reused while its expiry lies more than five seconds
// ahead; otherwise one token request is made and every operation that needs a token
// meanwhile continues from its answer. Nothing blocks: an operation that waits for a token
// continues on the REST core's delivery queue, where its own answer also arrives. Results
// are never moved to the main queue.
//
// The token belongs to one account (the context's accountId()); a call for another account,
// clearAuth() and the account's logout drop it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/HistoryType.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/Dataset/DatasetContainer.hpp"
#include "restkit/src/quillo/Dataset/DatasetValue.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/quillo/History/HistoryData.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"
#include "restkit/src/quillo/QuilloContext.hpp"
#include "restkit/src/quillo/QuilloError.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "restkit/src/quillo/TokenResponse.hpp"

namespace restkit {

class Quillo : public std::enable_shared_from_this<Quillo> {
public:
    template <typename T> using Completion = std::function<void(platform::Result<T, QuilloError>)>;
    template <typename T> using QuilloPublisher = platform::reactive::AnyPublisher<T, QuilloError>;
    using Unit = platform::Unit;

    // Made on first use, once; lives for the whole process.
    static const std::shared_ptr<Quillo>& shared();
    ~Quillo();
    Quillo(const Quillo&) = delete;
    Quillo& operator=(const Quillo&) = delete;

    // The token state, for the library and its tests; the application does not touch it.
    std::optional<Auth> auth() const;
    std::optional<QuilloError> authError() const;
    // A token set here belongs to whichever account calls next.
    void setAuth(std::optional<Auth> auth);
    void setAuthError(std::optional<QuilloError> authError);
    // Drops the token and the token error; a token answer still under way is not stored.
    void clearAuth();

    // ---- sub-profiles (namespace "profile" datasets)

    QuilloPublisher<std::vector<Subprofile>> getSubprofiles(QuilloContextPtr context, bool includePrivateData,
                                                            bool includeFamilyData);
    void getSubprofiles(QuilloContextPtr context, bool includePrivateData, bool includeFamilyData,
                        Completion<std::vector<Subprofile>> completionHandler);
    QuilloPublisher<Subprofile> createSubprofile(QuilloContextPtr context, DatasetMap dataset);
    void createSubprofile(QuilloContextPtr context, DatasetMap dataset,
                          Completion<Subprofile> completionHandler);
    void updateSubprofile(QuilloContextPtr context, DatasetMap dataset,
                          Completion<Subprofile> completionHandler);
    // Clears the sub-profile's history and watchlist, then deletes its dataset. A failed
    // clearing is reported and leaves the sub-profile in place, so that a retry can finish.
    void deleteSubprofile(QuilloContextPtr context, Completion<Unit> completionHandler);

    // ---- history and progress

    // A history that does not exist (404) counts as deleted.
    void deleteHistory(QuilloContextPtr context, QuilloSlug slug, Completion<Unit> completionHandler);
    void listArticleHistory(QuilloContextPtr context, std::optional<std::string> articleContentSource,
                            std::optional<HistoryType> historyType, QuilloSlug slug, std::uint64_t limit,
                            Completion<std::vector<HistoryData>> completionHandler);
    void viewingHistory(std::uint64_t limit, QuilloContextPtr context,
                        Completion<std::vector<HistoryData>> completionHandler);
    void listRecentVideos(std::uint64_t limit, bool markedAsDone, QuilloContextPtr context,
                          Completion<std::vector<HistoryData>> completionHandler);
    void listVideosForShow(QuilloContextPtr context, std::int64_t showId, std::optional<bool> markedAsDone,
                           Completion<std::vector<HistoryData>> completionHandler);
    void getVideoProgress(QuilloContextPtr context, std::int64_t showId, std::string houseNumber,
                          Completion<std::vector<HistoryData>> completionHandler);
    void updateVideoProgress(QuilloContextPtr context, std::int64_t showId, std::string houseNumber,
                             std::int64_t progress, bool isDone,
                             Completion<std::vector<HistoryData>> completionHandler);
    void addArticleRead(QuilloContextPtr context, std::string articleContentSource, std::int64_t articleId,
                        SourceSystem source, QuilloSlug slug,
                        Completion<std::vector<HistoryData>> completionHandler);

    // ---- saved shows and live streams

    void listWatchlistShowIds(QuilloContextPtr context, Completion<std::vector<SavedData>> completionHandler);
    void addWatchlistShow(std::int64_t showId, QuilloContextPtr context,
                          Completion<std::vector<SavedData>> completionHandler);
    void deleteShow(std::int64_t showId, QuilloContextPtr context, Completion<Unit> completionHandler);
    QuilloPublisher<std::vector<SavedData>> addLivestream(std::string houseNumber, QuilloContextPtr context);
    QuilloPublisher<std::vector<SavedData>> listLivestreams(QuilloContextPtr context);

    // Texts of the failures found before an operation's own request goes out.
    static constexpr const char* kUnableToAllocateDataLoader = "Unable to allocate dataLoader";
    static constexpr const char* kUnableToInitializeResource = "Unable to initialize resource ";
    // The account logout notification that drops the token.
    static constexpr const char* kAccountLoggedOutNotification = "VelkProfilesAccountLoggedOut";

    // What the token step hands an operation: the outcome of the refresh (the stored token
    // when none was needed) and the stored state once it has been handled.
    struct TokenOutcome {
        platform::Result<std::optional<Auth>, QuilloError> refreshed;
        std::optional<Auth> auth;
        std::optional<QuilloError> authError;
    };
    using TokenContinuation = std::function<void(const TokenOutcome&)>;

    // An answer being handled: stores a token the answer carries, for the account the call was made for.
    struct Answering {
        std::weak_ptr<Quillo> client;
        std::string account;
        void storeAuth(const Auth& auth) const;
        bool clientExists() const { return !client.expired(); }
    };

private:
    Quillo();

    // Token step: continues at once when the stored token is fresh, otherwise after the one
    // token request in flight for the account (started here when there is none).
    void refreshAuth(const QuilloContextPtr& context, const std::string& uid, TokenContinuation next);
    struct Flight;
    static void land(const std::weak_ptr<Quillo>& weak, const std::shared_ptr<Flight>& flight,
                     const std::optional<platform::Result<TokenResponse, LoaderError>>& answer);
    // Under the lock: a call for another account than the stored token's drops it.
    void adoptAccount(const std::string& account);
    void storeAnsweredAuth(const Auth& auth, const std::string& account);

    // The two call patterns, shared by every operation (see QuilloCalls.hpp).
    template <typename Response, typename Value> friend struct CompletionCall;
    template <typename Response, typename Value> friend struct PublisherCall;

    // ---- datasets: the sub-profile operations are their only callers
    QuilloPublisher<std::vector<DatasetContainer>> getDataset(QuilloContextPtr context,
                                                              std::string namespace_, bool includePrivateData,
                                                              bool includeFamilyData);
    QuilloPublisher<DatasetContainer> createDataset(QuilloContextPtr context, std::string namespace_,
                                                    DatasetMap dataset);
    void createDataset(QuilloContextPtr context, std::string namespace_, DatasetMap dataset,
                       Completion<DatasetContainer> completionHandler);
    void updateDataset(QuilloContextPtr context, std::string namespace_, DatasetMap dataset,
                       Completion<DatasetContainer> completionHandler);
    void deleteDataset(QuilloContextPtr context, std::string namespace_, Completion<Unit> completionHandler);
    // Only the sub-profile deletion clears the watchlist.
    void deleteWatchlist(QuilloContextPtr context, Completion<Unit> completionHandler);

    QuilloPublisher<std::vector<SavedData>> getLiveStreamResource(std::shared_ptr<const ResourceURI> uri,
                                                                  QuilloContextPtr context);

    mutable std::mutex mutex_;
    std::optional<Auth> auth_;
    std::optional<QuilloError> authError_;
    std::optional<std::string> account_; // whose token auth_ and authError_ are; absent: nobody's yet
    std::shared_ptr<Flight> flight_;     // the token request in flight
    platform::notifications::NotificationToken loggedOut_;
};

} // namespace restkit
