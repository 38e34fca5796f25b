/*
 * Fetches and parses a caption file on a load's own queue, then works through its cues on the main
 * thread. The URL's extension picks the fetcher and parser, which pass bytes through captionData_
 * and append cues to captions_; the report posted to main marks the point from which main may read
 * them. From there each scheduling call arms one cue, showing it arms the timer that hides it, and
 * nothing here goes on to the following cue by itself. The caller therefore schedules again with
 * the playback time for each further cue.
 */
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionService.hpp"

#include <cstdio>
#include <iostream>
#include <string_view>

#include "platform/dispatch/RunLoop.hpp"
#include "platform/net/SynchronousFetch.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionText.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionXml.hpp"

namespace tovix {
namespace {

constexpr const char* kShowAction = "showCaption:";
constexpr const char* kCaptionKey = "caption";
constexpr double kLiveLead = 2.0;
constexpr double kLiveTail = 3.0;

// The newline is joined on first so that the line goes out in one insertion, as loads on different
// queues may log at the same time.
void log(const std::string& line) {
    std::cerr << (line + "\n") << std::flush;
}

// A view without a copy: the data must outlive every use of the result.
std::string_view bytes(const platform::Data& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Changes only ASCII letters, whatever the locale; other bytes pass through as they are.
std::string lowercased(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The text without the extension of its last path component.
std::string deletingPathExtension(const std::string& text) {
    const auto slash = text.rfind('/');
    const auto componentStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = text.rfind('.');
    // A dot before the last component, or at its very start, is no extension: "a.b/c" and "a/.b"
    // stay whole, while "show/ep1.mp4" gives "show/ep1".
    if (dot == std::string::npos || dot <= componentStart)
        return text;
    return text.substr(0, dot);
}

} // namespace

std::shared_ptr<TXCaptionService> TXCaptionService::create() {
    return std::make_shared<TXCaptionService>();
}

void TXCaptionService::loadCaptionsForUrl(const std::optional<platform::Url>& url) {
    captionsUrl_ = url;
    auto queue = platform::dispatch::DispatchQueue::create("captions");
    // The captured pointer keeps the service alive until the load ends. It needs an instance owned
    // by a shared_ptr, as create() gives.
    queue->async([self = shared_from_this()] {
        const std::string last = self->captionsUrl_ ? self->captionsUrl_->lastPathComponent() : std::string();
        const std::string ext = self->captionsUrl_ ? lowercased(self->captionsUrl_->pathExtension()) : std::string();
        if (ext == "vtt") {
            // The result is not needed here: a failed fetch leaves captionData_ empty, the parser
            // then adds nothing, and the report still goes out.
            self->loadCaptionsFromVTT();
            self->parseCaptionsFromVttData(self->captionData_);
            self->startDisplayingCaptions();
        } else if (ext == "xml") {
            self->loadCaptionsFromXML();
            self->parseCaptionsFromXmlData(self->captionData_);
            self->startDisplayingCaptions();
        } else {
            log("Error: unknown captions file extension: " + (self->captionsUrl_ ? last : std::string("(null)")));
        }
    });
}

bool TXCaptionService::loadCaptionsFromVTT() {
    auto fetched = platform::net::contentsOfURL(*captionsUrl_, session ? session : platform::net::URLSession::shared());
    if (!fetched) {
        captionData_.reset();
        log("Error loading captions from: " + captionsUrl_->absoluteString() + ": " +
            fetched.error().localizedDescription());
        return false;
    }
    captionData_ = std::move(fetched).value();
    return true;
}

std::string TXCaptionService::legacyCaptionsUrlText(const std::string& captionsUrlText) {
    static constexpr std::string_view separator = "/_definst_/";
    std::string name = captionsUrlText;
    // The last separator wins, so "x/_definst_/show/ep1.mp4" is cut to "show/ep1.mp4"; a text
    // without one is used whole.
    if (const auto at = captionsUrlText.rfind(separator); at != std::string::npos)
        name = captionsUrlText.substr(at + separator.size());
    name = deletingPathExtension(name);
    return TXCaptionSettings::current().legacyCaptionsBaseUrl +
           platform::percentEncode(name, platform::UrlCharacterSet::pathSegment) + ".xml";
}

bool TXCaptionService::loadCaptionsFromXML() {
    const std::string text = legacyCaptionsUrlText(captionsUrl_->absoluteString());
    // Cleared before anything can fail, so that neither early return leaves an earlier load's
    // bytes for the parser.
    captionData_.reset();
    auto url = platform::Url::parse(text);
    if (!url) {
        log("Error loading captions from: " + text + ": unsupported URL");
        return false;
    }
    auto fetched = platform::net::contentsOfURL(*url, session ? session : platform::net::URLSession::shared());
    if (!fetched) {
        log("Error loading captions from: " + text + ": " + fetched.error().localizedDescription());
        return false;
    }
    captionData_ = std::move(fetched).value();
    return true;
}

void TXCaptionService::parseCaptionsFromVttData(const std::optional<platform::Data>& data) {
    if (data) {
        auto parsed = captiontext::parseVtt(bytes(*data));
        captions_.insert(captions_.end(), parsed.begin(), parsed.end());
    }
    // Judged over the whole list, which includes cues that were there before this call.
    isLive_ = captiontext::checkIfLive(captions_);
}

void TXCaptionService::parseCaptionsFromXmlData(const std::optional<platform::Data>& data) {
    if (data)
        for (auto& caption : captionxml::parseXml(bytes(*data)))
            captions_.push_back(std::move(caption));
    log("Loaded " + std::to_string(captions_.size()) + " XML captions");
}

// The delegate is only ever touched on main, so it is looked at there, when the report runs.
void TXCaptionService::startDisplayingCaptions() {
    platform::dispatch::DispatchQueue::main()->async([self = shared_from_this()] {
        // Set before the delegate is looked up, so it holds even without one, and a delegate
        // already sees it true inside its callback.
        self->didReport_ = true;
        if (auto delegate = self->delegate_.lock())
            delegate->captionService(self, !self->captions_.empty(), self->captionsUrl_);
    });
}

void TXCaptionService::scheduleNextCaptionFromInterval(double interval) {
    platform::ui::requireMainThread("TXCaptionService", "scheduleNextCaptionFromInterval");
    for (const auto& caption : captions_) {
        // A live cue starting at 10 s has its lead at 8 s; with an interval of 5 it is shown after
        // 3 s.
        const double lead = isLive_ ? caption->startTime - kLiveLead : caption->startTime;
        // Strictly later, so passing a cue's own lead moves on to the next one. The first match in
        // list order is taken, not the earliest in time.
        if (lead > interval) {
            platform::dispatch::performAfterDelay(this, kShowAction, lead - interval,
                                                  [self = shared_from_this(), caption] { self->showCaption(caption); });
            return;
        }
    }
}

void TXCaptionService::showCaption(const TXCaptionPtr& caption) {
    // The previous cue's timer must not fire while the new cue is up; that earlier cue then gets
    // no hide call.
    if (liveCaptionHiderTimer_)
        liveCaptionHiderTimer_->invalidate();
    auto delegate = delegate_.lock();
    // The cast finds the optional display part; it gives null both for a delegate without it and
    // for one that is gone.
    auto* display = dynamic_cast<TXCaptionServiceDelegateDisplay*>(delegate.get());
    if (!display)
        return;
    display->display(caption);
    // A live cue from 10 to 12 s stays for 2 + 3 = 5 s; shown at 8 s, it goes at 13 s.
    const double shown = caption->endTime - caption->startTime + (isLive_ ? kLiveTail : 0);
    liveCaptionHiderTimer_ = platform::dispatch::Timer::scheduledTimer(
        shown, false,
        [self = shared_from_this()](const std::shared_ptr<platform::dispatch::Timer>& timer) { self->hideCaption(timer); },
        platform::AnyValue(platform::AnyMap{{kCaptionKey, platform::AnyValue::box(caption)}}));
}

void TXCaptionService::hideCaption(const std::shared_ptr<platform::dispatch::Timer>& timer) {
    // The cue comes from the timer itself, so the one hidden is the one that timer was set for. A
    // missing map, key or matching type ends in no call.
    const auto* map = timer->userInfo().mapPtr();
    const auto* entry = map ? map->find(kCaptionKey) : nullptr;
    const auto caption = entry ? entry->as<TXCaptionPtr>() : std::nullopt;
    auto delegate = delegate_.lock();
    if (auto* hide = dynamic_cast<TXCaptionServiceDelegateHide*>(delegate.get()); hide && caption)
        hide->hide(*caption);
}

void TXCaptionService::stopCaptions() {
    platform::ui::requireMainThread("TXCaptionService", "stopCaptions");
    // Withdraws the delayed showCaption calls, which were registered under this same object.
    platform::dispatch::cancelPreviousPerformRequests(this);
    if (liveCaptionHiderTimer_)
        liveCaptionHiderTimer_->invalidate();
    // A report still queued on main then finds no delegate and only sets didReport_. The loaded
    // cues stay.
    delegate_.reset();
}

} // namespace tovix
