#include "analytics/src/Core/UnstructuredEvent.hpp"

#include "platform/core/Text.hpp"

namespace analytics {

std::string eventNameLengthSanitized(std::string_view text) {
    return platform::prefixGraphemes(text, 40);
}

std::string generateUnstructuredString(std::string_view text) {
    return platform::prefixGraphemes(
        std::string(UnStructuredAppEventContextKeys::eventStringKeyPrefix) + std::string(text), 40);
}

std::string parameterValueSanitized(std::string_view text) {
    return platform::prefixGraphemes(text, 100);
}

ContextDictionary UnstructuredAppEventContextProtocol::eventContext() const {
    ContextDictionary out{{std::string(Event::eventFamilyNameKey), rawValue(Event::family::app)},
                          {std::string(UnStructuredAppEventContextKeys::labelKey), label()}};
    for (const auto& [name, value] : parameters())
        out.set(generateUnstructuredString(name), parameterValueSanitized(value));
    return out;
}

UnstructuredEventContext::UnstructuredEventContext(
    std::string_view label, std::optional<std::map<std::string, std::string>> parameters,
    bool shouldAddPrefixToLabel)
    : parameters_(parameters ? std::move(*parameters) : std::map<std::string, std::string>{}) {
    const std::string cut = eventNameLengthSanitized(label);
    label_ = shouldAddPrefixToLabel ? generateUnstructuredString(cut) : cut;
}

void UnstructuredEventEmitter::emitUnstructuredEvent(
    std::string_view label, std::optional<std::map<std::string, std::string>> firebaseCustomDimensions,
    bool shouldAddPrefixToLabel) const {
    const UnstructuredEventContext context(label, std::move(firebaseCustomDimensions),
                                           shouldAddPrefixToLabel);
    emit(rawString(Event::app::unstructured), context.contextInfo());
}

} // namespace analytics
