#pragma once
// A process-wide value (a shared setting, an installed provider, a switch) set for one case
// and put back afterwards: every fixture that sets one holds it in a ScopedValue, so no case
// sees what another left behind, whatever the order the cases run in.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace testing {

template <typename T>
class ScopedValue {
public:
    using Setter = std::function<void(T)>;

    // Sets `value`; the destructor puts back what `current` read before.
    template <typename Current>
    ScopedValue(Current current, Setter set, T value) : set_(std::move(set)), previous_(current()) {
        set_(std::move(value));
    }
    // For a value that cannot be read back: the destructor sets `restore`.
    static ScopedValue restoring(Setter set, T value, T restore) {
        return ScopedValue(std::move(set), std::move(value), std::move(restore), 0);
    }
    ~ScopedValue() {
        if (set_ && previous_)
            set_(std::move(*previous_));
    }
    ScopedValue(ScopedValue&& other) noexcept
        : set_(std::move(other.set_)), previous_(std::exchange(other.previous_, std::nullopt)) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ScopedValue& operator=(ScopedValue&&) = delete;

    // Sets another value inside the scope; the one from before the scope still comes back.
    void set(T value) { set_(std::move(value)); }

private:
    ScopedValue(Setter set, T value, T restore, int) : set_(std::move(set)), previous_(std::move(restore)) {
        set_(std::move(value));
    }

    Setter set_;
    std::optional<T> previous_;
};

// A kind of settings with a static current() and setCurrent() (the deployment, search,
// collectors' settings), installed for a scope.
template <typename S>
ScopedValue<S> scopedCurrent(S value) {
    return {S::current, S::setCurrent, std::move(value)};
}

// The one installed object of a kind with a static shared() and setShared() (the user-state
// updater, the cast manager), replaced for a scope: `scopedShared<Kind>(object)`.
template <typename S> ScopedValue<std::shared_ptr<S>> scopedShared(std::shared_ptr<S> object) {
    return {S::shared, S::setShared, std::move(object)};
}

} // namespace testing
