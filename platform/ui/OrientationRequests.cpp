/*
 * Keeps one process-wide record of orientation requests. Both kinds are appended to the same list,
 * so their relative order survives, and a device value is also stored apart as the latest one.
 * Writing 3 and then 1 leaves two requests and a latest value of 1.
 */
#include "platform/ui/OrientationRequests.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {
namespace {

struct State {
    std::vector<OrientationRequest> requests;
    std::optional<int> deviceValue;
};

State& state() {
    // Built on first use and shared by the static methods.
    static State s;
    return s;
}

} // namespace

void OrientationRequests::requestGeometryUpdate(InterfaceOrientationMask orientations) {
    requireMainThread("ui", "OrientationRequests::requestGeometryUpdate");
    state().requests.push_back({OrientationRequest::Kind::sceneGeometryUpdate, orientations, 0});
}

void OrientationRequests::setDeviceOrientationValue(int value) {
    requireMainThread("ui", "OrientationRequests::setDeviceOrientationValue");
    state().requests.push_back({OrientationRequest::Kind::deviceOrientationValue, {}, value});
    state().deviceValue = value;
}

std::optional<int> OrientationRequests::deviceOrientationValue() { return state().deviceValue; }

std::vector<OrientationRequest> OrientationRequests::all() { return state().requests; }

// Clears the list and the latest value together.
void OrientationRequests::reset() { state() = State{}; }

} // namespace platform::ui
