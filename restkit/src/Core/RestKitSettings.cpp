#include "restkit/src/Core/RestKitSettings.hpp"

#include <mutex>

namespace restkit {
namespace {

struct Values {
    std::mutex mutex;
    std::string prefix = "com.velk";
    std::string kitWord = ".VelkRestKit";
};

Values& values() {
    static Values v;
    return v;
}

} // namespace

std::string RestKitSettings::reverseDomainPrefix() {
    std::lock_guard lock(values().mutex);
    return values().prefix;
}

void RestKitSettings::setReverseDomainPrefix(std::string prefix) {
    std::lock_guard lock(values().mutex);
    values().prefix = std::move(prefix);
}

std::string RestKitSettings::kitWord() {
    std::lock_guard lock(values().mutex);
    return values().kitWord;
}

void RestKitSettings::setKitWord(std::string word) {
    std::lock_guard lock(values().mutex);
    values().kitWord = std::move(word);
}

std::string RestKitSettings::loaderQueueLabel() {
    return reverseDomainPrefix() + kitWord() + ".Loader";
}

std::string RestKitSettings::sessionQueueLabel() {
    return reverseDomainPrefix() + ".NetworkSesionQueue";
}

std::string RestKitSettings::networkErrorDomain() {
    return reverseDomainPrefix() + ".VelkRestKit.networkService";
}

} // namespace restkit
