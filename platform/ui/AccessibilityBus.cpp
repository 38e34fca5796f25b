/*
 * Keeps one in-order record of what the app posts: announce() and both post() overloads check the
 * thread, stamp the clock's monotonic time and append to posts_. The filtered posts() and
 * announcements() read that record back without changing it. Only the overload taking an element
 * can move the focus.
 */
#include "platform/ui/AccessibilityBus.hpp"

#include "platform/core/Clock.hpp"
#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::string_view name(AccessibilityNotification notification) {
    switch (notification) {
    case AccessibilityNotification::announcement:
        return "announcement";
    case AccessibilityNotification::screenChanged:
        return "screenChanged";
    case AccessibilityNotification::layoutChanged:
        return "layoutChanged";
    case AccessibilityNotification::pageScrolled:
        return "pageScrolled";
    }
    // Reached only by a value outside the enumerators, which gets an empty view.
    return {};
}

AccessibilityBus& AccessibilityBus::shared() {
    return Environment::shared()->accessibilityBus();
}

void AccessibilityBus::announce(std::string text, bool queuesBehindSpeech) {
    requireMainThread("AccessibilityBus", "announce");
    AccessibilityPost p;
    p.notification = AccessibilityNotification::announcement;
    p.text = std::move(text);
    p.queuesBehindSpeech = queuesBehindSpeech;
    p.time = Clock::shared()->monotonicNow();
    posts_.push_back(std::move(p));
}

void AccessibilityBus::post(AccessibilityNotification notification,
                            const std::shared_ptr<AccessibilityElement>& element) {
    requireMainThread("AccessibilityBus", "post");
    AccessibilityPost p;
    p.notification = notification;
    p.element = element;
    p.hadElement = element != nullptr;
    p.time = Clock::shared()->monotonicNow();
    posts_.push_back(std::move(p));
    // A null element leaves the focus where it was, and pageScrolled with an element is recorded
    // without moving it.
    if (element && (notification == AccessibilityNotification::screenChanged ||
                    notification == AccessibilityNotification::layoutChanged))
        focused_ = element;
}

void AccessibilityBus::post(AccessibilityNotification notification, std::string text) {
    if (notification == AccessibilityNotification::announcement) {
        // Announcements take one path, with queuesBehindSpeech at its default of false; the return
        // keeps the text from being recorded twice.
        announce(std::move(text));
        return;
    }
    requireMainThread("AccessibilityBus", "post");
    AccessibilityPost p;
    p.notification = notification;
    p.text = std::move(text);
    p.time = Clock::shared()->monotonicNow();
    posts_.push_back(std::move(p));
}

// Returns copies, so the result outlives clear(), unlike the reference the overload without
// arguments gives.
std::vector<AccessibilityPost> AccessibilityBus::posts(AccessibilityNotification notification) const {
    std::vector<AccessibilityPost> found;
    for (auto& p : posts_)
        if (p.notification == notification)
            found.push_back(p);
    return found;
}

std::vector<std::string> AccessibilityBus::announcements() const {
    std::vector<std::string> texts;
    // An announcement posted through the element overload has no text and is skipped, so this list
    // can be shorter than posts(announcement).
    for (auto& p : posts_)
        if (p.notification == AccessibilityNotification::announcement && p.text)
            texts.push_back(*p.text);
    return texts;
}

} // namespace platform::ui
