#pragma once
// The simulated outside world of playback: whether the audio route is an AirPlay receiver
// and how many screens the device has. Tests and the device shell switch them; players,
// the audio session's route and the app read them. Any thread.
namespace platform::media {

class ExternalPlayback {
public:
    // An AirPlay route: players that allow external playback play there, and the audio
    // session's current route has an AirPlay output.
    static bool isAirPlayActive();
    static void setAirPlayActive(bool active);

    // The device's screens: 1, or 2 and more with an external display attached.
    static int screenCount();
    static void setScreenCount(int count);

    // Back to one screen and no AirPlay (between tests).
    static void reset();
};

} // namespace platform::media
