#pragma once
// One endpoint bound to its prepared request, its transport and a JSON decoder, loaded
// into a model T by completion or by publisher. Copies share one loader, and with it the
// busy state. The request is built once, when the resource is made.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Url.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/HrefURI.hpp"
#include "restkit/src/Core/JSONDecoder.hpp"
#include "restkit/src/Core/Loader.hpp"
#include "restkit/src/Core/NetworkServiceble.hpp"
#include "restkit/src/Core/NetworkURLSession.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

template <typename T> class Resource {
public:
    using Completion = typename Loader<T>::Completion;

    // Absent when the context builds no request, or when the endpoint's body cannot be written.
    static std::optional<Resource> create(const ResourceURI& uri, const Context& context,
                                          JSONDecoderPtr decoder = JSONDecoder::create()) {
        auto request = buildRequest(uri, context);
        if (!request)
            return std::nullopt;
        return withService(context.service(*request), std::move(decoder));
    }

    static Resource withService(std::shared_ptr<Serviceable> service,
                                JSONDecoderPtr decoder = JSONDecoder::create()) {
        return Resource(Loader<T>::create(std::move(service)), std::move(decoder));
    }

    // Around a loader made by the caller (Loader<T>::create with a queue of its own, say).
    static Resource withLoader(std::shared_ptr<Loader<T>> loader,
                               JSONDecoderPtr decoder = JSONDecoder::create()) {
        return Resource(std::move(loader), std::move(decoder));
    }

    // On the shared session, with no logger.
    static Resource withURLRequest(const URLRequest& request,
                                   JSONDecoderPtr decoder = JSONDecoder::create()) {
        return withService(
            NetworkServiceble::create(request, NetworkURLSession::sharedInstance().urlSesion, {}),
            std::move(decoder));
    }

    // A plain GET with the protocol's caching rules and a 60-second time-out.
    static Resource withURL(const platform::Url& url, JSONDecoderPtr decoder = JSONDecoder::create()) {
        return withService(NetworkServiceble::create(url, NetworkURLSession::sharedInstance().urlSesion, {}),
                           std::move(decoder));
    }

    static std::optional<Resource> withHrefURI(const HrefURI& href, const Context& context,
                                               JSONDecoderPtr decoder = JSONDecoder::create()) {
        return create(href, context, std::move(decoder));
    }

    // Builds the request as create() does (none means no resource) and binds the given
    // transport unchanged: a transport carries its own request.
    static std::optional<Resource> withContextAndService(const ResourceURI& uri, const Context& context,
                                                         std::shared_ptr<Serviceable> service,
                                                         JSONDecoderPtr decoder = JSONDecoder::create()) {
        if (!buildRequest(uri, context))
            return std::nullopt;
        return withService(std::move(service), std::move(decoder));
    }

    // The resource is kept until the load has ended, so letting go of it right after
    // this call still gets the completion.
    void load(Completion completion) const {
        Resource self = *this;
        loader_->load([self](const platform::Data& data) { return self.decoder_->template decode<T>(data); },
                      std::move(completion));
    }

    platform::reactive::AnyPublisher<T, platform::Error> resourceLoader() const {
        return loader_->load(decoder_);
    }
    platform::reactive::AnyPublisher<std::optional<T>, platform::reactive::Never>
    optionalResourceLoader() const {
        return loader_->loadOptional(decoder_);
    }
    platform::reactive::AnyPublisher<std::pair<T, URLResponsePtr>, platform::Error>
    resourceWithURLResponseLoader() const {
        return loader_->loadWithURLResponse(decoder_);
    }

    bool isBusy() const { return loader_->isBusy(); }
    void cancel() const { loader_->cancel(); }

    const std::shared_ptr<Loader<T>>& loader() const { return loader_; }
    const JSONDecoderPtr& decoder() const { return decoder_; }

private:
    Resource(std::shared_ptr<Loader<T>> loader, JSONDecoderPtr decoder)
        : loader_(std::move(loader)), decoder_(decoder ? std::move(decoder) : JSONDecoder::create()) {}

    static std::optional<URLRequest> buildRequest(const ResourceURI& uri, const Context& context) {
        if (uri.postDataUnwritable())
            return std::nullopt;
        return context.generateURLRequest(uri.path(), uri.queryItems(), context.HTTPHeaderFields(),
                                          uri.httpMethod(), context.requestTimeout(), uri.postData());
    }

    std::shared_ptr<Loader<T>> loader_;
    JSONDecoderPtr decoder_;
};

} // namespace restkit
