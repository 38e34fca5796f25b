#pragma once
// Loads one caption file (WebVTT, or the legacy XML captions), tells its delegate whether any
// cue exists, then shows and hides cues on the delegate as the playback time it is handed
// says. Live (roll-up) WebVTT captions are shown 2 s early and kept 3 s longer.
//
// Threads: each load fetches (blocking) and parses on a serial queue "captions" of its own;
// the report reaches the delegate on the main queue. Scheduling, showing, hiding and stopping
// happen on the main thread, through delayed calls and one-shot timers of the main run loop.
// The delegate is held weakly; stopCaptions withdraws everything pending and forgets it.
// Log lines go to the console (standard output).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaption.hpp"

namespace platform::net {
class URLSession;
}

namespace tovix {

class TXCaptionService;

class TXCaptionServiceDelegate {
public:
    virtual ~TXCaptionServiceDelegate() = default;
    virtual void captionService(const std::shared_ptr<TXCaptionService>& service,
                                bool didDetermineWhetherCaptionsExist,
                                const std::optional<platform::Url>& forEpisodeUrl) = 0;
};

// The delegate's optional parts: a delegate that shows cues adopts these as well.
class TXCaptionServiceDelegateDisplay {
public:
    virtual ~TXCaptionServiceDelegateDisplay() = default;
    virtual void display(const TXCaptionPtr& caption) = 0;
};
class TXCaptionServiceDelegateHide {
public:
    virtual ~TXCaptionServiceDelegateHide() = default;
    virtual void hide(const TXCaptionPtr& caption) = 0;
};

class TXCaptionService : public std::enable_shared_from_this<TXCaptionService> {
public:
    static std::shared_ptr<TXCaptionService> create();
    TXCaptionService() = default;

    std::shared_ptr<TXCaptionServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TXCaptionServiceDelegate>& delegate) { delegate_ = delegate; }

    // Returns at once; fetching, parsing and the first report follow.
    void loadCaptionsForUrl(const std::optional<platform::Url>& url);
    // Schedules the first cue whose (lead) start is after `interval` seconds of playback.
    void scheduleNextCaptionFromInterval(double interval);
    void stopCaptions();

    // Read on main once the report arrived (written only by the load before it).
    bool isLive() const { return isLive_; }
    const std::vector<TXCaptionPtr>& captions() const { return captions_; }
    const std::optional<platform::Url>& captionsUrl() const { return captionsUrl_; }
    // True once the load's report has run on main (whether or not a delegate heard it).
    bool didReport() const { return didReport_; }

    // The session fetches go through (the shared one by default).
    std::shared_ptr<platform::net::URLSession> session;

    // The legacy captions' address for a caption URL text: the configured base, the last
    // piece after "/_definst_/" without its extension (one path segment), then ".xml".
    static std::string legacyCaptionsUrlText(const std::string& captionsUrlText);

private:
    bool loadCaptionsFromVTT();
    bool loadCaptionsFromXML();
    void parseCaptionsFromVttData(const std::optional<platform::Data>& data);
    void parseCaptionsFromXmlData(const std::optional<platform::Data>& data);
    void startDisplayingCaptions();
    void showCaption(const TXCaptionPtr& caption);
    void hideCaption(const std::shared_ptr<platform::dispatch::Timer>& timer);

    std::optional<platform::Url> captionsUrl_;
    std::optional<platform::Data> captionData_;
    std::vector<TXCaptionPtr> captions_;
    std::shared_ptr<platform::dispatch::Timer> liveCaptionHiderTimer_;
    bool isLive_ = false;
    bool didReport_ = false;
    std::weak_ptr<TXCaptionServiceDelegate> delegate_;
};

} // namespace tovix
