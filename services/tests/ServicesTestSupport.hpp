#pragma once
// Shared by the services suites that read the local services through the app's REST kit: a
// catalogue context on the services' base URL, and a load that waits for its one answer.
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/Resource.hpp"

namespace servicestest {

class Catalogue : public restkit::Context {
public:
    explicit Catalogue(platform::Url base) : base_(std::move(base)) {}
    restkit::URL baseURL() const override { return base_; }

private:
    platform::Url base_;
};

template <typename T> using Loaded = platform::Result<T, restkit::LoaderError>;

// A missing resource or no answer within 20 s fails the test and gives a failure.
template <typename T> Loaded<T> loadResource(const std::optional<restkit::Resource<T>>& resource) {
    if (!resource) {
        ADD_FAILURE() << "no resource";
        return Loaded<T>::failure(restkit::LoaderError::unknowError());
    }
    auto promise = std::make_shared<std::promise<Loaded<T>>>();
    auto future = promise->get_future();
    resource->load([promise](Loaded<T> result) { promise->set_value(std::move(result)); });
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "no answer";
        return Loaded<T>::failure(restkit::LoaderError::unknowError());
    }
    return future.get();
}

} // namespace servicestest
