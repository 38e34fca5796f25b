#pragma once
// The playback-token signer ("/auth/hls/sign") and the HLS streams and captions that need
// its token in the query item "hdnea".
#include <string>

namespace httplib {
class Server;
}

namespace services {

class PlaybackService {
public:
    // signingKey: shared with the app; tokens are signed with it too.
    explicit PlaybackService(std::string signingKey) : key_(std::move(signingKey)) {}
    void mount(httplib::Server& server);

    // A token for a house number, valid for an hour from now (tests).
    std::string tokenFor(const std::string& houseNumber) const;
    // True when the token was made here for this house number and has not expired.
    bool accepts(const std::string& token, const std::string& houseNumber) const;

private:
    std::string key_;
};

} // namespace services
