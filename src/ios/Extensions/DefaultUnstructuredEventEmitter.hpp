#pragma once
// The stateless emitter handed to components that hold an emitter instead of being one.
#include <memory>

#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"

namespace tovix {

class DefaultUnstructuredEventEmitter final : public ConditionalUnstructuredEventEmitter {
public:
    DefaultUnstructuredEventEmitter() = default;
    static std::shared_ptr<DefaultUnstructuredEventEmitter> create() {
        return std::make_shared<DefaultUnstructuredEventEmitter>();
    }
};

} // namespace tovix
