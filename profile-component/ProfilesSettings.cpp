/*
 * Keeps one process-wide set of addresses, which the static getters and setters reach under a
 * single mutex. The set is filled from defaults() on first use, and reset() puts those defaults
 * back. Getters return copies, so a text already handed out is not affected when another thread
 * sets a new one.
 */
#include "profile-component/ProfilesSettings.hpp"

#include <map>
#include <mutex>

#include "profile-component/ProfileEndPoint.hpp"

namespace profiles {

namespace {

struct Values {
    std::map<PredefinedProfileEndPoint, std::string> bases;
    std::string apiDomain;
    std::string accountsHost;
};

Values defaults() {
    return {{{PredefinedProfileEndPoint::local, "http://localhost:8080"},
             {PredefinedProfileEndPoint::dev, "https://login-dev.tovix.example"},
             {PredefinedProfileEndPoint::test, "https://login-test.tovix.example"},
             {PredefinedProfileEndPoint::staging, "https://login-staging.tovix.example"},
             {PredefinedProfileEndPoint::prod, "https://login.tovix.example"}},
            "au1.identity.example",
            "accounts.au1.identity.example"};
}

std::mutex& mutex() {
    static std::mutex m;
    return m;
}
// Hands out an unguarded reference, so the caller must hold mutex() for as long as it uses it.
Values& values() {
    static Values v = defaults();
    return v;
}

} // namespace

std::string ProfilesSettings::baseAddress(PredefinedProfileEndPoint environment) {
    std::lock_guard lock(mutex());
    // The [] operator adds an empty text for an environment that has no entry, so even this read
    // can change the map and needs the lock.
    return values().bases[environment];
}

void ProfilesSettings::setBaseAddress(PredefinedProfileEndPoint environment, std::string address) {
    std::lock_guard lock(mutex());
    values().bases[environment] = std::move(address);
}

std::string ProfilesSettings::defaultAPIDomain() {
    std::lock_guard lock(mutex());
    return values().apiDomain;
}

void ProfilesSettings::setDefaultAPIDomain(std::string domain) {
    std::lock_guard lock(mutex());
    values().apiDomain = std::move(domain);
}

std::string ProfilesSettings::accountsHost() {
    std::lock_guard lock(mutex());
    return values().accountsHost;
}

void ProfilesSettings::setAccountsHost(std::string host) {
    std::lock_guard lock(mutex());
    values().accountsHost = std::move(host);
}

void ProfilesSettings::reset() {
    std::lock_guard lock(mutex());
    values() = defaults();
}

} // namespace profiles
