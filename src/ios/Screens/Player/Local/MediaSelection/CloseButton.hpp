#pragma once
// The picker's close control: a light cross in a 44 × 44 touch area, spoken as "Close".
// Main thread only.
#include <functional>
#include <string>

#include "platform/declarative/View.hpp"

namespace tovix {

struct CloseButton {
    std::function<void()> action;

    std::string name() const { return "CloseButton"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
