#pragma once
// A publisher of the clock's date every `interval` seconds, from a repeating timer on the main
// run loop. Each subscription has its own timer; cancelling invalidates it.
#include <functional>
#include <memory>

#include "platform/core/Date.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/Publisher.hpp"

namespace platform::reactive {

inline Publisher<Date, Never> timerPublisher(TimeInterval interval) {
    return Publisher<Date, Never>::create([interval](Emitter<Date, Never> emitter) {
        auto timer = dispatch::Timer::scheduledTimer(
            interval, true,
            [emitter](const std::shared_ptr<dispatch::Timer>&) { emitter.send(Date::now()); });
        return std::function<void()>([timer] { timer->invalidate(); });
    });
}

} // namespace platform::reactive
