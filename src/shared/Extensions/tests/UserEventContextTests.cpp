// The app's user-event context through the core's dictionary and emitter.
#include <gtest/gtest.h>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "src/shared/Extensions/UserEventContext.hpp"

namespace user_event_context_tests {
namespace {

using analytics::contextString;
using analytics::Event;
using tovix::UserEventContext;

// No overrides: emitUserEvent comes from the interface itself.
struct Emitter : analytics::UserEventEmitter {};

// Values that were not set must leave their keys out of the dictionary altogether, not appear as
// empty texts.
TEST(AppUserEventContext, NewInstanceHasNoElementContextAndNoIdfa) {
    const UserEventContext context(Event::user::enabled, "captions", "on", analytics::UserConsent::guest());
    EXPECT_FALSE(context.elementContext());
    EXPECT_FALSE(context.idfa());
    const auto d = context.eventContext();
    EXPECT_FALSE(d.find("UserEventElementContext"));
    EXPECT_FALSE(d.find("deviceIDFA"));
    EXPECT_EQ(contextString(d, "EventFamilyNameKey"), "User");
    EXPECT_EQ(contextString(d, "UserEventKey"), "User.Enabled");
    EXPECT_EQ(contextString(d, "UserEventElement"), "captions");
    EXPECT_EQ(contextString(d, "UserEventValue"), "on");
    EXPECT_EQ(context.eventFamily(), Event::family::user);
    // The general contextInfo has to answer the same dictionary as eventContext, so code that
    // knows just the base type sends the same data.
    EXPECT_EQ(context.contextInfo(), d);
}

TEST(AppUserEventContext, AbsentValueGivesTheBundleIdentifier) {
    // The third argument is the value. When it is absent, the application's identifier takes its
    // place, so the entry is still present.
    const UserEventContext context(Event::user::disabled, "autoplay", std::nullopt, std::nullopt);
    EXPECT_EQ(contextString(context.eventContext(), "UserEventValue"), analytics::AppInfo::appID());
}

TEST(AppUserEventContext, CategoryIsAppAndLaterSettingsTravel) {
    UserEventContext context(Event::user::clicked, "button", "x", analytics::UserConsent::disableTracking());
    EXPECT_EQ(context.contentCategory().value(), "app");
    // These setters run after construction, and the dictionary is asked for afterwards. "toggle"
    // replacing "button" shows that it is made from the present values and not from those given to
    // the constructor.
    context.setElementContext("settings");
    context.setIdfa("idfa-1");
    context.setElement("toggle");
    const auto d = context.eventContext();
    EXPECT_EQ(contextString(d, "UserEventCategory"), "app");
    EXPECT_EQ(contextString(d, "UserEventElementContext"), "settings");
    EXPECT_EQ(contextString(d, "deviceIDFA"), "idfa-1");
    EXPECT_EQ(contextString(d, "UserEventElement"), "toggle");
    // Consent with tracking disabled is reported as authenticatedNoConsent.
    EXPECT_EQ(analytics::contextValue<analytics::ConsentStatus>(d, "consented"),
              analytics::ConsentStatus::authenticatedNoConsent);
}

TEST(AppUserEventContext, EmittedWithTheGivenEventAndTraceId) {
    // Created before the emission so that it can catch the event.
    analytics::events_test::PostedEvents posted;
    const UserEventContext context(Event::user::enabled, "captions", "on", std::nullopt);
    // The trace ID is handed over at emission and is not part of the const context, yet it must
    // arrive in the posted dictionary.
    Emitter().emitUserEvent(context.action(), context, std::string("trace-1"));
    const auto p = posted.single();
    EXPECT_EQ(p.name, "User.Enabled");
    EXPECT_EQ(contextString(p.context, "TraceID"), "trace-1");
}

} // namespace
} // namespace user_event_context_tests
