// The user-data service through the app's own user-data client; its state survives a restart.
#include <filesystem>
#include <future>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Uuid.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "services/src/Services.hpp"

namespace {

using restkit::Quillo;
using restkit::Subprofile;

class Context : public restkit::QuilloContext {
public:
    Context(std::string base, std::string uid, std::string account)
        : base_(*platform::Url::parse(base)), uid_(std::move(uid)), account_(std::move(account)) {}
    restkit::URL baseURL() const override { return base_; }
    std::optional<std::string> uid() const override { return uid_; }
    restkit::SourceSystem source() const override { return restkit::SourceSystem::tovix; }
    std::optional<std::string> accountId() const override { return account_; }

private:
    platform::Url base_;
    std::string uid_;
    std::string account_;
};

class UserData : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = std::filesystem::temp_directory_path() / ("userdata-" + platform::makeUuidString());
        start();
        Quillo::shared()->clearAuth();
    }
    void TearDown() override {
        services_.reset();
        Quillo::shared()->clearAuth();
        std::filesystem::remove_all(state_);
    }
    void start() {
        services::Options options;
        options.stateDir = state_;
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
    }
    restkit::QuilloContextPtr context(const std::string& uid, const std::string& account = "acc-1") {
        return std::make_shared<Context>(services_->baseURL() + "/userdata/", uid, account);
    }
    template <typename T, typename Start> platform::Result<T, restkit::QuilloError> await(Start start) {
        auto promise = std::make_shared<std::promise<platform::Result<T, restkit::QuilloError>>>();
        auto future = promise->get_future();
        start([promise](platform::Result<T, restkit::QuilloError> r) { promise->set_value(std::move(r)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.get();
    }
    std::vector<Subprofile> list(const std::string& account) {
        auto r = await<std::vector<Subprofile>>([&](auto done) {
            Quillo::shared()->getSubprofiles(context(account, account), true, true, done);
        });
        EXPECT_TRUE(r) << r.error().localizedDescription();
        return r ? r.value() : std::vector<Subprofile>{};
    }

    std::filesystem::path state_;
    std::unique_ptr<services::Services> services_;
};

TEST_F(UserData, SubprofilesAreCreatedEditedAndKeptAcrossARestart) {
    restkit::DatasetMap dataset{{"displayName", restkit::DatasetValue::text("Kit")},
                                {"isChild", restkit::DatasetValue::boolean(true)},
                                {"birthYear", restkit::DatasetValue::integer(2018)}};
    auto created = await<Subprofile>(
        [&](auto done) { Quillo::shared()->createSubprofile(context("acc-1"), dataset, done); });
    ASSERT_TRUE(created) << created.error().localizedDescription();
    auto child = created.value().uid();
    EXPECT_NE(child, "acc-1");
    EXPECT_EQ(created.value().displayName(), "Kit");

    auto all = list("acc-1");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].uid(), child);

    restkit::DatasetMap edited{{"displayName", restkit::DatasetValue::text("Kitty")}};
    auto updated = await<Subprofile>(
        [&](auto done) { Quillo::shared()->updateSubprofile(context(child), edited, done); });
    ASSERT_TRUE(updated) << updated.error().localizedDescription();
    EXPECT_EQ(updated.value().displayName(), "Kitty");

    services_.reset();
    start();
    Quillo::shared()->clearAuth();
    auto again = list("acc-1");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].displayName(), "Kitty");
    EXPECT_TRUE(list("acc-2").empty());
}

TEST_F(UserData, RequestsWithoutAFittingTokenAreRefused) {
    httplib::Client client("127.0.0.1", services_->port());
    EXPECT_EQ(client.Get("/userdata/v2/dataset/profile?UID=acc-1&source=tovix")->status, 401);
    EXPECT_EQ(client.Get("/userdata/v2/token?source=tovix")->status, 400);
    auto token = client.Get("/userdata/v2/token?UID=acc-2&source=tovix");
    ASSERT_EQ(token->status, 200);
    auto at = token->body.find("\"access_token\":\"");
    ASSERT_NE(at, std::string::npos);
    auto access = token->body.substr(at + 16, 36);
    httplib::Headers bearer{{"Authorization", "Bearer " + access}};
    EXPECT_EQ(client.Get("/userdata/v2/dataset/profile?UID=acc-2&source=tovix", bearer)->status, 200);
    EXPECT_EQ(client.Get("/userdata/v2/dataset/profile?UID=acc-1&source=tovix", bearer)->status, 403);
    EXPECT_EQ(client
                  .Post("/userdata/v2/dataset/profile?UID=acc-2&source=tovix", bearer, "not a form",
                        "application/x-www-form-urlencoded")
                  ->status,
              400);
    EXPECT_EQ(
        client.Get("/userdata/v2/token?UID=acc-2&source=tovix", {{"Authorization", "Bearer forged"}})->status,
        401);
}

} // namespace
