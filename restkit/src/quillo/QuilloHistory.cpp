// History and progress operations of the client.
#include "restkit/src/quillo/Common/InvalidPathSegmentError.hpp"
#include "restkit/src/quillo/Common/PathSegment.hpp"
#include "restkit/src/quillo/History/AddArticleHistoryURI.hpp"
#include "restkit/src/quillo/History/DeleteHistoryURI.hpp"
#include "restkit/src/quillo/History/HistoryResponse.hpp"
#include "restkit/src/quillo/History/ListArticleHistoryURI.hpp"
#include "restkit/src/quillo/History/RecentVideoHistoryURI.hpp"
#include "restkit/src/quillo/History/UpdateVideoProgressURI.hpp"
#include "restkit/src/quillo/History/VideoHistoryForShowURI.hpp"
#include "restkit/src/quillo/History/VideoHistoryURI.hpp"
#include "restkit/src/quillo/History/VideoProgressURI.hpp"
#include "restkit/src/quillo/QuilloCalls.hpp"

namespace restkit {
namespace {

using Entries = std::vector<HistoryData>;
using Call = CompletionCall<HistoryResponse, Entries>;

// The entries as received; a token in these answers is not taken.
platform::Result<Entries, QuilloError> entries(const platform::Result<HistoryResponse, LoaderError>& result,
                                               const Quillo::Answering&) {
    using R = platform::Result<Entries, QuilloError>;
    if (result.isFailure())
        return R::failure(QuilloError::general(result.error()));
    if (!result.value().data)
        return R::failure(QuilloError::unableToRetrieveHistoryData());
    return R::success(*result.value().data);
}

Call listing(const std::string& operation, URIFactory makeURI) {
    Call call;
    call.noToken = noTokenText(operation);
    call.makeURI = std::move(makeURI);
    call.map = entries;
    return call;
}

Precheck usableHouseNumber(const std::string& houseNumber) {
    return [houseNumber]() -> std::optional<QuilloError> {
        if (quillo::isUsablePathSegment(houseNumber))
            return std::nullopt;
        return QuilloError::general(InvalidPathSegmentError("house number"));
    };
}

} // namespace

void Quillo::deleteHistory(QuilloContextPtr context, QuilloSlug slug, Completion<Unit> completionHandler) {
    CompletionCall<HistoryResponse, Unit> call;
    call.noToken = noTokenText("deleteHistory");
    call.makeURI = [slug](const std::string& uid, SourceSystem source) {
        return std::make_shared<DeleteHistoryURI>(uid, source, slug);
    };
    call.map = [](const platform::Result<HistoryResponse, LoaderError>& result, const Answering& answering) {
        using R = platform::Result<Unit, QuilloError>;
        if (!answering.clientExists())
            return R::failure(QuilloError::unknown("Quillo deallocated when request returned"));
        if (result.isFailure()) {
            if (result.error().is404Error())
                return R::success(Unit{}); // a history that does not exist counts as deleted
            return R::failure(QuilloError::general(result.error()));
        }
        if (result.value().auth)
            answering.storeAuth(*result.value().auth);
        return R::success(Unit{});
    };
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::listArticleHistory(QuilloContextPtr context, std::optional<std::string> articleContentSource,
                                std::optional<HistoryType> historyType, QuilloSlug slug, std::uint64_t limit,
                                Completion<Entries> completionHandler) {
    listing("listArticleHistory", [=](const std::string& uid, SourceSystem source) {
        return std::make_shared<ListArticleHistoryURI>(uid, articleContentSource, source, slug, historyType,
                                                       limit);
    }).run(*this, context, std::move(completionHandler));
}

void Quillo::viewingHistory(std::uint64_t limit, QuilloContextPtr context,
                            Completion<Entries> completionHandler) {
    listing("viewingHistory", [limit](const std::string& uid, SourceSystem source) {
        return std::make_shared<VideoHistoryURI>(uid, source, QuilloSlug::watchlist, limit);
    }).run(*this, context, std::move(completionHandler));
}

void Quillo::listRecentVideos(std::uint64_t limit, bool markedAsDone, QuilloContextPtr context,
                              Completion<Entries> completionHandler) {
    listing("listRecentVideos", [limit, markedAsDone](const std::string& uid, SourceSystem source) {
        return std::make_shared<RecentVideoHistoryURI>(uid, source, QuilloSlug::watchlist, markedAsDone,
                                                       limit);
    }).run(*this, context, std::move(completionHandler));
}

void Quillo::listVideosForShow(QuilloContextPtr context, std::int64_t showId,
                               std::optional<bool> markedAsDone, Completion<Entries> completionHandler) {
    listing("listVideosForShow", [showId, markedAsDone](const std::string& uid, SourceSystem source) {
        return std::make_shared<VideoHistoryForShowURI>(uid, showId, source, QuilloSlug::watchlist,
                                                        markedAsDone);
    }).run(*this, context, std::move(completionHandler));
}

void Quillo::getVideoProgress(QuilloContextPtr context, std::int64_t showId, std::string houseNumber,
                              Completion<Entries> completionHandler) {
    auto call =
        listing("getVideoProgress", [showId, houseNumber](const std::string& uid, SourceSystem source) {
            return std::make_shared<VideoProgressURI>(uid, source, showId, houseNumber);
        });
    call.precheck = usableHouseNumber(houseNumber);
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::updateVideoProgress(QuilloContextPtr context, std::int64_t showId, std::string houseNumber,
                                 std::int64_t progress, bool isDone, Completion<Entries> completionHandler) {
    auto call = listing("updateVideoProgress", [showId, houseNumber, progress, isDone](const std::string& uid,
                                                                                       SourceSystem source) {
        return std::make_shared<UpdateVideoProgressURI>(uid, source, showId, houseNumber, progress, isDone);
    });
    call.precheck = usableHouseNumber(houseNumber);
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::addArticleRead(QuilloContextPtr context, std::string articleContentSource,
                            std::int64_t articleId, SourceSystem source, QuilloSlug slug,
                            Completion<Entries> completionHandler) {
    // Sends its own source, not the context's; the no-token text names it as below.
    listing("updatearticleRead", [=](const std::string& uid, SourceSystem) {
        return std::make_shared<AddArticleHistoryURI>(uid, articleContentSource, articleId, true, source,
                                                      slug);
    }).run(*this, context, std::move(completionHandler));
}

} // namespace restkit
