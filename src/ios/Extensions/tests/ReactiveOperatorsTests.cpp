/*
 * Checks two stream operators, unwrap and withUnretained, by sending values into a subject and
 * reading back a text log of what came out. Each test subscribes through watch, sends its values
 * in order and then compares the whole log, so a lost, extra or reordered event fails the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/reactive/Publisher.hpp"
#include "platform/reactive/Subjects.hpp"

using platform::Error;
using platform::GenericError;
using platform::reactive::Completion;
using platform::reactive::PassthroughSubject;

namespace {

// What a subscriber saw, as text: values, then "finished" or "failure:<domain>".
template <typename P, typename Show>
std::pair<std::shared_ptr<std::vector<std::string>>, platform::reactive::AnyCancellable>
watch(const P& publisher, Show show) {
    // Shared, because both callbacks write to the log after this function has returned.
    auto log = std::make_shared<std::vector<std::string>>();
    auto c = publisher.sink(
        [log](const auto& completion) {
            log->push_back(completion.isFinished() ? "finished"
                                                   : "failure:" + Error(completion.error()).domain());
        },
        [log, show](const auto& value) { log->push_back(show(value)); });
    // The subscription goes back with the log, so the caller decides how long it lives.
    return {log, std::move(c)};
}

TEST(UnwrapOperator, FailsOnTheFirstAbsentValueAndDropsTheRest) {
    PassthroughSubject<std::optional<int>, Error> subject;
    // Counts calls of the error factory: 0 after a present value, 1 after the absent one, and
    // still 1 after the later 3.
    int made = 0;
    auto [log, c] = watch(subject.unwrap([&] {
        ++made;
        return GenericError("Absent", 1);
    }),
                          [](int v) { return std::to_string(v); });
    subject.send(1);
    EXPECT_EQ(made, 0);
    subject.send(std::nullopt);
    // Sent after the stream has failed, so it must leave no trace in the log.
    subject.send(3);
    EXPECT_EQ(*log, (std::vector<std::string>{"1", "failure:Absent"}));
    EXPECT_EQ(made, 1);
}

TEST(UnwrapOperator, UpstreamFailurePassesThrough) {
    PassthroughSubject<std::optional<int>, Error> subject;
    auto [log, c] = watch(subject.unwrap([] { return GenericError("Absent", 1); }),
                          [](int v) { return std::to_string(v); });
    subject.send(5);
    subject.send(Completion<Error>::failure(Error::make("Upstream", 2)));
    EXPECT_EQ(*log, (std::vector<std::string>{"5", "failure:Upstream"}));
}

TEST(WithUnretainedOperator, PairsWhileTheObjectLivesFailuresPassThrough) {
    struct Screen {
        std::string name = "screen";
    };
    auto screen = std::make_shared<Screen>();
    PassthroughSubject<int, Error> subject;
    auto [log, c] =
        watch(subject.withUnretained(screen), [](const std::tuple<std::shared_ptr<Screen>, int>& t) {
            return std::get<0>(t)->name + "/" + std::to_string(std::get<1>(t));
        });
    // A count of 1 after subscribing shows that the operator holds no strong reference; otherwise
    // the reset below would not destroy the screen.
    EXPECT_EQ(screen.use_count(), 1);
    subject.send(1);
    subject.send(2);
    screen.reset();
    // With the screen gone this value yields no pair, yet the stream stays open, as the failure
    // sent next still arrives.
    subject.send(3);
    subject.send(Completion<Error>::failure(Error::make("Upstream", 2)));
    EXPECT_EQ(*log, (std::vector<std::string>{"screen/1", "screen/2", "failure:Upstream"}));
}

} // namespace
