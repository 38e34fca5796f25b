/*
 * Stores the flag and passes each setting on to a single optional observer.
 */
#include "core-search/NetworkActivityIndicator.hpp"

namespace coresearch {

namespace {
bool visibleFlag = false;
// The function-local static is constructed on first use, so an early setObserver call finds it
// ready.
std::function<void(bool)>& observerSlot() {
    static std::function<void(bool)> observer;
    return observer;
}
} // namespace

bool NetworkActivityIndicator::isVisible() {
    return visibleFlag;
}

void NetworkActivityIndicator::setVisible(bool visible) {
    visibleFlag = visible;
    // The observer runs after the flag is stored, and also when the value is unchanged.
    if (auto& observer = observerSlot())
        observer(visible);
}

void NetworkActivityIndicator::setObserver(std::function<void(bool)> observer) {
    observerSlot() = std::move(observer);
}

} // namespace coresearch
