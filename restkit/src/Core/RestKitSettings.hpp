#pragma once
// Settings of the REST kit: the reverse-domain prefix and kit word that begin its
// queue labels and its error domain. Set them before the first request; the shared
// session reads them once, when it is created.
#include <string>

namespace restkit {

class RestKitSettings {
public:
    static std::string reverseDomainPrefix();
    static void setReverseDomainPrefix(std::string prefix);
    static std::string kitWord();
    static void setKitWord(std::string word);

    // prefix + kitWord + ".Loader"
    static std::string loaderQueueLabel();
    // prefix + ".NetworkSesionQueue"
    static std::string sessionQueueLabel();
    // prefix + ".VelkRestKit.networkService"
    static std::string networkErrorDomain();
};

} // namespace restkit
