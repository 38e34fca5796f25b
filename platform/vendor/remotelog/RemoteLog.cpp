/*
 * Fills in a client configuration step by step, gathers what the client is told of the running
 * process, and keeps the one process-wide client. That client sits in a function-local static
 * reached under a single mutex, so replacing it and creating the default on demand cannot overlap.
 */
#include "platform/vendor/remotelog/RemoteLog.hpp"

#include <fstream>
#include <mutex>

#include <unistd.h>

#include "platform/bundle/Bundle.hpp"
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"

namespace platform::remotelog {

Configuration::Builder::Builder(std::string clientToken, std::string environment) {
    configuration_.clientToken = std::move(clientToken);
    configuration_.environment = std::move(environment);
}

Configuration::Builder& Configuration::Builder::setServiceName(std::string serviceName) {
    configuration_.serviceName = std::move(serviceName);
    return *this;
}

Configuration::Builder& Configuration::Builder::trackURLSession(std::set<std::string> firstPartyHosts) {
    configuration_.firstPartyHosts = std::move(firstPartyHosts);
    return *this;
}

AppContext AppContext::make(const bundle::Bundle& mainBundle) {
    AppContext context;
    context.bundleIdentifier = mainBundle.bundleIdentifier();
    if (auto version = mainBundle.objectForInfoDictionaryKey("CFBundleShortVersionString"))
        context.bundleVersion = version->asString();
    // A failed open or read leaves processName empty and goes unreported; Linux cuts this name to
    // 15 characters.
    std::ifstream comm("/proc/self/comm");
    std::getline(comm, context.processName);
    context.processIdentifier = static_cast<long>(::getpid());
    return context;
}

namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<RemoteLogClient>& installed() {
    static std::shared_ptr<RemoteLogClient> client;
    return client;
}
} // namespace

std::shared_ptr<RemoteLogClient> RemoteLogClient::shared() {
    std::lock_guard lock(sharedMutex());
    // Checked under the lock, so two first callers get the same client. The mutex is not
    // recursive: constructing the client must not call shared() or setShared().
    if (!installed())
        installed() = std::make_shared<HTTPRemoteLogClient>(HTTPRemoteLogClient::defaultCollectorBaseURL);
    return installed();
}

void RemoteLogClient::setShared(std::shared_ptr<RemoteLogClient> client) {
    std::lock_guard lock(sharedMutex());
    // If nothing else owns the old client, it is destroyed here, with the lock held.
    installed() = std::move(client);
}

} // namespace platform::remotelog
