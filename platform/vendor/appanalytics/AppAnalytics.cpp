#include "platform/vendor/appanalytics/AppAnalytics.hpp"

#include <mutex>

#include "platform/vendor/appanalytics/HTTPAppAnalytics.hpp"

namespace platform::appanalytics {

namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<AppAnalytics>& installed() {
    static std::shared_ptr<AppAnalytics> client;
    return client;
}
} // namespace

std::shared_ptr<AppAnalytics> AppAnalytics::shared() {
    std::lock_guard lock(sharedMutex());
    if (!installed())
        installed() = HTTPAppAnalytics::create();
    return installed();
}

void AppAnalytics::setShared(std::shared_ptr<AppAnalytics> client) {
    std::lock_guard lock(sharedMutex());
    installed() = std::move(client);
}

std::shared_ptr<AppAnalytics> AppAnalytics::installedClient() {
    std::lock_guard lock(sharedMutex());
    return installed();
}

} // namespace platform::appanalytics
