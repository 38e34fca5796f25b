#pragma once
// Measurement-protocol parameters from an event's flat text parameters. map() renames
// them by the event's mapping file and adds the application id; the builders
// compose the protocol's event fields from well-known data-layer keys. A value type
// without shared state: any thread, concurrently.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/GA/EventMapping.hpp"

namespace analytics {

class GAMapper {
public:
    using Parameters = std::map<std::string, std::string>;

    explicit GAMapper(GADirectSupportedApps app, std::vector<std::string> ignoreableScreenTypes = {});

    const std::string& toolName() const { return toolName_; }
    const std::string& appName() const { return appName_; }
    const std::vector<std::string>& ignoreableScreenTypes() const { return ignoreableScreenTypes_; }

    // The hit parameters of an event: each input entry under the names of the GA parameters
    // whose friendly name is its key (its own key when none), plus "aid". Without a
    // mapping file, a "GA" target or GA parameters, the input unchanged.
    template <MappableParametersNamesSpec E> Parameters map(const Parameters& parameters, E event) const {
        return mapped(parameters, EventSpec::spec(event, appName_));
    }

    // "<screen type> <title> : <content source>".
    std::string getFormattedScreenName(const Parameters& parameters) const;

    Parameters mandatoryMediaPrerollEventParameters(const Parameters& parameters) const;
    Parameters mandatoryMediaPlayEventParameters(const Parameters& parameters) const;
    Parameters mandatoryMediaPauseEventParameters(const Parameters& parameters) const;
    // Removes "e_elapsedseconds" from parameters when the progress is below 60 seconds.
    Parameters mandatoryMediaProgressEventParameters(Parameters& parameters, double progress,
                                                     std::optional<double> lastReportedProgress) const;
    Parameters mandatoryMediaProgressPercentEventParameters(const Parameters& parameters,
                                                            double percentage) const;
    Parameters mandatoryMediaCompleteParameters(const Parameters& parameters) const;
    // None unless the three campaign keys are all present.
    std::optional<Parameters> mandatoryDeeplinkingEventParameters(const Parameters& parameters) const;
    // None unless "ue_label" and "ue_action" are both present.
    std::optional<Parameters> mandatoryUnstructuredEventParameters(const Parameters& parameters) const;
    // Empty for user events other than the device links and the reconsent answers.
    Parameters mandatoryUserEventParameters(Event::user event, const Parameters& parameters) const;
    // Rewrites the search keys in place.
    void addMandatorySearchEventParameter(Parameters& parameters) const;
    // From the module context's sub-category, action and rich label; empty (with a
    // diagnostic) when one of them is not text.
    Parameters mandatoryModuleEventparameters(Event::module event, const ContextDictionary& context) const;

private:
    Parameters mapped(const Parameters& parameters, const std::shared_ptr<const EventSpec>& spec) const;

    std::string contentType(const Parameters& p) const;
    std::string prerollTitle(const Parameters& p) const;
    std::string streamType(const Parameters& p) const;
    std::string source(const Parameters& p) const;
    std::optional<ContentSource> contentSource(const Parameters& p) const;
    std::string progressPercentSuffix(double percentage) const;
    std::string majorMediaTitle(const Parameters& p) const;

    std::string toolName_ = "GA";
    std::string appName_;
    std::vector<std::string> ignoreableScreenTypes_;
};

} // namespace analytics
