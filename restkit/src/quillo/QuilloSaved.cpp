// Saved shows (the watchlist) and saved live streams.
#include "restkit/src/quillo/Common/InvalidPathSegmentError.hpp"
#include "restkit/src/quillo/Common/PathSegment.hpp"
#include "restkit/src/quillo/QuilloCalls.hpp"
#include "restkit/src/quillo/Saved/AddLivestreamURI.hpp"
#include "restkit/src/quillo/Saved/AddShowURI.hpp"
#include "restkit/src/quillo/Saved/DeleteSavedURI.hpp"
#include "restkit/src/quillo/Saved/DeleteShowURI.hpp"
#include "restkit/src/quillo/Saved/ListAllLivestreamsURI.hpp"
#include "restkit/src/quillo/Saved/ListAllShowsURI.hpp"

namespace restkit {
namespace {

using Items = std::vector<SavedData>;

// Any saved-item answer may hand out a new token set.
void storeAuthOf(const SavedResponse& response, const Quillo::Answering& answering) {
    if (response.auth)
        answering.storeAuth(*response.auth);
}

platform::Result<Items, QuilloError> items(const platform::Result<SavedResponse, LoaderError>& result,
                                           const Quillo::Answering& answering) {
    using R = platform::Result<Items, QuilloError>;
    if (result.isFailure())
        return R::failure(QuilloError::general(result.error()));
    storeAuthOf(result.value(), answering);
    if (!result.value().data)
        return R::failure(QuilloError::unableToRetrieveSavedData());
    return R::success(*result.value().data);
}

platform::Result<platform::Unit, QuilloError>
removed(const platform::Result<SavedResponse, LoaderError>& result, const Quillo::Answering& answering) {
    using R = platform::Result<platform::Unit, QuilloError>;
    if (result.isFailure())
        return R::failure(QuilloError::general(result.error()));
    storeAuthOf(result.value(), answering);
    return R::success(platform::Unit{});
}

} // namespace

void Quillo::listWatchlistShowIds(QuilloContextPtr context, Completion<Items> completionHandler) {
    CompletionCall<SavedResponse, Items> call;
    call.noToken = noTokenText("listWatchlistShowIds");
    call.makeURI = [](const std::string& uid, SourceSystem source) {
        return std::make_shared<ListAllShowsURI>(uid, source, QuilloSlug::watchlist);
    };
    call.map = items;
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::addWatchlistShow(std::int64_t showId, QuilloContextPtr context,
                              Completion<Items> completionHandler) {
    CompletionCall<SavedResponse, Items> call;
    call.noToken = noTokenText("addWatchlistShow");
    call.makeURI = [showId](const std::string& uid, SourceSystem source) {
        return std::make_shared<AddShowURI>(uid, showId, source, QuilloSlug::watchlist);
    };
    call.map = items;
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::deleteShow(std::int64_t showId, QuilloContextPtr context, Completion<Unit> completionHandler) {
    CompletionCall<SavedResponse, Unit> call;
    call.noToken = noTokenText("deleteShow");
    call.makeURI = [showId](const std::string& uid, SourceSystem source) {
        return std::make_shared<DeleteShowURI>(uid, showId, source, QuilloSlug::watchlist);
    };
    call.map = removed;
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::deleteWatchlist(QuilloContextPtr context, Completion<Unit> completionHandler) {
    CompletionCall<SavedResponse, Unit> call;
    call.noToken = noTokenText("deleteWatchlist");
    call.makeURI = [](const std::string& uid, SourceSystem source) {
        return std::make_shared<DeleteSavedURI>(uid, source, QuilloSlug::watchlist);
    };
    call.map = removed;
    call.run(*this, context, std::move(completionHandler));
}

Quillo::QuilloPublisher<Items> Quillo::addLivestream(std::string houseNumber, QuilloContextPtr context) {
    const auto uid = context->uid();
    if (!uid)
        return platform::reactive::Fail<Items, QuilloError>(QuilloError::noUid());
    if (!quillo::isUsablePathSegment(houseNumber))
        return platform::reactive::Fail<Items, QuilloError>(
            QuilloError::general(InvalidPathSegmentError("house number")));
    return getLiveStreamResource(std::make_shared<AddLivestreamURI>(*uid, houseNumber, context->source()),
                                 context);
}

Quillo::QuilloPublisher<Items> Quillo::listLivestreams(QuilloContextPtr context) {
    const auto uid = context->uid();
    if (!uid)
        return platform::reactive::Fail<Items, QuilloError>(QuilloError::noUid());
    return getLiveStreamResource(std::make_shared<ListAllLivestreamsURI>(*uid, context->source()), context);
}

Quillo::QuilloPublisher<Items> Quillo::getLiveStreamResource(std::shared_ptr<const ResourceURI> uri,
                                                             QuilloContextPtr context) {
    PublisherCall<SavedResponse, Items> call;
    // Both live-stream operations report the listing's text.
    call.noToken = noTokenText("listWatchlistShowIds");
    call.useStoredAuth = true;
    call.noResource = kUnableToInitializeResource;
    call.makeURI = [uri](const std::string&, SourceSystem) { return uri; };
    call.mapValue = [](const SavedResponse& response, const Answering& answering) {
        using R = platform::Result<Items, QuilloError>;
        storeAuthOf(response, answering);
        if (!response.data)
            return R::failure(QuilloError::general(QuilloError::unableToRetrieveSavedData()));
        return R::success(*response.data);
    };
    call.mapFailure = [](const platform::Error& error) { return QuilloError::general(error); };
    return call.run(*this, context);
}

} // namespace restkit
