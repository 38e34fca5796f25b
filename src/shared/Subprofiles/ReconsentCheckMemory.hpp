#pragma once
// What the account provider answers as "consent granted": the last reconsent check that
// gave an answer. A failed check never switches tracking on: it keeps the last known
// answer, and before any answer consent counts as not granted.
#include <atomic>

namespace tovix {

class ReconsentCheckMemory {
public:
    void recordAnswer(bool mustReconsent) { state_ = mustReconsent ? State::mustReconsent : State::granted; }
    void recordFailure() {}
    // Back to unknown, for a log-out.
    void reset() { state_ = State::unknown; }
    bool isConsentGranted() const { return state_ == State::granted; }

private:
    enum class State { unknown, granted, mustReconsent };
    std::atomic<State> state_{State::unknown};
};

} // namespace tovix
