#pragma once
// Shared pieces of the kit's tests: contexts over a loopback server, and a bounded wait
// for answers that arrive on the session's delivery queue.
#include "testing/Collector.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Url.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "testing/MainQueuePump.hpp"

namespace restkittest {

inline platform::Url url(const std::string& text) {
    auto u = platform::Url::parse(text);
    EXPECT_TRUE(u) << text;
    return u ? *u : *platform::Url::parse("http://invalid.test");
}

// A context with plain members a test can set.
class TestContext : public restkit::Context {
public:
    explicit TestContext(std::string base) : base_(url(base)) {}
    restkit::URL baseURL() const override { return base_; }
    restkit::HTTPHeaders HTTPHeaderFields() const override { return headers; }
    platform::TimeInterval requestTimeout() const override {
        return timeout.value_or(Context::requestTimeout());
    }
    restkit::ErrorLogger logError() const override { return logger; }

    restkit::HTTPHeaders headers;
    std::optional<platform::TimeInterval> timeout;
    restkit::ErrorLogger logger;

private:
    restkit::URL base_;
};

using ::testing::Collector;

// What one subscription to a publisher gave: its values, then its end.
template <typename O> struct PublisherOutcome {
    std::vector<O> values;
    std::optional<platform::Error> failure;
    bool finished = false;
};

// Subscribes and waits (bounded) for the end of the stream, on whatever thread it arrives.
template <typename O, typename F>
PublisherOutcome<O> runToEnd(const platform::reactive::AnyPublisher<O, F>& publisher) {
    auto outcome = std::make_shared<PublisherOutcome<O>>();
    auto mutex = std::make_shared<std::mutex>();
    auto ended = std::make_shared<Collector<int>>();
    auto cancellable = publisher.sink(
        [outcome, mutex, ended](const platform::reactive::Completion<F>& completion) {
            {
                std::lock_guard lock(*mutex);
                if constexpr (!std::is_same_v<F, platform::reactive::Never>) {
                    if (completion.isFailure())
                        outcome->failure = completion.error();
                    else
                        outcome->finished = true;
                } else {
                    outcome->finished = true;
                }
            }
            ended->add(1);
        },
        [outcome, mutex](const O& value) {
            std::lock_guard lock(*mutex);
            outcome->values.push_back(value);
        });
    EXPECT_TRUE(ended->waitFor(1)) << "the stream did not end";
    std::lock_guard lock(*mutex);
    return *outcome;
}

// A case whose requests all end: the network activity count is back where it started.
class NetworkActivityTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        runUntilIdle();
        baseline_ = restkit::NetworkActivityCounter::currentCount();
    }
    void TearDown() override {
        expectActivityEnded();
        MainQueueTest::TearDown();
    }
    // Every request ends by lowering the count again.
    void expectActivityEnded() {
        EXPECT_TRUE(runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_; }));
    }

    long baseline_ = 0;
};

} // namespace restkittest
