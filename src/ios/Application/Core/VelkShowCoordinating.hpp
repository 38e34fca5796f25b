#pragma once
// What the root coordinator needs of the show page's coordinator: the player link it opens once
// the show has loaded (set before `start()`). The show coordinator adopts it.
#include <optional>

#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkShowCoordinating {
public:
    virtual ~VelkShowCoordinating() = default;
    virtual std::optional<VelkLink> presentPlayerLink() const = 0;
    virtual void setPresentPlayerLink(std::optional<VelkLink> link) = 0;
};

} // namespace tovix
