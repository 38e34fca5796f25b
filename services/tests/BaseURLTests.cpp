// The services' own address filled into what they serve ("${SERVICES}" becomes the base URL)
// and taken out of what the app hands them (the base URL becomes "${SERVICES}"): the same text as
// replacing each occurrence in place, and a time that grows with the answer, not with its square.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "services/src/Responses.hpp"
#include "services/src/Services.hpp"
#include "services/tests/TimingLog.hpp"
#include "testing/GeneratedIndex.hpp"
#include "testing/TempFolder.hpp"

namespace base_url_tests {
namespace {

const std::string kMarker = "${SERVICES}";

// How the services filled in their address before: each occurrence replaced in place, the
// search going on after what was put in.
std::string inPlace(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string filledBefore(const std::string& text, const std::string& base) {
    return inPlace(text, kMarker, base);
}

std::string markedBefore(const std::string& text, const std::string& base) {
    return base.empty() ? text : inPlace(text, base, kMarker);
}

struct FillRow {
    const char* name;
    std::string text;
    std::string base;
};

void PrintTo(const FillRow& row, std::ostream* out) {
    *out << row.name;
}

class BaseURLFilling : public ::testing::TestWithParam<FillRow> {};

TEST_P(BaseURLFilling, GivesWhatReplacingInPlaceGave) {
    const auto& row = GetParam();
    EXPECT_EQ(services::withBaseURL(row.text, row.base), filledBefore(row.text, row.base));
    EXPECT_EQ(services::withBaseURLMarked(row.text, row.base), markedBefore(row.text, row.base));
}

const std::string kBase = "http://127.0.0.1:8080";

INSTANTIATE_TEST_SUITE_P(
    Rows, BaseURLFilling,
    ::testing::Values(
        FillRow{"Empty", "", kBase},
        FillRow{"NoMarker", R"({"title":"Big Night"})", kBase},
        FillRow{"OnlyTheMarker", kMarker, kBase},
        FillRow{"MarkerAtBothEnds", kMarker + "/images/a" + kMarker, kBase},
        FillRow{"MarkersSideBySide", kMarker + kMarker + kMarker, kBase},
        FillRow{"AMarkerCutShort", "${SERVICES/images ${SERVICE} $" + kMarker + "}", kBase},
        FillRow{"AnAddressAndAMarker", kBase + "/images/a " + kMarker + "/images/b " + kBase, kBase},
        FillRow{"AnEmptyBase", kMarker + "/images/a " + kMarker, ""},
        FillRow{"ABaseHoldingTheMarker", kMarker + "/x " + kMarker, "a" + kMarker + "b"},
        FillRow{"ABaseThatIsTheMarker", kMarker + " " + kMarker, kMarker},
        FillRow{"ABaseInsideTheMarker", kMarker + "SERVICES" + kMarker, "SERVICES"},
        FillRow{"OverlappingBases", "aaaaa" + kMarker + "aaa", "aa"},
        FillRow{"OverlappingAtTheEnd", "xabab" + kMarker + "ababa", "aba"},
        FillRow{"AOneCharacterBase", "$" + kMarker + "$$", "$"},
        FillRow{"ABaseLongerThanTheText", "http", kBase},
        FillRow{"NulBytes", std::string("a\0b", 3) + kMarker + std::string("\0", 1), std::string("\0b", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts of the marker's pieces, the base's and others, where occurrences touch, overlap and are
// cut short far more often than in any catalogue file.
TEST(BaseURLFillingOfMixedPieces, GivesWhatReplacingInPlaceGave) {
    const std::vector<std::string> bases = {"", "$", "aa", "aba", "S}", "${", kMarker, "x" + kMarker, kBase};
    const std::vector<std::string> pieces = {kMarker, "${SERVI", "CES}", "$", "{", "}", "a", "b", "S", kBase, "aa"};
    std::mt19937 random(20261229);
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % pieces.size()];
        const auto& base = bases[random() % bases.size()];
        ASSERT_EQ(services::withBaseURL(text, base), filledBefore(text, base)) << "[" << text << "] [" << base << "]";
        ASSERT_EQ(services::withBaseURLMarked(text, base), markedBefore(text, base))
            << "[" << text << "] [" << base << "]";
    }
}

// A catalogue answer of ten times the addresses (and ten times the bytes) takes about ten times
// the services' own time, not a hundred. Each size is asked for in turns and its best time
// kept, so that a busy machine's preemptions do not count; the bound leaves three times the
// expected growth.
TEST(CatalogueAnswerTime, GrowsWithTheAddressesNotTheirSquare) {
    ::testing::TempFolder root("services-answer-time");
    constexpr int kSmall = 500, kLarge = 5000;
    const auto v2 = root.path() / "data" / "catalogue" / "v2";
    std::filesystem::create_directories(v2);
    std::ofstream(v2 / "index-small.json") << testing::generatedIndex(kSmall, kMarker);
    std::ofstream(v2 / "index-large.json") << testing::generatedIndex(kLarge, kMarker);
    services::Options options;
    options.dataDir = root.path() / "data";
    options.stateDir = root.path() / "state";
    servicestest::TimingLog log;
    options.timing = log.hook();
    services::Services running(options);
    ASSERT_TRUE(running.start());
    httplib::Client client("127.0.0.1", running.port());
    // The handling time of one answer, which must fill in every address.
    const auto timeOf = [&](const char* name, int programmes) {
        const auto before = log.size();
        auto res = client.Get(std::string("/catalogue/v2/") + name);
        EXPECT_TRUE(res && res->status == 200) << name;
        if (!res)
            return std::chrono::nanoseconds::max();
        EXPECT_EQ(res->body, testing::generatedIndex(programmes, running.baseURL())) << name;
        const auto timings = log.waitFor(before + 1, std::chrono::seconds(30));
        return timings.size() > before ? timings.back().handling : std::chrono::nanoseconds::max();
    };
    auto small = std::chrono::nanoseconds::max(), large = small;
    for (int round = 0; round < 5; ++round) {
        small = std::min(small, timeOf("index-small", kSmall));
        large = std::min(large, timeOf("index-large", kLarge));
    }
    running.stop();
    ASSERT_GT(small.count(), 0);
    const double growth = static_cast<double>(large.count()) / static_cast<double>(small.count());
    EXPECT_LT(growth, 30.0) << "at " << kSmall << " programmes " << small.count() / 1e6 << " ms, at " << kLarge
                            << " " << large.count() / 1e6 << " ms";
}

} // namespace
} // namespace base_url_tests
