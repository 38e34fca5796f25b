#pragma once
// The services started in-process on a state folder of their own under the temporary
// folder, with a client on their port. Each suite clears the folder in its own TearDown.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Uuid.hpp"
#include "services/src/Services.hpp"

namespace servicestest {

class FreshServices : public ::testing::Test {
protected:
    explicit FreshServices(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        state_ = std::filesystem::temp_directory_path() / (folderPrefix_ + platform::makeUuidString());
    }
    // The options as given; a start that fails fails the test.
    void startWith(services::Options o) {
        services_ = std::make_unique<services::Services>(std::move(o));
        std::string error;
        ASSERT_TRUE(services_->start(&error)) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_->port());
    }

    std::filesystem::path state_;
    std::unique_ptr<services::Services> services_;
    std::unique_ptr<httplib::Client> client_;

private:
    std::string folderPrefix_;
};

} // namespace servicestest
