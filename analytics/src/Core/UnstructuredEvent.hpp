#pragma once
// Free-form events of the app family, sent as "App.unstructured": a label and named
// text parameters, cut to fixed lengths in user-perceived characters and marked
// with the prefix "ue_".
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticsEmitter.hpp"

namespace analytics {

struct UnStructuredAppEventContextKeys {
    UnStructuredAppEventContextKeys() = delete;
    static constexpr std::string_view labelKey = "label";
    static constexpr std::string_view actionKey = "action";
    static constexpr std::string_view eventStringKeyPrefix = "ue_";
};

// The first 40 characters.
std::string eventNameLengthSanitized(std::string_view text);
// "ue_" and the text, cut to 40 characters.
std::string generateUnstructuredString(std::string_view text);
// The first 100 characters.
std::string parameterValueSanitized(std::string_view text);

class UnstructuredAppEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    virtual std::string label() const = 0;
    virtual std::map<std::string, std::string> parameters() const = 0;
    Event::family eventFamily() const override { return Event::family::app; }
    // "EventFamilyNameKey", "label" and one prefixed, cut entry per parameter.
    ContextDictionary eventContext() const override;
};

class UnstructuredEventContext : public UnstructuredAppEventContextProtocol {
public:
    UnstructuredEventContext(std::string_view label,
                             std::optional<std::map<std::string, std::string>> parameters,
                             bool shouldAddPrefixToLabel);
    std::string label() const override { return label_; }
    std::map<std::string, std::string> parameters() const override { return parameters_; }

private:
    std::string label_;
    std::map<std::string, std::string> parameters_;
};

class UnstructuredEventEmitter : public virtual AnalyticsEmitter {
public:
    virtual void
    emitUnstructuredEvent(std::string_view label,
                          std::optional<std::map<std::string, std::string>> firebaseCustomDimensions,
                          bool shouldAddPrefixToLabel = true) const;
};

} // namespace analytics
