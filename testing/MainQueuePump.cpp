#include "testing/MainQueuePump.hpp"
#include "testing/Quiet.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/net/URLSession.hpp"
#include "testing/ProcessEnd.hpp"

namespace testing {

using platform::dispatch::RunLoop;

namespace {
// Every suite on the pump ends as the app does.
[[maybe_unused]] const bool pumpSuitesDrainAtEnd = drainAtProcessEnd();

constexpr std::size_t maxTurns = 1'000'000;
// How long a delayed block on another queue may take before the pump moves on.
constexpr auto delayedWorkBound = std::chrono::seconds(5);
// A wait this long means something is stuck, even on a loaded machine under the sanitizers.
std::atomic<std::chrono::milliseconds::rep> stuckBoundMs{60'000};
// How long runUntil still watches for work it cannot see (a thread of the test's own posting
// to main) once everything it can see is quiet, before it answers false.
constexpr auto quietGrace = std::chrono::milliseconds(250);

std::size_t drain() {
    std::size_t turns = RunLoop::main().runUntilIdle(maxTurns);
    if (turns >= maxTurns)
        ADD_FAILURE() << "the main queue never became idle (" << turns << " turns)";
    return turns;
}

// Lets the delayed blocks handed to other queues finish, then runs what they posted.
void settle() {
    for (int round = 0; round < 100; ++round) {
        RunLoop::main().waitForDelayedWork(delayedWorkBound);
        if (drain() == 0)
            return;
    }
}

std::mutex& heldMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::map<int, std::function<std::size_t()>>& heldSources() {
    static auto* sources = new std::map<int, std::function<std::size_t()>>;
    return *sources;
}

// Other threads first, main last: work they hand main is queued before they count as done.
// Work passes both ways between the transfers and the queues (an answer handed to a queue, a
// block starting a request), each counted until it has handed on: read twice round, a hand-over
// between the two reads is seen by the second.
bool othersQuiet() {
    const auto transfersQuiet = [] {
        return platform::net::URLSession::tasksInFlightEverywhere() <= HeldAnswers::now();
    };
    const auto queuesQuiet = [] { return platform::dispatch::diagnostics::busyBlocks() == 0; };
    return transfersQuiet() && queuesQuiet() && transfersQuiet() && queuesQuiet();
}

bool mainQueued() {
    return RunLoop::main().waitForWork(std::chrono::nanoseconds(0));
}

std::shared_ptr<platform::ManualClock> installedManualClock() {
    return std::dynamic_pointer_cast<platform::ManualClock>(platform::Clock::shared());
}

// Moves the manual clock to `at` and runs what fell due, as advance() does at each step.
void stepTo(platform::ManualClock& clock, platform::TimeInterval at) {
    const platform::TimeInterval now = clock.monotonicNow();
    if (at > now)
        clock.advance(at - now);
    RunLoop::main().fireDue(std::max(at, clock.monotonicNow()));
    settle();
}
} // namespace

HeldAnswers::HeldAnswers(std::function<std::size_t()> count) {
    static int nextId = 0;
    std::lock_guard lock(heldMutex());
    id_ = ++nextId;
    heldSources()[id_] = std::move(count);
}

HeldAnswers::~HeldAnswers() {
    std::lock_guard lock(heldMutex());
    heldSources().erase(id_);
}

std::size_t HeldAnswers::now() {
    std::lock_guard lock(heldMutex());
    std::size_t held = 0;
    for (const auto& [id, count] : heldSources())
        held += count();
    return held;
}

std::size_t MainQueuePump::runUntilIdle() {
    return drain();
}

std::shared_ptr<platform::ManualClock> MainQueuePump::manualClock() {
    auto manual = installedManualClock();
    if (!manual)
        platform::fatal("MainQueuePump needs a ManualClock installed as the shared clock");
    return manual;
}

std::chrono::milliseconds safetyNet() {
    return std::chrono::milliseconds(stuckBoundMs.load());
}

ScopedSafetyNet::ScopedSafetyNet(std::chrono::milliseconds bound) : previous_(safetyNet()) {
    stuckBoundMs = bound.count();
}

ScopedSafetyNet::~ScopedSafetyNet() {
    stuckBoundMs = previous_.count();
}

bool isQuiet() {
    drain();
    return othersQuiet() && !mainQueued();
}

std::string pumpState() {
    std::string out = fmt::format(
        "main queue {}, blocks of other queues busy {}, HTTP tasks in flight {} (answers held {})",
        mainQueued() ? "has work queued" : "idle", platform::dispatch::diagnostics::busyBlocks(),
        platform::net::URLSession::tasksInFlightEverywhere(), HeldAnswers::now());
    if (auto clock = installedManualClock()) {
        out += fmt::format(", virtual time {}", clock->monotonicNow());
        if (auto next = RunLoop::main().nextDeadline())
            out += fmt::format(", next deadline {}", *next);
    }
    return out;
}

void MainQueuePump::advance(platform::TimeInterval seconds) {
    auto clock = manualClock();
    settle();
    const platform::TimeInterval target = clock->monotonicNow() + std::max(0.0, seconds);
    for (;;) {
        auto next = RunLoop::main().nextDeadline();
        if (!next || *next > target + 1e-9)
            break;
        // The clock's listener fires what is due; stepTo also catches a deadline that the
        // sum missed by a rounding error.
        stepTo(*clock, *next);
    }
    stepTo(*clock, target);
}

bool runUntilQuiet() {
    const auto deadline = std::chrono::steady_clock::now() + safetyNet();
    for (;;) {
        drain();
        if (othersQuiet() && !mainQueued())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ADD_FAILURE() << "the process never became quiet: " << pumpState();
            return false;
        }
        RunLoop::main().waitForWork(std::min<std::chrono::nanoseconds>(deadline - now, std::chrono::milliseconds(2)));
    }
}

bool MainQueuePump::runUntil(const std::function<bool()>& predicate, std::chrono::milliseconds bound) {
    const auto start = std::chrono::steady_clock::now();
    auto clock = installedManualClock();
    if (!clock) {
        const auto deadline = start + bound;
        for (;;) {
            drain();
            if (predicate())
                return true;
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            RunLoop::main().waitForWork(std::min<std::chrono::nanoseconds>(deadline - now, std::chrono::milliseconds(2)));
        }
    }
    const auto stuck = start + safetyNet();
    const platform::TimeInterval limit =
        clock->monotonicNow() + std::chrono::duration<double>(bound).count() + 1e-9;
    // A short bound asks for a short look: it caps the grace too.
    const auto grace = std::min<std::chrono::steady_clock::duration>(quietGrace, bound);
    std::optional<std::chrono::steady_clock::time_point> quietSince;
    for (;;) {
        drain();
        if (predicate())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (othersQuiet() && !mainQueued()) {
            // Nothing the pump can see is left to make the predicate hold but time.
            if (auto next = RunLoop::main().nextDeadline(); next && *next <= limit) {
                stepTo(*clock, *next);
                quietSince.reset();
                continue;
            }
            if (!quietSince)
                quietSince = now;
            else if (now - *quietSince >= grace)
                return false;
        } else {
            quietSince.reset();
        }
        if (now >= stuck) {
            ADD_FAILURE() << "runUntil: still waiting after "
                          << std::chrono::duration_cast<std::chrono::seconds>(now - start).count()
                          << " s of real time: " << pumpState();
            return false;
        }
        RunLoop::main().waitForWork(std::min<std::chrono::nanoseconds>(stuck - now, std::chrono::milliseconds(2)));
    }
}

void MainQueueTest::SetUp() {
    RunLoop::main().reset();
    clock_ = std::make_shared<platform::ManualClock>();
    sharedClock_.emplace(scopedClock(clock_));
}

void MainQueueTest::TearDown() {
    RunLoop::main().reset();
    sharedClock_.reset();
}

} // namespace testing
