#pragma once
// Runs the loads of one resource: one completion load at a time, sent through the
// transport, decoded on the transport's thread, every failure a LoaderError.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/JSONDecoder.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/RestKitSettings.hpp"
#include "restkit/src/Core/Serviceable.hpp"

namespace restkit {

template <typename T> class Loader : public std::enable_shared_from_this<Loader<T>> {
public:
    using LoaderError = restkit::LoaderError;
    using DecodeFunction = std::function<platform::Result<T, platform::Error>(const platform::Data&)>;
    using Completion = std::function<void(platform::Result<T, LoaderError>)>;
    using URLResponsePtr = restkit::URLResponsePtr;

    // Only through create(): the queue's work holds the loader weakly.
    explicit Loader(std::shared_ptr<Serviceable> service)
        : dispatchque_(platform::dispatch::DispatchQueue::create(RestKitSettings::loaderQueueLabel())),
          service_(std::move(service)) {}
    static std::shared_ptr<Loader> create(std::shared_ptr<Serviceable> service) {
        return std::make_shared<Loader>(std::move(service));
    }
    // On a serial queue of the caller's, so that work can be ordered against the loader's
    // start of a load (a test holding the queue, say). A null queue makes the loader's own.
    static std::shared_ptr<Loader> create(std::shared_ptr<Serviceable> service,
                                          std::shared_ptr<platform::dispatch::DispatchQueue> queue) {
        auto loader = std::make_shared<Loader>(std::move(service));
        if (queue)
            loader->dispatchque_ = std::move(queue);
        return loader;
    }

    const std::shared_ptr<Serviceable>& service() const { return service_; }

    bool isBusy() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(state_);
    }

    // A load whose work has not started is dropped (nothing sent, nothing called back) and
    // the loader is idle again; a request already handed to the transport runs to its end.
    void cancel() {
        std::shared_ptr<platform::dispatch::DispatchWorkItem> item;
        {
            std::lock_guard lock(mutex_);
            if (!state_)
                return;
            item = state_->workItem;
            // Not started: the start finds another ticket (or none) and sends nothing.
            if (!state_->ticket->started)
                state_.reset();
        }
        item->cancel(); // outside the lock
    }

    // Dropped without a callback while another load runs. Otherwise the completion is called
    // exactly once (while the loader lives), on the transport's thread, after the loader is idle.
    void load(DecodeFunction decode, Completion completion) {
        std::shared_ptr<platform::dispatch::DispatchWorkItem> item;
        {
            std::lock_guard lock(mutex_);
            if (state_)
                return;
            auto ticket = std::make_shared<Ticket>();
            std::weak_ptr<Loader> weak = this->weak_from_this();
            item = platform::dispatch::DispatchWorkItem::create(
                [weak, ticket, decode = std::move(decode), completion = std::move(completion)] {
                    start(weak, ticket, decode, completion);
                });
            state_.emplace(Loading{item, ticket});
        }
        dispatchque_->async(item);
    }

    // Publishers: each holds the transport and the decoder, not the loader, and leaves the
    // loader's state alone. Failures are the transport's or the decoder's, unwrapped.
    platform::reactive::AnyPublisher<T, platform::Error> load(const JSONDecoderPtr& decoder) const {
        return service_->fetch().tryMap(
            [decoder](const platform::Data& data) { return decoder->template decode<T>(data); });
    }
    // Never fails: any failure, and a JSON null body, give one absent value.
    platform::reactive::AnyPublisher<std::optional<T>, platform::reactive::Never>
    loadOptional(const JSONDecoderPtr& decoder) const {
        return service_->fetch()
            .tryMap([decoder](const platform::Data& data) {
                return decoder->template decode<std::optional<T>>(data);
            })
            .replaceError(std::optional<T>{});
    }
    platform::reactive::AnyPublisher<std::pair<T, URLResponsePtr>, platform::Error>
    loadWithURLResponse(const JSONDecoderPtr& decoder) const {
        return service_->fetchWithURLResponse().tryMap([decoder](const DataAndResponse& pair) {
            return decoder->template decode<T>(pair.first).map([&pair](const T& value) {
                return std::pair<T, URLResponsePtr>(value, pair.second);
            });
        });
    }

private:
    struct Ticket {
        bool started = false; // guarded by the loader's mutex
    };
    struct Loading {
        std::shared_ptr<platform::dispatch::DispatchWorkItem> workItem;
        std::shared_ptr<Ticket> ticket;
    };

    // On the loader's queue.
    static void start(const std::weak_ptr<Loader>& weak, const std::shared_ptr<Ticket>& ticket,
                      const DecodeFunction& decode, const Completion& completion) {
        std::shared_ptr<Serviceable> service;
        {
            auto self = weak.lock();
            if (!self)
                return;
            std::lock_guard lock(self->mutex_);
            // A load cancelled before this point is no longer the loader's.
            if (!self->state_ || self->state_->ticket != ticket)
                return;
            ticket->started = true;
            service = self->service_;
        }
        service->fetch([weak, ticket, decode,
                        completion](platform::Result<platform::Data, platform::Error> result) {
            if (result.isFailure()) {
                if (auto self = weak.lock())
                    self->finish(ticket);
                completion(
                    platform::Result<T, LoaderError>::failure(LoaderError::serverError(result.error())));
                return;
            }
            auto decoded = decode(result.value());
            {
                auto self = weak.lock();
                if (!self)
                    return;
                self->finish(ticket);
            }
            if (decoded.isSuccess())
                completion(platform::Result<T, LoaderError>::success(std::move(decoded).value()));
            else
                completion(
                    platform::Result<T, LoaderError>::failure(LoaderError::failedToDecode(decoded.error())));
        });
    }

    void finish(const std::shared_ptr<Ticket>& ticket) {
        std::shared_ptr<platform::dispatch::DispatchWorkItem> dropped; // released after the lock
        std::lock_guard lock(mutex_);
        if (state_ && state_->ticket == ticket) {
            dropped = std::move(state_->workItem);
            state_.reset();
        }
    }

    std::shared_ptr<platform::dispatch::DispatchQueue> dispatchque_;
    mutable std::mutex mutex_;
    std::optional<Loading> state_; // present while loading
    std::shared_ptr<Serviceable> service_;
};

} // namespace restkit
