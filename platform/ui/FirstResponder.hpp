#pragma once
// The one object that takes the viewer's typing: at most one text input at a time, process
// wide (there is one key window). Observers hear every change (the keyboard follows it).
// Main thread only.
#include <functional>
#include <memory>

namespace platform::ui {

class View;

class FirstResponder {
public:
    // The current first responder; null when none.
    static std::shared_ptr<View> current();
    // Called with the old and the new first responder (either may be null) after a change.
    using Observer =
        std::function<void(const std::shared_ptr<View>& resigned, const std::shared_ptr<View>& became)>;
    // Returns a token; the observer stays while the token lives.
    [[nodiscard]] static std::shared_ptr<void> observe(Observer observer);

    // For text inputs: records the change and tells the observers.
    static void set(const std::shared_ptr<View>& view);
    // Forgets the first responder without telling anyone (between tests).
    static void resetForTesting();
};

} // namespace platform::ui
