#pragma once
// The home screen against the local services in-process, for the suites and the benchmark: the
// app's settings pointed at the services, the sample viewer signed in to the user-data facade
// (with a sub-profile), a user manager over that facade, and the viewer's audience segments
// asked of the services as the segmentation client asks them. Calls are recorded in order.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/dravo/DRAVOSegmentsURI.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Application/Core/DRAVOSegmentationService.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"

namespace hometest {

// The sample viewer of the local identity service and a sub-profile of the account.
inline const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
inline const std::string kSubprofile = "p-sample-1";

// The order in which loads were asked for, from any thread.
class CallLog {
public:
    void add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

struct ViewerAccount final : tovix::VelkQuilloUser {
    std::string userId() const override { return kViewer; }
};

// The user-data facade of the signed-in viewer; the two user loads are recorded and, when the
// test sets a divert, answered by it instead of the services.
class ViewerFacade final : public tovix::VelkQuilloInteractable {
public:
    using Progress = Completion<tovix::VelkProgressValuesModel>;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::function<void(Progress)> divertRecent;
    std::function<SavedPublisher()> divertLivestreams;

    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return user_; }
    void listRecentVideoEntries(std::uint64_t limit, std::optional<bool> markedAsDone, Progress completion) override {
        log->add("continue watching");
        if (divertRecent)
            return divertRecent(std::move(completion));
        VelkQuilloInteractable::listRecentVideoEntries(limit, markedAsDone, std::move(completion));
    }
    SavedPublisher listLivestreams() override {
        log->add("live streams");
        return divertLivestreams ? divertLivestreams() : VelkQuilloInteractable::listLivestreams();
    }

private:
    std::shared_ptr<const tovix::VelkQuilloUser> user_ = std::make_shared<ViewerAccount>();
};

// The user manager the coordinator sees: the login check answers on the main queue (or is kept
// until the test lets it go), the account is the sample viewer.
class ViewerManager final : public tovix::VelkAggregationUserManaging {
public:
    std::shared_ptr<ViewerFacade> facade = std::make_shared<ViewerFacade>();
    bool holdLoginChecks = false;
    int checks = 0;
    std::vector<std::function<void(bool)>> heldChecks;

    void isUserLoggedIn(std::function<void(bool)> completion) override {
        ++checks;
        facade->log->add("login check");
        if (holdLoginChecks) {
            heldChecks.push_back(std::move(completion));
            return;
        }
        platform::dispatch::DispatchQueue::main()->async([completion] { completion(true); });
    }
    void releaseLoginChecks(bool answer = true) {
        auto held = std::move(heldChecks);
        heldChecks.clear();
        for (auto& c : held)
            platform::dispatch::DispatchQueue::main()->async([c, answer] { c(answer); });
    }
    std::optional<std::string> gigyaIdentifier() const override { return kViewer; }
    std::shared_ptr<tovix::VelkQuilloInteractable> quillo() override { return facade; }
};

// The segments request of the segmentation client, for the sub-profile, with a fixed token.
class SegmentsContext final : public restkit::DRAVOSegmentsContext {
public:
    restkit::URL baseURL() const override {
        return *platform::Url::parse(tovix::VelkDeploymentSettings::current().segmentationBaseUrl);
    }
    std::string gigyaAPIKey() const override { return "local-key"; }
    std::string gigyaJWTToken() const override { return "local-jwt"; }
};
inline tovix::DRAVOSegmentationService::Publisher serviceSegments() {
    auto resource = restkit::Resource<restkit::DRAVOSegmentsModel>::create(restkit::DRAVOSegmentsURI(kSubprofile),
                                                                           SegmentsContext());
    return resource->resourceLoader();
}

// Points the app's settings at the running services and signs the viewer in (with the
// sub-profile) for the user-data and recommendations clients.
inline void pointAppAt(const services::Services& local, tovix::VelkDeploymentSettings settings) {
    auto host = "127.0.0.1:" + std::to_string(local.port());
    settings.serviceScheme = "http";
    settings.quilloTestHost = host + "/userdata";
    settings.recommendationsBaseUrl = local.baseURL() + "/recs/";
    settings.segmentationBaseUrl = local.baseURL() + "/segments";
    tovix::VelkDeploymentSettings::setCurrent(settings);
    auto suite = tovix::VelkLocalStorage::shared()->appGroup();
    suite->set(std::optional<std::string>("test"), "tovix-environment-id");
    suite->set(std::optional<std::string>(host), "tovix-api-base-url");
    restkit::Quillo::shared()->clearAuth();
    tovix::Profiles::setUserIdLookup([] { return std::optional<std::string>(kViewer); });
    tovix::Profiles::setSubprofileIdLookup([] { return std::optional<std::string>(kSubprofile); });
}

inline void forgetApp() {
    restkit::Quillo::shared()->clearAuth();
    tovix::Profiles::setUserIdLookup({});
    tovix::Profiles::setSubprofileIdLookup({});
    auto suite = tovix::VelkLocalStorage::shared()->appGroup();
    suite->removeObject("tovix-environment-id");
    suite->removeObject("tovix-api-base-url");
}

} // namespace hometest
