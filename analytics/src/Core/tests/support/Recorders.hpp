#pragma once
// Recording fakes for the analytics suites, and a fresh start for the shared last-report holder.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"

namespace analytics::test_support {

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

// A reporter that records every event it is handed, and the thread it ran on.
class RecordingReporter : public Reporter {
public:
    struct Call {
        std::string event;
        ContextDictionary context;
        std::thread::id thread;
    };
    // Runs inside report(), before the call is recorded.
    std::function<void(const std::string&, const ContextDictionary&)> onReport;

    void report(const std::string& event, const ContextDictionary& context) override {
        if (onReport)
            onReport(event, context);
        std::lock_guard lock(mutex_);
        calls_.push_back({event, context, std::this_thread::get_id()});
    }
    bool valid(const std::string&) const override { return true; }

    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& c : calls_)
            out.push_back(c.event);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// A register whose entered events are recorded instead of posted, by the emitter's primitive.
class RecordingRegistar : public ExperimentsRegistar, public RecordingEmitter {};

// Captures the contract diagnostics reported while it lives (on the reporting thread).
struct RecordedDiagnostics {
    RecordedDiagnostics() {
        previous = setContractDiagnosticObserver([this](const ContractDiagnostic& d) { seen.push_back(d); });
    }
    ~RecordedDiagnostics() { setContractDiagnosticObserver(previous); }
    ContractDiagnosticObserver previous;
    std::vector<ContractDiagnostic> seen;
};

// The shared holder forgets what the reporters last reported, so a case starts with none.
inline void forgetLastReports() {
    const auto& holder = AnalyticsLastContextHolder::sharedInstance();
    holder->setReportedContexts({});
    holder->setLastReportedValues({});
}

} // namespace analytics::test_support
