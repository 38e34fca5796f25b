// The playback-token signer on the wire: the exact request for a fixed clock, accepted by the
// local services, and every failure of the token service reaching the failure callback once.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLError.hpp"
#include "platform/ui/Environment.hpp"
#include "services/src/Services.hpp"
#include "src/shared/Crypto/TovixAuth.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace {

using namespace tovix;
using testing::ScriptedResponse;

// The expected signatures in the wire cases depend on this key and on the house number below, so
// changing either means computing both signatures again. LocalTokenService hands the same key to
// the service, which is why its requests are accepted.
const std::string kKey = "VelkLocalPlaybackSigningKey";
const std::string kHouseNumber = "ZW1001A001S00";

// Every callback of one request, with the thread it ran on.
class Answers {
public:
    // The callback holds its own reference to the state, not to this object, so an answer that
    // arrives after the test's Answers has gone still writes to live memory.
    TovixAuth::Success success() {
        return [state = state_](std::string token) { state->add(std::move(token), std::nullopt); };
    }
    TovixAuth::Failure failure() {
        return [state = state_](platform::Error error) { state->add(std::nullopt, std::move(error)); };
    }
    // Waits (real time, bounded) for the first callback.
    bool wait() {
        // The predicate is checked under the mutex before sleeping, so a callback that ran before
        // this call is not missed. False means that none came in time.
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state_->calls > 0; });
    }
    int calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    std::optional<std::string> token() const {
        std::lock_guard lock(state_->mutex);
        return state_->token;
    }
    std::optional<platform::Error> error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    bool onMainThread() const {
        std::lock_guard lock(state_->mutex);
        return state_->onMain;
    }

private:
    struct State {
        // Each call overwrites both values, so token and error describe the latest callback while
        // calls counts them all. One of the two is set and the other cleared, and the thread check
        // runs here because this is still the callback's own thread.
        void add(std::optional<std::string> t, std::optional<platform::Error> e) {
            std::lock_guard lock(mutex);
            ++calls;
            token = std::move(t);
            error = std::move(e);
            onMain = platform::dispatch::isMainThread();
            changed.notify_all();
        }
        mutable std::mutex mutex;
        std::condition_variable changed;
        int calls = 0;
        std::optional<std::string> token;
        std::optional<platform::Error> error;
        bool onMain = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class TovixAuthTest : public testing::MainQueueTest {
protected:
    // Delayed replies are released before the base class tears down and before the server member
    // is destroyed, so a test that leaves early with a 60 s reply pending goes through the same
    // release.
    void TearDown() override {
        server.releaseDelayed();
        MainQueueTest::TearDown();
    }
    testing::LoopbackServer server;
};

// ---- the request

struct WireCase {
    const char* name;
    // Seconds added to the clock's time before signing: 1767225600 with 12.5 gives
    // ts=1767225612.500000.
    double offset;
    platform::ui::EnvironmentPreset device;
    // Path and query compared as one string, so the order ts, hn, d, sig counts as well as the
    // values.
    const char* target;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class TokenRequestWire : public TovixAuthTest, public ::testing::WithParamInterface<WireCase> {};

// The signatures were computed apart from the code under test (HMAC-SHA256 of the text from
// "/auth/hls/sign?" to the device kind, under the key above).
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenRequestWire,
    ::testing::Values(
        WireCase{"PhoneNoOffset", 0, platform::ui::EnvironmentPreset::phonePortrait,
                 "/auth/hls/sign?ts=1767225600.000000&hn=ZW1001A001S00&d=ios-mobile"
                 "&sig=989d52de6abf881074ed76aaefe71f0c2bca7f7cf23ebc6b3d6d4ef77b4ab64d"},
        WireCase{"TabletAheadTwelveAndAHalf", 12.5, platform::ui::EnvironmentPreset::tablet,
                 "/auth/hls/sign?ts=1767225612.500000&hn=ZW1001A001S00&d=ios-tablet"
                 "&sig=b5920712679f4b5543ac2e30902af4b1a81da7270bcff22c4d9c8a7f40dcc66b"}),
    [](const auto& info) { return std::string(info.param.name); });

// The target must match to the last character, which also shows that neither the key nor any
// further parameter is sent.
TEST_P(TokenRequestWire, SendsTheSignedTextAndItsSignatureOnly) {
    const auto& c = GetParam();
    // Kept in a named variable so that the device lasts until the end of the test; it decides the
    // d value, which is part of the signed text.
    auto environment = platform::ui::tests::scopedEnvironment(c.device);
    server.route("GET", "/auth/hls/sign", ScriptedResponse::text(200, "the-token"));
    Answers answers;
    TovixAuth::singleton()->authTokenForHouseNumber(kHouseNumber, kKey, server.baseURL(), c.offset,
                                                    answers.success(), answers.failure());
    ASSERT_TRUE(answers.wait());
    // Fatal on purpose: front() below needs at least one request.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(answers.token(), "the-token");
    EXPECT_FALSE(answers.onMainThread()) << "the session's own queue answers";
}

// An unspecified idiom gets the phone's kind instead of an empty one.
TEST(TokenRequestParts, DeviceKindOfEachIdiom) {
    using platform::ui::UserInterfaceIdiom;
    EXPECT_EQ(TovixAuth::deviceString(UserInterfaceIdiom::tv), "ios-tv");
    EXPECT_EQ(TovixAuth::deviceString(UserInterfaceIdiom::pad), "ios-tablet");
    EXPECT_EQ(TovixAuth::deviceString(UserInterfaceIdiom::phone), "ios-mobile");
    EXPECT_EQ(TovixAuth::deviceString(UserInterfaceIdiom::unspecified), "ios-mobile");
}

// Default stream formatting would turn the last value into 1e-06 and shorten the first to a power
// of ten. The middle case shows a negative offset: 1767225600.25 - 0.5 = 1767225599.75, padded to
// six digits.
TEST(TokenRequestParts, TimeStampKeepsSixDigitsAndNoExponent) {
    EXPECT_EQ(TovixAuth::timeStamp(platform::Date(1767225600.0), 0), "1767225600.000000");
    EXPECT_EQ(TovixAuth::timeStamp(platform::Date(1767225600.25), -0.5), "1767225599.750000");
    EXPECT_EQ(TovixAuth::timeStamp(platform::Date(0), 0.000001), "0.000001");
}

// ---- the local token service

class LocalTokenService : public TovixAuthTest {
protected:
    // The state directory carries the process id and the test name, so test processes running side
    // by side do not share files. A failed start is fatal here, and GoogleTest then skips the test
    // body but still runs TearDown.
    void SetUp() override {
        TovixAuthTest::SetUp();
        services::Options options;
        options.stateDir = std::filesystem::temp_directory_path() /
                           ("velk-auth-" + std::to_string(::getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        options.signingKey = kKey;
        state = options.stateDir;
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
    }
    // The services are destroyed before their directory is removed, so they are not left running
    // on deleted files. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        local.reset();
        std::error_code ec;
        std::filesystem::remove_all(state, ec);
        TovixAuthTest::TearDown();
    }
    std::filesystem::path state;
    std::unique_ptr<services::Services> local;
};

// Each pass makes a new Answers, so the count of 1 belongs to that request alone. The second pass
// shows that the service accepts a time stamp 12.5 s ahead.
TEST_F(LocalTokenService, AcceptsTheRequestAtEitherOffsetAndTheTokenPlaysThatVideo) {
    for (double offset : {0.0, 12.5}) {
        SCOPED_TRACE(offset);
        Answers answers;
        TovixAuth::singleton()->authTokenForHouseNumber(kHouseNumber, kKey, local->baseURL(), offset,
                                                        answers.success(), answers.failure());
        ASSERT_TRUE(answers.wait());
        // The message is evaluated only when the token is absent, and then add has stored an
        // error, so the dereference holds.
        ASSERT_TRUE(answers.token()) << answers.error()->localizedDescription();
        EXPECT_TRUE(local->playback().accepts(*answers.token(), kHouseNumber));
        EXPECT_EQ(answers.calls(), 1);
    }
}

// The other key has the same length, 27 characters, so the refusal comes from its content and not
// from its size.
TEST_F(LocalTokenService, AnotherKeyIsRefusedAndReportedAsAFailureWithTheStatus) {
    Answers answers;
    testing::internal::CaptureStderr();
    TovixAuth::singleton()->authTokenForHouseNumber(kHouseNumber, "SomeOtherKeyOfTwentySevenAb", local->baseURL(),
                                                    0, answers.success(), answers.failure());
    ASSERT_TRUE(answers.wait());
    auto out = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answers.error());
    EXPECT_EQ(answers.error()->as<TovixAuthError>()->status(), 403);
    // Searched for instead of compared whole, because the services run in this process and share
    // its stderr.
    EXPECT_NE(out.find("failure getting token\n"), std::string::npos) << out;
}

// ---- failures

struct FailureCase {
    const char* name;
    ScriptedResponse response;
    // The full localizedDescription expected, status included.
    std::string description;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TokenFailure : public TovixAuthTest, public ::testing::WithParamInterface<FailureCase> {};

// The 500 case has a body shaped like a token, so a body must not turn an error status into
// success. The last case passes the length 5 explicitly: three letters and the bytes ff and fe,
// which never occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenFailure,
    ::testing::Values(
        FailureCase{"Forbidden", ScriptedResponse::text(403, "denied"), "The token service answered with status 403"},
        FailureCase{"ServerErrorWithABody", ScriptedResponse::text(500, "st=1~exp=2~acl=/*~hmac=00"),
                    "The token service answered with status 500"},
        FailureCase{"EmptyBody", ScriptedResponse::text(200, ""),
                    "The token service answered with an empty token (status 200)"},
        FailureCase{"NotUtf8", ScriptedResponse::text(200, std::string("tok\xff\xfe", 5)),
                    "The token service answered with a token that is not UTF-8 text (status 200)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The capture ends right after the first callback, so the console line has to be written before
// the callback is made. The whole output is compared, so a second line would fail too.
TEST_P(TokenFailure, ReachesTheFailureCallbackOnceAfterTheConsoleLine) {
    server.route("GET", "/auth/hls/sign", GetParam().response);
    Answers answers;
    testing::internal::CaptureStderr();
    TovixAuth::singleton()->authTokenForHouseNumber(kHouseNumber, kKey, server.baseURL(), 0, answers.success(),
                                                    answers.failure());
    ASSERT_TRUE(answers.wait());
    auto out = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answers.error());
    EXPECT_FALSE(answers.token());
    EXPECT_EQ(answers.error()->localizedDescription(), GetParam().description);
    EXPECT_EQ(out, "failure getting token\n");
    // Drains the main queue so that a second callback waiting there would be counted before the
    // check.
    testing::MainQueuePump::runUntilIdle();
    EXPECT_EQ(answers.calls(), 1);
}

TEST_F(TovixAuthTest, ThirtySecondsOfSilenceTimeOutOnce) {
    ScriptedResponse slow = ScriptedResponse::text(200, "late");
    // Longer than the 30 s limit, so the timeout comes before the reply.
    slow.delay = 60;
    server.route("GET", "/auth/hls/sign", slow);
    Answers answers;
    TovixAuth::singleton()->authTokenForHouseNumber(kHouseNumber, kKey, server.baseURL(), 0, answers.success(),
                                                    answers.failure());
    // The clock may move only once the request has reached the server; advancing earlier could
    // pass the time before the request's own wait had begun.
    ASSERT_TRUE(server.waitForRequests(1));
    clock_->advance(29.5);
    std::this_thread::yield();
    EXPECT_EQ(answers.calls(), 0) << "still waiting before 30 s";
    // 29.5 + 1 = 30.5 s, just past the limit.
    clock_->advance(1);
    ASSERT_TRUE(answers.wait());
    ASSERT_TRUE(answers.error());
    EXPECT_EQ(answers.error()->code(), platform::net::URLError::timedOut);
    server.releaseDelayed();
    EXPECT_EQ(answers.calls(), 1);
}

// The first two bases yield text without a usable scheme, while the ftp one is well formed, so the
// scheme has to be checked too. All three give the same invalidURL error through the failure
// callback.
TEST_F(TovixAuthTest, AnUnparsableURLFailsWithoutARequest) {
    for (const char* base : {"", "not a url", "ftp://127.0.0.1"}) {
        SCOPED_TRACE(base);
        Answers answers;
        TovixAuth::singleton()->getStringFromUrl(std::string(base) + "/auth/hls/sign?ts=1&hn=x&d=ios-mobile",
                                                 answers.success(), answers.failure());
        ASSERT_TRUE(answers.wait());
        ASSERT_TRUE(answers.error());
        EXPECT_EQ(*answers.error()->as<TovixAuthError>(), TovixAuthError::invalidURL());
        // Even a failure found before any request is answered off the main thread, as a network
        // answer is.
        EXPECT_FALSE(answers.onMainThread());
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

// No URL at all is treated as a programming error and ends the process, unlike the bad text above,
// which is reported. The threadsafe style runs the statement in a freshly started copy of the test
// program, which suits code that may already have threads.
TEST(TovixAuthDeathTest, AMissingURLStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(TovixAuth::singleton()->getStringFromUrl(std::nullopt, {}, {}), "I need a real URL string here");
}

} // namespace
