#pragma once
// Something that stands for a colour.
#include "platform/ui/Color.hpp"

namespace plume {

class UIColorRepresentable {
public:
    virtual ~UIColorRepresentable() = default;
    virtual platform::ui::Color color() const = 0;
};

} // namespace plume
