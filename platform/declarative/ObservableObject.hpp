#pragma once
// Observable objects and their published properties.
//
// Every assignment to a Published property (equal values too) first sends the owner's
// objectWillChange, then assigns through the reactive published property, which sends the
// new value to its subscribers before it stores it. A hosting controller that observes the
// object renders again in a later main-queue turn, when the new value is stored: a render
// never reads a stale value. Main thread only.
#include <memory>

#include "platform/core/Result.hpp"
#include "platform/declarative/State.hpp"
#include "platform/reactive/Subjects.hpp"

namespace platform::declarative {

class ObservableObject {
public:
    virtual ~ObservableObject() = default;
    const reactive::PassthroughSubject<Unit>& objectWillChange() const { return objectWillChange_; }

private:
    reactive::PassthroughSubject<Unit> objectWillChange_;
};

template <typename T> class Published {
public:
    Published(ObservableObject& owner, T initial = T{}) : owner_(owner), value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(const T& value) {
        set(value);
        return *this;
    }
    void set(const T& value) {
        ui::requireMainThread("Published", "set");
        owner_.objectWillChange().send();
        value_.set(value);
    }
    T get() const { return value_.get(); }
    operator T() const { return get(); }
    // The current value at subscription, then every assignment (before it is stored).
    reactive::Publisher<T, reactive::Never> publisher() const { return value_.publisher(); }

private:
    ObservableObject& owner_;
    reactive::Published<T> value_;
};

// A binding that reads and assigns an owner's published property; it holds the owner weakly
// (reads give T{} and writes do nothing once the owner is gone).
template <typename O, typename T>
Binding<T> bind(const std::shared_ptr<O>& owner, Published<T> O::*property) {
    std::weak_ptr<O> weak = owner;
    return Binding<T>(
        [weak, property] {
            auto o = weak.lock();
            return o ? ((*o).*property).get() : T{};
        },
        [weak, property](const T& v) {
            if (auto o = weak.lock()) {
                ((*o).*property).set(v);
            }
        });
}

} // namespace platform::declarative
