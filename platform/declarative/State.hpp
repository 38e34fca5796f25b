#pragma once
// View-local state and bindings.
//
// A State<T> is a handle on storage the hosting controller keeps for one shown node (by its
// place in the tree), so the value survives re-renders of that node and is dropped when the
// node leaves the tree. Handles may be copied into closures and delayed tasks: a write goes
// to the shown node's storage and asks the host for a render in a later main-queue turn
// (every write, equal values too). A write after the node has gone changes nothing on screen.
// Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/MainThread.hpp"

namespace platform::declarative {

// A read and a write of a value kept elsewhere.
template <typename T> class Binding {
public:
    Binding() = default;
    Binding(std::function<T()> get, std::function<void(const T&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](const T&) {});
    }
    T get() const { return get_ ? get_() : T{}; }
    void set(const T& value) const {
        if (set_) {
            set_(value);
        }
    }
    explicit operator bool() const { return static_cast<bool>(get_); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

namespace detail {
struct StateCellBase {
    virtual ~StateCellBase() = default;
    // Set by the host: asks for a render. Empty once the node has left the tree.
    std::function<void()> invalidate;
};
template <typename T> struct StateCell : StateCellBase {
    explicit StateCell(T initial) : value(std::move(initial)) {}
    T value;
};
} // namespace detail

template <typename T> class State {
public:
    explicit State(std::shared_ptr<detail::StateCell<T>> cell) : cell_(std::move(cell)) {}
    const T& get() const { return cell_->value; }
    void set(T value) const {
        ui::requireMainThread("State", "set");
        cell_->value = std::move(value);
        if (cell_->invalidate) {
            cell_->invalidate();
        }
    }
    Binding<T> binding() const {
        auto cell = cell_;
        return Binding<T>([cell] { return cell->value; }, [self = *this](const T& v) { self.set(v); });
    }

private:
    std::shared_ptr<detail::StateCell<T>> cell_;
};

} // namespace platform::declarative
