// The end of a test process: an answer that would arrive while the process-wide objects are
// destroyed is cancelled, and its completion has run, before main returns.
#include "testing/ProcessEnd.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/net/URLSession.hpp"
#include "testing/ChildProcess.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

constexpr const char* kChildUrl = "VELK_PROCESS_END_CHILD_URL";

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Destroyed after the text below (made before it): keeps the process's end going until no
// request is in flight, so an answer the drain left alone comes in meanwhile and its completion
// meets the text gone. After the drain nothing is left to wait for.
struct SlowToGo {
    ~SlowToGo() { platform::net::URLSession::waitUntilNoTaskInFlight(10); }
};

// The child's one case, run only as the child: it leaves a request in flight whose completion
// reads a static, and returns at once.
TEST(ProcessEndChild, LeavesARequestInFlightWhoseCompletionReadsAStatic) {
    const char* url = std::getenv(kChildUrl);
    if (!url)
        GTEST_SKIP() << "run as a child by ProcessEnd";
    static SlowToGo slow;
    static const std::string text(200, 'x'); // on the heap
    auto task = platform::net::URLSession::shared()->dataTask(
        *platform::Url::parse(url), [](auto, auto, auto) {
            std::printf("completion read %zu characters\n", std::string(text).size());
            std::fflush(stdout);
        });
    task->resume();
}

TEST(ProcessEnd, AnAnswerArrivingAsTheProcessEndsNeverMeetsItsStaticsGone) {
    testing::LoopbackServer server;
    auto late = testing::ScriptedResponse::text(200, "late");
    late.delay = 0.5;
    server.route("GET", "/late", late);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("process-end-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv(kChildUrl, server.url("/late").c_str(), 1);
    const auto run = testing::runChild(
        {"/proc/self/exe", "--gtest_filter=ProcessEndChild.*"}, dir / "out", dir / "err");
    ::unsetenv(kChildUrl);
    EXPECT_EQ(run.status, 0) << run.error << contentsOf(dir / "err");
    EXPECT_NE(contentsOf(dir / "out").find("completion read 200 characters"), std::string::npos)
        << "the completion ran before the process ended";
    std::filesystem::remove_all(dir);
}

} // namespace
