#include "testing/ProcessEnd.hpp"

#include <cstdio>

#include <gtest/gtest.h>

#include "platform/net/URLSession.hpp"

namespace testing {

namespace {

// Nothing is waited for: the tests are over, so what is still in flight is cancelled at once.
constexpr double kGrace = 0;
constexpr double kBound = 10;

class DrainAtEnd final : public Environment {
public:
    void TearDown() override {
        if (!platform::net::URLSession::drainEverywhere(kGrace, kBound))
            std::fprintf(stderr, "testing: requests or queued work were still running at the end of the suites\n");
    }
};

} // namespace

bool drainAtProcessEnd() {
    // The runner owns the environment.
    static const bool registered = (AddGlobalTestEnvironment(new DrainAtEnd), true);
    return registered;
}

} // namespace testing
