#pragma once
// The assistive technology's side of the app: what the app posts to it (announcements,
// screen-changed and layout-changed with their argument) recorded with the clock's time,
// and the element the screen-changed and layout-changed posts move the focus to.
// Owned by the environment, so a fresh environment starts with an empty record.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.hpp"

namespace platform::ui {

class AccessibilityElement;

enum class AccessibilityNotification { announcement, screenChanged, layoutChanged, pageScrolled };
std::string_view name(AccessibilityNotification notification);

struct AccessibilityPost {
    AccessibilityNotification notification = AccessibilityNotification::announcement;
    // A text argument (the announcement, or a text instead of an element).
    std::optional<std::string> text;
    // The announcement waits until current speech ends (the queue-behind-speech attribute).
    bool queuesBehindSpeech = false;
    // An element argument, held weakly; hadElement tells a released one from none.
    std::weak_ptr<AccessibilityElement> element;
    bool hadElement = false;
    // Monotonic seconds of the clock port.
    TimeInterval time = 0;
};

class AccessibilityBus {
public:
    // The shared environment's bus.
    static AccessibilityBus& shared();

    void announce(std::string text, bool queuesBehindSpeech = false);
    // Screen-changed and layout-changed with an element (or nothing: the first element)
    // or a text to speak.
    void post(AccessibilityNotification notification,
              const std::shared_ptr<AccessibilityElement>& element = nullptr);
    void post(AccessibilityNotification notification, std::string text);

    const std::vector<AccessibilityPost>& posts() const { return posts_; }
    std::vector<AccessibilityPost> posts(AccessibilityNotification notification) const;
    // The announcements' texts in order.
    std::vector<std::string> announcements() const;
    void clear() { posts_.clear(); }

    // Where the last screen-changed or layout-changed post with an element moved the focus.
    std::shared_ptr<AccessibilityElement> focusedElement() const { return focused_.lock(); }

private:
    std::vector<AccessibilityPost> posts_;
    std::weak_ptr<AccessibilityElement> focused_;
};

} // namespace platform::ui
