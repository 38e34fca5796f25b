// The user-data service under faults: a state that cannot be opened or written, a full disk,
// a process killed in the middle of a write, hostile path segments; and who gets tokens.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Uuid.hpp"
#include "platform/json/Decoder.hpp"
#include "services/src/Services.hpp"
#include "services/tests/FreshServices.hpp"

namespace userdata_fault_tests {
namespace {

namespace fs = std::filesystem;

// Both accounts must be ones the services hold, since bearerFor gets a token for each. The viewer
// owns the data in these tests and the newcomer plays the other user.
const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
const std::string kNewcomer = "f0e1d2c3b4a5968778695a4b3c2d1e0f";

std::string query(const std::string& uid) {
    return "UID=" + uid + "&source=tovix";
}

// Gives an empty map when there was no answer, when the body does not parse, or when it is not an
// object. Callers can then look up keys without checking first, and a missing key shows up as a
// failed expectation.
platform::AnyMap bodyOf(const httplib::Result& res) {
    auto parsed = platform::json::parseAnyValue(res ? res->body : std::string());
    return parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : platform::AnyMap{};
}

// A fresh access token for uid, or none when refused.
std::optional<httplib::Headers> bearerFor(httplib::Client& client, const std::string& uid) {
    auto res = client.Get("/userdata/v2/token?" + query(uid));
    if (!res || res->status != 200)
        return std::nullopt;
    auto body = bodyOf(res);
    auto access = body["auth"].mapPtr();
    if (!access || !access->find("access_token"))
        return std::nullopt;
    return httplib::Headers{{"Authorization", "Bearer " + access->find("access_token")->asString().value()}};
}

// The keys of a saved list with their positions, in the order answered.
std::vector<std::pair<std::string, std::int64_t>> placed(const httplib::Result& res) {
    // A missing key becomes an empty text and a missing position -1. Neither occurs in an expected
    // list, so an incomplete item makes the comparison fail instead of being skipped.
    std::vector<std::pair<std::string, std::int64_t>> out;
    auto body = bodyOf(res);
    if (auto data = body["data"].listPtr())
        for (const auto& item : *data)
            if (auto m = item.mapPtr())
                out.emplace_back((*m)["key"].asString().value_or(""), (*m)["order"].asInt().value_or(-1));
    return out;
}

// Nothing is started in SetUp here: each test first prepares its state folder, damaged, limited or
// left by a child process, and then starts the services itself.
class UserDataFaults : public servicestest::FreshServices {
protected:
    UserDataFaults() : FreshServices("userdata-faults-") {}
    void TearDown() override {
        services_.reset();
        std::error_code ec;
        // A test may have taken the write permission from the folder, and without it the entries
        // inside could not be deleted. The error code overloads keep a folder that is already
        // gone, or is a plain file, from throwing during teardown.
        fs::permissions(state_, fs::perms::owner_all, ec);
        fs::remove_all(state_, ec);
    }
    // The exit code of the fault child run on this state.
    int runChild(const std::string& mode) const {
        // The command goes through the shell, so the state path is quoted. The child works in a
        // process of its own because it may drop privileges or die in the middle of a write, which
        // the test process must not do.
        auto command =
            std::string(VELK_SERVICES_FAULT_CHILD) + " " + mode + " '" + state_.string() + "' >/dev/null";
        int status = std::system(command.c_str());
        // -1 stands for anything but a normal exit; it can't be mistaken for an exit code, as
        // those run from 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    services::Options options() const {
        services::Options o;
        o.stateDir = state_;
        return o;
    }
    void start(services::Options o) { startWith(std::move(o)); }
};

TEST_F(UserDataFaults, TheStateFolderAndDatabaseAreTheOwnersOnly) {
    start(options());
    auto mode = [](const fs::path& p) {
        struct stat st {};
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return void and this
        // lambda returns the mode.
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        // The mask keeps only the nine permission bits; st_mode also holds the file type, which
        // would spoil the comparison with 0700 and 0600.
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(state_), 0700u);
    EXPECT_EQ(mode(state_ / "user-data.sqlite"), 0600u);
}

TEST_F(UserDataFaults, AStateThatCannotBeOpenedStopsTheStart) {
    // A file where the folder should be.
    std::ofstream(state_) << "not a folder";
    // Built directly rather than through the fixture's start, because here the start is expected
    // to fail and its error text is what the test is about.
    services::Services services(options());
    std::string error;
    EXPECT_FALSE(services.start(&error));
    EXPECT_NE(error.find(state_.string()), std::string::npos) << error;
    // Port 0 means that nothing is being listened on after the failed start.
    EXPECT_EQ(services.port(), 0);

    // A database file that is no database: SQLite's own words.
    fs::remove(state_);
    fs::create_directories(state_);
    // The file has 4096 bytes but lacks the header every SQLite database begins with, so SQLite
    // itself rejects it when it is read.
    std::ofstream(state_ / "user-data.sqlite") << std::string(4096, 'x');
    services::Services damaged(options());
    EXPECT_FALSE(damaged.start(&error));
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
}

TEST_F(UserDataFaults, AReadOnlyStateFolderStopsTheStart) {
    // A first, normal start creates the folder and its database, so the later failure comes from
    // the permissions and not from a state that was never made.
    start(options());
    services_.reset();
    fs::permissions(state_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // As root, the child drops to nobody first.
    EXPECT_EQ(runChild("unprivileged"), 0) << "1: started, 2: no reason given, 3: could not drop privileges";
}

TEST_F(UserDataFaults, TheProgramExitsWithTheReasonWhenItsStateCannotBeOpened) {
    std::ofstream(state_) << "not a folder";
    auto err = fs::temp_directory_path() / ("velk-services-err-" + platform::makeUuidString());
    // Only the error output is kept, in a file of its own beside the state, since the state path
    // is a plain file in this test. Port 0 lets the system choose a free port.
    auto command = std::string(VELK_SERVICES_PROGRAM) + " --port 0 --state '" + state_.string() + "' 2>'" +
                   err.string() + "' >/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(err);
    // A nonzero exit alone could have many causes; the path in the error output ties it to the
    // state that could not be opened.
    EXPECT_NE(said.find(state_.string()), std::string::npos) << said;
}

TEST_F(UserDataFaults, AFullDiskIsAnswered507AndNothingOfTheWriteIsKept) {
    auto o = options();
    // Must be set before the start. The small page limit makes the database report that it is full
    // after a few writes, with no need to fill a real disk.
    o.maxStatePages = 40;
    start(o);
    auto bearer = bearerFor(*client_, kViewer);
    ASSERT_TRUE(bearer);
    // Long house numbers fill the few pages the database may have.
    const std::string padding(1500, 'h');
    int kept = 0;
    std::optional<httplib::Response> refused;
    // The bound keeps the test finite should the limit not work: 200 tries would store at least
    // 200 * 1500 = 300,000 characters of house numbers.
    for (int i = 0; i < 200 && !refused; ++i) {
        // The counter makes each house number new, so every write adds an entry instead of
        // updating an earlier one.
        auto hn = "HN" + std::to_string(i) + padding;
        auto res = client_->Patch("/userdata/v2/history/show/1001/video/" + hn + "/progress/10?" +
                                      query(kViewer) + "&done=0",
                                  *bearer, "", "application/json");
        ASSERT_TRUE(res);
        // The loop ends at the first refusal, so kept is both the number of stored entries and the
        // index of the refused one: after 12 successes, HN0 to HN11 are stored and HN12 was
        // refused.
        if (res->status == 200)
            ++kept;
        else
            refused = *res;
    }
    ASSERT_TRUE(refused) << "the database never filled";
    EXPECT_EQ(refused->status, 507) << refused->body;
    auto said = platform::json::parseAnyValue(refused->body);
    ASSERT_TRUE(said && said.value().mapPtr()) << refused->body;
    EXPECT_NE((*said.value().mapPtr())["error"].asString().value_or("").find("full"), std::string::npos)
        << refused->body;
    EXPECT_GT(kept, 0);
    // Every acknowledged write reads back, the refused one does not.
    auto history = client_->Get("/userdata/v2/history/video?" + query(kViewer), *bearer);
    ASSERT_EQ(history->status, 200);
    auto listed = bodyOf(history);
    EXPECT_EQ(listed["meta"].mapPtr()->find("count")->asInt(), kept);
    // Rebuilds the house number of the refused write from kept. A 404 shows that no part of that
    // write stayed behind.
    auto missing = client_->Get("/userdata/v2/history/show/1001/video/HN" + std::to_string(kept) + padding +
                                    "?" + query(kViewer),
                                *bearer);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(UserDataFaults, AKillInTheMiddleOfAReorderLeavesTheListAsBeforeOrAfter) {
    const std::vector<std::pair<std::string, std::int64_t>> before{{"LIVE3", 1}, {"LIVE2", 2}, {"LIVE1", 3}};
    // LIVE4 goes in at position 2 and pushes LIVE2 and LIVE1 down by one. A half-done write would
    // show as a gap or a repeated position, for example LIVE2 at 3 and LIVE1 at 4 with no LIVE4,
    // which equals neither list.
    const std::vector<std::pair<std::string, std::int64_t>> after{
        {"LIVE3", 1}, {"LIVE4", 2}, {"LIVE2", 3}, {"LIVE1", 4}};
    // Exit code 9 is the child's sign that it died at the intended point. Any other code would
    // make the check below pass without having tested anything.
    ASSERT_EQ(runChild("reorder"), 9) << "the write never reached the crash point";

    start(options());
    auto bearer = bearerFor(*client_, kViewer);
    ASSERT_TRUE(bearer);
    auto list = placed(client_->Get("/userdata/v2/saved/livestreams/video?" + query(kViewer), *bearer));
    EXPECT_TRUE(list == before || list == after) << ::testing::PrintToString(list);
}

TEST_F(UserDataFaults, PathSegmentsWithControlCharactersAreRefused) {
    start(options());
    auto bearer = bearerFor(*client_, kViewer);
    ASSERT_TRUE(bearer);
    // Covers NUL in the middle and at the end, a line feed, 0x1F as the last control character
    // below the space, and 0x7F, which lies above the printable ones and is easily missed by a
    // simple range check.
    for (const char* hn : {"HL%00101", "HL101%00", "HL%0A101", "HL%1F1", "HL%7F1"}) {
        auto res = client_->Patch("/userdata/v2/history/show/1001/video/" + std::string(hn) +
                                      "/progress/10?" + query(kViewer) + "&done=0",
                                  *bearer, "", "application/json");
        ASSERT_TRUE(res) << hn;
        EXPECT_EQ(res->status, 400) << hn << ": " << res->body;
        EXPECT_FALSE(bodyOf(res)["error"].asString().value_or("").empty()) << hn;
    }
    // Nothing was stored under the text before the NUL either.
    EXPECT_EQ(client_->Get("/userdata/v2/history/show/1001/video/HL?" + query(kViewer), *bearer)->status,
              404);
    EXPECT_EQ(client_->Get("/userdata/v2/history/show/1001/video/HL101?" + query(kViewer), *bearer)->status,
              404);
}

// Tokens go to held accounts and their sub-profiles; every bearer rule stays.
TEST_F(UserDataFaults, TokensAreGivenForHeldAccountsAndBearersActOnlyForTheirOwn) {
    start(options());
    // A uid of the right form that belongs to no account and a uid of another form are refused
    // alike with 401.
    EXPECT_EQ(client_->Get("/userdata/v2/token?" + query("0123456789abcdef0123456789abcdef"))->status, 401);
    EXPECT_EQ(client_->Get("/userdata/v2/token?" + query("acc-1"))->status, 401);
    auto viewer = bearerFor(*client_, kViewer);
    auto newcomer = bearerFor(*client_, kNewcomer);
    ASSERT_TRUE(viewer && newcomer);
    // The form value decodes to {"displayName":"Kit"}.
    auto made =
        client_->Post("/userdata/v2/dataset/profile?" + query(kViewer), *viewer,
                      "dataset=%7B%22displayName%22%3A%22Kit%22%7D", "application/x-www-form-urlencoded");
    ASSERT_EQ(made->status, 200) << made->body;
    // Kept in a variable of its own because the next line reads through pointers into it. The
    // status was asserted first, as a refused request would have no data list to read from.
    auto madeBody = bodyOf(made);
    auto child = (*(*madeBody["data"].listPtr())[0].mapPtr())["uid"].asString().value();
    auto childBearer = bearerFor(*client_, child);
    ASSERT_TRUE(childBearer) << "a held account's sub-profile gets a token";

    struct Case {
        const char* name;
        httplib::Headers bearer;
        std::string uid;
        int status;
    };
    // 401 means the bearer is missing or unknown; 403 means it is genuine but not entitled to the
    // uid asked for. The right runs one way: a parent's token may act for its child, a child's
    // token not for its parent.
    const std::vector<Case> cases = {
        {"missing", {}, kViewer, 401},
        {"forged", {{"Authorization", "Bearer forged"}}, kViewer, 401},
        {"another account's", *newcomer, kViewer, 403},
        {"a child's for its parent", *childBearer, kViewer, 403},
        {"a parent's for its child", *viewer, child, 200},
        {"its own", *viewer, kViewer, 200},
    };
    for (const auto& c : cases) {
        auto res = client_->Get("/userdata/v2/saved/watchlist/show?" + query(c.uid), c.bearer);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
    }
}

} // namespace
} // namespace userdata_fault_tests
