// Dataset and sub-profile operations of the client.
#include "restkit/src/quillo/Dataset/CreateDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/DatasetResponse.hpp"
#include "restkit/src/quillo/Dataset/DeleteDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/GetDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/UpdateDatasetURI.hpp"
#include "restkit/src/quillo/QuilloCalls.hpp"

namespace restkit {
namespace {

using Containers = std::vector<DatasetContainer>;

const char* const kNoCreatedDataset = "In Quillo.createDataset(), POST call to dataset endpoint was "
                                      "successful but response contained no datasets, "
                                      "where we would expect to receive the dataset just created.";
const char* const kNoUpdatedDataset = "In Quillo.updateDataset(), PATCH call to dataset endpoint was "
                                      "successful but response contained no datasets, "
                                      "where we would expect to receive the dataset just updated.";

// A body that cannot be written is refused: nothing is sent, not even a token request.
Precheck encodable(DatasetMap dataset) {
    return [dataset = std::move(dataset)]() -> std::optional<QuilloError> {
        auto body = datasetFormBody(dataset);
        if (body.isFailure())
            return QuilloError::general(body.error());
        return std::nullopt;
    };
}

void storeAuthOf(const DatasetResponse& response, const Quillo::Answering& answering) {
    if (response.auth)
        answering.storeAuth(*response.auth);
}

// The record of a create or update: the first one of the answer.
CompletionCall<DatasetResponse, DatasetContainer>::Mapper firstRecord(std::string noRecord) {
    using R = platform::Result<DatasetContainer, QuilloError>;
    return [noRecord = std::move(noRecord)](const platform::Result<DatasetResponse, LoaderError>& result,
                                            const Quillo::Answering& answering) -> R {
        if (result.isFailure())
            return R::failure(QuilloError::general(result.error()));
        storeAuthOf(result.value(), answering);
        if (result.value().data.empty())
            return R::failure(QuilloError::unknown(noRecord));
        return R::success(result.value().data.front());
    };
}

platform::Result<Subprofile, QuilloError> asSubprofile(const DatasetContainer& container) {
    using R = platform::Result<Subprofile, QuilloError>;
    if (auto subprofile = Subprofile::make(container))
        return R::success(*subprofile);
    return R::failure(QuilloError::datasetNamespaceMismatch(Subprofile::kNamespace, container.namespace_));
}

Quillo::Completion<DatasetContainer> wrappingSubprofile(Quillo::Completion<Subprofile> completion) {
    return [completion = std::move(completion)](platform::Result<DatasetContainer, QuilloError> result) {
        if (result.isFailure())
            completion(platform::Result<Subprofile, QuilloError>::failure(result.error()));
        else
            completion(asSubprofile(result.value()));
    };
}

bool isNotFound(const QuilloError& error) {
    const auto* general = error.asGeneral();
    const auto* loader = general ? general->error.as<LoaderError>() : nullptr;
    return loader && loader->is404Error();
}

} // namespace

// ---- datasets

Quillo::QuilloPublisher<Containers> Quillo::getDataset(QuilloContextPtr context, std::string namespace_,
                                                       bool includePrivateData, bool includeFamilyData) {
    PublisherCall<DatasetResponse, Containers> call;
    call.noToken = noTokenText("getDataset");
    call.makeURI = [namespace_, includePrivateData, includeFamilyData](const std::string& uid,
                                                                       SourceSystem source) {
        return std::make_shared<GetDatasetURI>(uid, source, namespace_, includePrivateData,
                                               includeFamilyData);
    };
    call.mapValue = [](const DatasetResponse& response, const Answering& answering) {
        storeAuthOf(response, answering);
        return platform::Result<Containers, QuilloError>::success(response.data);
    };
    call.mapFailure = [](const platform::Error& error) {
        auto loaderError = LoaderError::serverError(error);
        return loaderError.is404Error() ? QuilloError::datasetDoesNotExist()
                                        : QuilloError::general(loaderError);
    };
    return call.run(*this, context);
}

Quillo::QuilloPublisher<DatasetContainer> Quillo::createDataset(QuilloContextPtr context,
                                                                std::string namespace_, DatasetMap dataset) {
    PublisherCall<DatasetResponse, DatasetContainer> call;
    call.noToken = noTokenText("createDataset");
    call.precheck = encodable(dataset);
    call.wrapRefreshError = [](const QuilloError& e) { return QuilloError::general(e); };
    call.makeURI = [namespace_, dataset](const std::string& uid, SourceSystem source) {
        return std::make_shared<CreateDatasetURI>(uid, source, namespace_, dataset);
    };
    call.mapValue = [](const DatasetResponse& response, const Answering& answering) {
        using R = platform::Result<DatasetContainer, QuilloError>;
        storeAuthOf(response, answering);
        if (response.data.empty())
            return R::failure(QuilloError::general(QuilloError::unknown(kNoCreatedDataset)));
        return R::success(response.data.front());
    };
    call.mapFailure = [](const platform::Error& error) {
        return LoaderError::serverError(error).is404Error() ? QuilloError::datasetDoesNotExist()
                                                            : QuilloError::general(error);
    };
    return call.run(*this, context);
}

void Quillo::createDataset(QuilloContextPtr context, std::string namespace_, DatasetMap dataset,
                           Completion<DatasetContainer> completionHandler) {
    CompletionCall<DatasetResponse, DatasetContainer> call;
    call.noToken = noTokenText("createDataset");
    call.precheck = encodable(dataset);
    call.makeURI = [namespace_, dataset](const std::string& uid, SourceSystem source) {
        return std::make_shared<CreateDatasetURI>(uid, source, namespace_, dataset);
    };
    call.map = firstRecord(kNoCreatedDataset);
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::updateDataset(QuilloContextPtr context, std::string namespace_, DatasetMap dataset,
                           Completion<DatasetContainer> completionHandler) {
    CompletionCall<DatasetResponse, DatasetContainer> call;
    call.noToken = noTokenText("updateDataset");
    call.precheck = encodable(dataset);
    call.makeURI = [namespace_, dataset](const std::string& uid, SourceSystem source) {
        return std::make_shared<UpdateDatasetURI>(uid, source, namespace_, dataset);
    };
    call.map = firstRecord(kNoUpdatedDataset);
    call.run(*this, context, std::move(completionHandler));
}

void Quillo::deleteDataset(QuilloContextPtr context, std::string namespace_,
                           Completion<Unit> completionHandler) {
    CompletionCall<DatasetResponse, Unit> call;
    call.noToken = noTokenText("deleteDataset");
    call.makeURI = [namespace_](const std::string& uid, SourceSystem source) {
        return std::make_shared<DeleteDatasetURI>(uid, source, namespace_);
    };
    call.map = [](const platform::Result<DatasetResponse, LoaderError>& result, const Answering& answering) {
        using R = platform::Result<Unit, QuilloError>;
        if (result.isFailure())
            return R::failure(QuilloError::general(result.error()));
        storeAuthOf(result.value(), answering);
        return R::success(Unit{});
    };
    call.run(*this, context, std::move(completionHandler));
}

// ---- sub-profiles

Quillo::QuilloPublisher<std::vector<Subprofile>>
Quillo::getSubprofiles(QuilloContextPtr context, bool includePrivateData, bool includeFamilyData) {
    return getDataset(std::move(context), Subprofile::kNamespace, includePrivateData, includeFamilyData)
        .map([](const Containers& containers) {
            std::vector<Subprofile> subprofiles;
            for (const auto& container : containers) {
                if (auto subprofile = Subprofile::make(container))
                    subprofiles.push_back(std::move(*subprofile));
            }
            return subprofiles;
        });
}

void Quillo::getSubprofiles(QuilloContextPtr context, bool includePrivateData, bool includeFamilyData,
                            Completion<std::vector<Subprofile>> completionHandler) {
    completeFrom(getSubprofiles(std::move(context), includePrivateData, includeFamilyData),
                 std::move(completionHandler));
}

Quillo::QuilloPublisher<Subprofile> Quillo::createSubprofile(QuilloContextPtr context, DatasetMap dataset) {
    using namespace platform::reactive;
    return createDataset(std::move(context), Subprofile::kNamespace, std::move(dataset))
        .flatMap([](const DatasetContainer& container) -> Publisher<Subprofile, QuilloError> {
            auto subprofile = asSubprofile(container);
            if (subprofile.isFailure())
                return Fail<Subprofile, QuilloError>(subprofile.error());
            return Just<Subprofile>(subprofile.value()).setFailureType<QuilloError>();
        });
}

void Quillo::createSubprofile(QuilloContextPtr context, DatasetMap dataset,
                              Completion<Subprofile> completionHandler) {
    createDataset(std::move(context), Subprofile::kNamespace, std::move(dataset),
                  wrappingSubprofile(std::move(completionHandler)));
}

void Quillo::updateSubprofile(QuilloContextPtr context, DatasetMap dataset,
                              Completion<Subprofile> completionHandler) {
    updateDataset(std::move(context), Subprofile::kNamespace, std::move(dataset),
                  wrappingSubprofile(std::move(completionHandler)));
}

void Quillo::deleteSubprofile(QuilloContextPtr context, Completion<Unit> completionHandler) {
    using R = platform::Result<Unit, QuilloError>;
    if (!context->uid()) {
        completionHandler(R::failure(QuilloError::noUid()));
        return;
    }
    // The history and the watchlist are cleared side by side; the dataset goes only once
    // both are gone, so a reported failure always leaves a sub-profile to retry with.
    struct Join {
        std::mutex mutex;
        int remaining = 2;
        std::optional<QuilloError> history, watchlist;
    };
    auto join = std::make_shared<Join>();
    std::weak_ptr<Quillo> weak = weak_from_this();
    auto stepDone = [join, weak, context, completionHandler](bool isHistory, const R& result) {
        std::optional<QuilloError> failure;
        {
            std::lock_guard lock(join->mutex);
            if (result.isFailure() && !isNotFound(result.error()))
                (isHistory ? join->history : join->watchlist) = result.error();
            if (--join->remaining > 0)
                return;
            failure = join->history ? join->history : join->watchlist;
        }
        if (failure) {
            completionHandler(R::failure(*failure));
            return;
        }
        auto client = weak.lock();
        if (!client) {
            completionHandler(R::failure(QuilloError::unknown("Quillo deallocated when request returned")));
            return;
        }
        client->deleteDataset(context, Subprofile::kNamespace, completionHandler);
    };
    deleteHistory(context, QuilloSlug::watchlist, [stepDone](R result) { stepDone(true, result); });
    deleteWatchlist(context, [stepDone](R result) { stepDone(false, result); });
}

} // namespace restkit
