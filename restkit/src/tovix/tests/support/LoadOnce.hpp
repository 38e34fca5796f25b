#pragma once
// One load of a resource in a suite: the case waits for its one answer (delivered on the
// session's thread) and reads what it ended with.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"

namespace restkittest {

// What one load ended with: a value or the loader's error (neither when no answer came).
template <typename T> struct LoadOutcome {
    std::optional<T> value;
    std::optional<restkit::LoaderError> error;
    explicit operator bool() const { return value.has_value(); }
};

template <typename T> LoadOutcome<T> loadOnce(const std::optional<restkit::Resource<T>>& resource) {
    EXPECT_TRUE(resource);
    if (!resource)
        return {};
    // Shared with the completion, which may outlive a wait that gave up.
    auto outcomes = std::make_shared<Collector<std::shared_ptr<const LoadOutcome<T>>>>();
    resource->load([outcomes](const platform::Result<T, restkit::LoaderError>& r) {
        auto o = std::make_shared<LoadOutcome<T>>();
        if (r.isSuccess())
            o->value.emplace(r.value());
        else
            o->error.emplace(r.error());
        outcomes->add(std::move(o));
    });
    EXPECT_TRUE(outcomes->waitFor(1));
    if (outcomes->count() == 0)
        return {};
    return *outcomes->first();
}

} // namespace restkittest
