#pragma once
// Settings of the account component: the base addresses of the hosted account pages per
// environment, the identity provider's default data-centre domain and its accounts host.
// The deployment (and the local services) set them; the defaults are placeholders.
#include <string>

namespace profiles {

enum class PredefinedProfileEndPoint;

class ProfilesSettings {
public:
    static std::string baseAddress(PredefinedProfileEndPoint environment);
    static void setBaseAddress(PredefinedProfileEndPoint environment, std::string address);
    static std::string defaultAPIDomain();
    static void setDefaultAPIDomain(std::string domain);
    static std::string accountsHost();
    static void setAccountsHost(std::string host);
    // Back to the defaults (tests).
    static void reset();
};

} // namespace profiles
