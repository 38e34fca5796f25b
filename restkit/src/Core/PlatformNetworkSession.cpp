#include "restkit/src/Core/PlatformNetworkSession.hpp"

namespace restkit {

using platform::reactive::AnyPublisher;
using platform::reactive::Emitter;

void PlatformNetworkSession::loadData(const platform::net::URLRequest& request,
                                      CompletionHandler completionHandler) {
    session_->dataTask(request, std::move(completionHandler))->resume();
}

AnyPublisher<DataAndResponse, platform::Error>
PlatformNetworkSession::loadDataPublisher(const platform::net::URLRequest& request) {
    auto session = session_;
    return AnyPublisher<DataAndResponse, platform::Error>::create(
        [session, request](Emitter<DataAndResponse, platform::Error> emitter) -> std::function<void()> {
            return session->startDataTask(
                request, [emitter](platform::Result<platform::net::DataTaskOutput, platform::Error> result) {
                    if (result.isFailure()) {
                        emitter.fail(result.error());
                        return;
                    }
                    emitter.send(DataAndResponse(result.value().data, result.value().response));
                    emitter.finish();
                });
        });
}

} // namespace restkit
