#pragma once
// What the root coordinator needs of the search screen's coordinator: the object it hands itself
// back to when it closes (kept weakly). The search coordinator adopts it.
#include <memory>

#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkSearchCoordinating {
public:
    virtual ~VelkSearchCoordinating() = default;
    virtual std::shared_ptr<VelkCoordinatorDismissable> dismissDelegate() const = 0;
    virtual void setDismissDelegate(const std::shared_ptr<VelkCoordinatorDismissable>& delegate) = 0;
};

} // namespace tovix
