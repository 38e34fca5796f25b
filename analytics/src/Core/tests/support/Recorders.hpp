#pragma once
// Recording fakes for the analytics suites.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"

namespace analytics::testing {

struct EmittedEvent {
    std::string name;
    ContextDictionary context;
    bool operator==(const EmittedEvent&) const = default;
};

// An emitter whose primitive records instead of posting.
class RecordingEmitter : public virtual AnalyticsEmitter {
public:
    void emit(const std::string& eventName, const ContextDictionary& context) const override {
        std::lock_guard lock(mutex_);
        emitted_.push_back({eventName, context});
    }
    std::vector<EmittedEvent> emitted() const {
        std::lock_guard lock(mutex_);
        return emitted_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<EmittedEvent> emitted_;
};

} // namespace analytics::testing
