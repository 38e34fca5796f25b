#include "analytics/src/Core/ShareEventContext.hpp"

namespace analytics {

ContextDictionary ShareEventContext::eventContext() const {
    return ContextDictionary{{std::string(Event::eventFamilyNameKey), rawString(eventFamily())},
                             {std::string(sharedToKey), sharedTo}};
}

} // namespace analytics
