#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/net/CurlLibrary.hpp"
#include "platform/net/tests/NetTestSupport.hpp"

namespace curl_library_tests {
namespace {

using platform::net::CurlLibrary;

struct Opening {
    const char* name;
    std::string library;
    // The error expected, empty for a usable library.
    std::string error;
};

class CurlLibraryOpening : public ::testing::TestWithParam<Opening> {};

TEST_P(CurlLibraryOpening, GivesTheTableOrSaysWhy) {
    const auto& row = GetParam();
    const auto library = CurlLibrary::open(row.library);
    // glibc would keep it in this thread's state until the thread ends: a thread still ending as
    // the process exits is a leak to LeakSanitizer.
    EXPECT_EQ(::dlerror(), nullptr) << "the loader's message is taken, not left with the thread";
    EXPECT_EQ(library.usable(), row.error.empty());
    if (row.error.empty()) {
        EXPECT_EQ(library.error(), "");
        EXPECT_NE(library.functions().multi_poll, nullptr);
    } else {
        EXPECT_EQ(library.error().substr(0, row.error.size()), row.error);
        EXPECT_EQ(library.functions().global_init, nullptr);
    }
}

const Opening kOpenings[] = {
    {"libcurl", CurlLibrary::kName, ""},
    {"absent", "libvelk-absent-curl.so.4", "libvelk-absent-curl.so.4 cannot be loaded: "},
    {"not_curl", "libc.so.6", "libc.so.6 has no curl_global_init"},
};
INSTANTIATE_TEST_SUITE_P(Names, CurlLibraryOpening, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

// In a process of its own: the process's libcurl is opened once.
TEST(CurlLibraryAbsent, EveryTaskFailsAndTheReasonIsSaid) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CurlLibrary::openInstead("libvelk-absent-curl.so.4");
            testing::LoopbackServer server;
            auto session = nettest::freshSession(false);
            const auto first = nettest::fetch(session, nettest::requestFor(server.url("/a")));
            const auto second = nettest::fetch(session, nettest::requestFor(server.url("/b")));
            session->finishTasksAndInvalidate();
            const bool failed = first.errorCode() == platform::net::URLError::cannotLoadFromNetwork &&
                                second.errorCode() == platform::net::URLError::cannotLoadFromNetwork &&
                                !first.response && server.requests().empty();
            std::exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "\\[net\\] libvelk-absent-curl\\.so\\.4 cannot be loaded: .*; every request fails");
}

// In a process of its own. A program refused at its start returns at once: the opening it started
// is over before it returns, or the library's exit handlers race the opening thread.
TEST(CurlLibraryInBackground, IsOverOnceItsThreadIsLetGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (CurlLibrary::opened())
                std::exit(2);
            {
                const auto opening = CurlLibrary::openInBackground();
                if (!opening.joinable())
                    std::exit(3);
            }
            if (!CurlLibrary::opened())
                std::exit(4);
            // Opened once: a later call starts nothing.
            std::exit(CurlLibrary::openInBackground().joinable() ? 5 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace curl_library_tests
