#include "analytics/src/Core/SubjectPreferencesEventContext.hpp"

namespace analytics {

SubjectPreferencesEventContext::SubjectPreferencesEventContext(
    Category category, ContentType contentType, Source source, ContentSource contentSource,
    std::string property, Action action, std::string uri, std::string target, std::string screenType,
    std::optional<UserConsent> userConsent, std::optional<double> value)
    : category(category), contentType(contentType), action(std::move(action)),
      moduleEventContext(ModuleEventContext::Arguments{
          .category = PredefinedOrCustomName<ModuleCategory>::predefined(ModuleCategory::module),
          .label = PredefinedOrCustomName<ModuleLabel>::custom(contentType.id()),
          .action = PredefinedOrCustomName<ModuleAction>::predefined(ModuleAction::display),
          .property = std::move(property),
          .userConsent = std::move(userConsent),
          .uri = std::move(uri),
          .screenType = std::move(screenType),
          .value = value,
      }),
      source(std::move(source)), contentSource(contentSource), target(std::move(target)), value(value) {}

ContextDictionary SubjectPreferencesEventContext::eventContext() const {
    ContextDictionary out = moduleEventContext.eventContext();
    out.set(std::string(ModuleEventContext::eventCategoryKey), analytics::value(category));
    out.set(std::string(Event::eventFamilyNameKey), rawString(eventFamily()));
    out.set(std::string(eventContentTypeKey), contentType.title());
    out.set(std::string(eventIDKey), contentType.id());
    out.set(std::string(eventActionKey), action.value());
    out.set(std::string(eventSourceKey), source.value());
    out.set(std::string(eventContentSourceKey), rawString(contentSource));
    out.set(std::string(eventTargetKey), target);
    if (value)
        out.set(std::string(eventValueKey), *value);
    else
        out.erase(std::string(eventValueKey));
    return out;
}

void SubjectPreferencesAnalyticsEmitter::emitSubjectPreferencesEvent(
    Event::subjectPreferences event, const SubjectPreferencesEventContextProtocol& eventContextInfo) const {
    emit(rawString(event), eventContextInfo.eventContext());
}

} // namespace analytics
