/*
 * Checks what the push notification emitter posts for the permission prompt and for notifications:
 * event names, whole contexts and their order. Each posting test creates a PostedEvents before it
 * calls a View, then compares the collected list with contexts built by prompt(), unstructured()
 * or the module() lambda. With the flag argument off an operation posts one event; with it on, an
 * unstructured event follows. The View also counts calls to its own emit, and that count must stay
 * zero.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/PushNotificationEventsEmitter.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;

namespace {
// A view whose own emit would record: the push defaults must not use it.
struct View : PushNotificationEventsEmitter, AnalyticsEmitter {
    // Counts and does not forward, so an event sent this way would both raise the count and be
    // absent from the posted list. The override is const, hence the mutable counter.
    void emit(const std::string&, const ContextDictionary&) const override { ++ownEmits; }
    mutable int ownEmits = 0;
};

// Reports as authenticatedNoConsent, which differs from the guest status expected of the screen
// view, so the tests can tell whether an operation used its consent argument.
const auto consent = UserConsent::disableTracking();

// Goes through the real context class, so equality with it only proves that emitter and class
// agree. The literal key checks in the first test pin the actual texts.
PushPromptScreenViewContext prompt(std::optional<LinkReferrer> referrer = std::nullopt) {
    return PushPromptScreenViewContext("noti_permission_prompt", "noti_permission_prompt", "noti_permission",
                                       "app://noti_permission/noti_permission_prompt", std::move(referrer));
}

// Label and parameter keys must be passed here with their "ue_" prefix already on: the emitter is
// given "from" and the expected entry says "ue_from".
ContextDictionary unstructured(const char* label, ContextDictionary parameters = {}) {
    ContextDictionary out{{"EventFamilyNameKey", "App"}, {"label", label}};
    out.merge(parameters);
    return out;
}
} // namespace

TEST(PushNotificationEvents, PermissionShownIsAScreenView) {
    PostedEvents posted;
    View view;
    const auto referrer = LinkReferrer(ModuleType::Screen, "home", ContentSource::app, 0, "m", std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
    // The campaign "camp" and a non-guest consent are passed on purpose, to show below that
    // neither reaches the context.
    view.emitSystemNotificationPermissionShown("camp", consent, referrer, false, std::nullopt);
    // ASSERT and not EXPECT: the checks that follow read a single entry and make no sense with
    // another count.
    ASSERT_EQ(posted.all().size(), 1u);
    const auto ctx = posted.single().context;
    EXPECT_EQ(posted.single().name, "Screen.Viewed");
    EXPECT_EQ(ctx, prompt(referrer).eventContext());
    EXPECT_EQ(ctx["ScreenNameKey"], AnyValue("noti_permission_prompt"));
    EXPECT_EQ(ctx["TitleTitle"], AnyValue("noti_permission_prompt"));
    EXPECT_EQ(ctx["ScreenType"], AnyValue("noti_permission"));
    EXPECT_EQ(ctx["URI"], AnyValue("app://noti_permission/noti_permission_prompt"));
    EXPECT_EQ(contextValue<LinkReferrer>(ctx, "LinkReferrer"), referrer);
    // Neither consent nor campaign is used: a guest's entry, no "Source".
    EXPECT_EQ(contextValue<ConsentStatus>(ctx, "consented"), ConsentStatus::guest);
    EXPECT_EQ(view.ownEmits, 0);

    // With the flag: then the unstructured event, its label prefixed.
    view.emitSystemNotificationPermissionShown("other", UserConsent::guest(), std::nullopt, true,
                                               std::map<std::string, std::string>{{"from", "launch"}});
    // The list keeps growing within one PostedEvents: one event from the first call plus two from
    // this one. The assertion also guards the reads of entries 1 and 2.
    ASSERT_EQ(posted.all().size(), 3u);
    EXPECT_EQ(posted.all()[1], (Posted{"Screen.Viewed", prompt().eventContext()}));
    EXPECT_EQ(posted.all()[2], (Posted{"App.unstructured",
                                       unstructured("ue_noti_permission_shown", {{"ue_from", "launch"}})}));
}

TEST(PushNotificationEvents, ModuleInteractionsOfEachOperation) {
    struct Case {
        const char* name;
        // Takes the flag as a parameter so that the same operation runs once without and once with
        // the unstructured event. The label is compared only for the second run.
        std::function<void(const View&, bool)> call;
        ContextDictionary expected;
        const char* label;
    };
    // This and tovix must be declared before the table and outlive it, since its lambdas capture
    // them by reference.
    const auto tvShow = ContentType::predefined(PredefinedContentType::show);
    const auto tovix = ContentSourceType::predefined(ContentSource::tovix);
    // Holds the entries shared by all four operations, so a case lists only what is its own.
    // "Source" is the campaign passed to the call, unlike in the screen view, which has none.
    auto module = [](ContextDictionary specific) {
        ContextDictionary out{{"EventFamilyNameKey", "Module"},
                              {"ModuleEventKey", "Module.Interact"},
                              {"ModuleCategoryKey", "module"},
                              {"Language", "EN"},
                              {"Source", "camp"},
                              {"Trigger", "user initiated"},
                              {"consented", enumValue(ConsentStatus::authenticatedNoConsent)}};
        out.merge(specific);
        return out;
    };
    const Case cases[] = {
        {"allowed",
         [&](const View& v, bool flag) {
             v.emitSystemNotificationPermissionAllowed("camp", consent, flag, std::nullopt);
         },
         module({{"Id", "noti_permission_prompt"},
                 {"ScreenType", "noti_permission"},
                 {"TitleTitle", "noti_prompt_allow"},
                 {"ContentType", "module"},
                 {"ModuleSubCategoryKey", "module"},
                 {"ModuleLabelKey", "noti_permission_prompt"},
                 {"ModuleRichLabelKey", "app: noti_permission_prompt - app://button/noti_prompt_allow"},
                 {"ModuleActionKey", "click"},
                 {"ModulePropertyKey", "app://button/noti_prompt_allow"},
                 {"URI", "app://module/noti_permission_prompt"},
                 {"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::app))},
                 {"UserEventValue", "app://button/noti_prompt_allow"},
                 {"ModuleElementActionNameKey", "click"}}),
         "ue_noti_permission_allow_tapped"},
        {"denied",
         [&](const View& v, bool flag) {
             // Differs from the allowed case only in the button name, which shows up in the title,
             // rich label, property and user event value, and in the unstructured label.
             v.emitSystemNotificationPermissionDenied("camp", consent, flag, std::nullopt);
         },
         module({{"Id", "noti_permission_prompt"},
                 {"ScreenType", "noti_permission"},
                 {"TitleTitle", "noti_prompt_deny"},
                 {"ContentType", "module"},
                 {"ModuleSubCategoryKey", "module"},
                 {"ModuleLabelKey", "noti_permission_prompt"},
                 {"ModuleRichLabelKey", "app: noti_permission_prompt - app://button/noti_prompt_deny"},
                 {"ModuleActionKey", "click"},
                 {"ModulePropertyKey", "app://button/noti_prompt_deny"},
                 {"URI", "app://module/noti_permission_prompt"},
                 {"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::app))},
                 {"UserEventValue", "app://button/noti_prompt_deny"},
                 {"ModuleElementActionNameKey", "click"}}),
         "ue_noti_permission_deny_tapped"},
        {"tapped",
         [&](const View& v, bool flag) {
             v.emitNotificationTapped("n-1", "Breaking", tvShow, tovix, "camp", consent, flag, std::nullopt);
         },
         module({{"Id", "n-1"},
                 {"ScreenType", "noti_banner"},
                 {"TitleTitle", "Breaking"},
                 {"ContentType", "show"},
                 {"ModuleSubCategoryKey", "show"},
                 {"ModuleLabelKey", "n-1"},
                 {"ModuleRichLabelKey", "tovix: n-1 - app://button/noti_banner"},
                 {"ModuleActionKey", "click"},
                 {"ModulePropertyKey", "app://button/noti_banner"},
                 {"URI", "tovix://show/n-1"},
                 {"screenContentSource", AnyValue::box(tovix)},
                 {"UserEventValue", "app://button/noti_banner"},
                 {"ModuleElementActionNameKey", "click"}}),
         "ue_noti_tapped"},
        {"received",
         [&](const View& v, bool flag) {
             // Nothing was pressed, so the action is "received" and the target is an os_service
             // address in place of a button. The trigger is still expected to be "user initiated",
             // as it comes from module().
             v.emitNotificationReceived("n-2", "Quiet", tvShow, tovix, "camp", consent, flag, std::nullopt);
         },
         module({{"Id", "n-2"},
                 {"ScreenType", "noti_banner"},
                 {"TitleTitle", "Quiet"},
                 {"ContentType", "show"},
                 {"ModuleSubCategoryKey", "show"},
                 {"ModuleLabelKey", "n-2"},
                 {"ModuleRichLabelKey", "tovix: n-2 - app://os_service/notification_received"},
                 {"ModuleActionKey", "received"},
                 {"ModulePropertyKey", "app://os_service/notification_received"},
                 {"URI", "tovix://show/n-2"},
                 {"screenContentSource", AnyValue::box(tovix)},
                 {"UserEventValue", "app://os_service/notification_received"},
                 {"ModuleElementActionNameKey", "received"}}),
         "ue_noti_received"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so one operation's events cannot show up in the next comparison.
        // The two calls of a case share it, which is why the second comparison lists three
        // entries.
        PostedEvents posted;
        View view;
        c.call(view, false);
        EXPECT_EQ(posted.all(), (std::vector<Posted>{{"Module.Interact", c.expected}})) << c.name;
        c.call(view, true);
        // An absent map counts as empty.
        EXPECT_EQ(posted.all(), (std::vector<Posted>{{"Module.Interact", c.expected},
                                                     {"Module.Interact", c.expected},
                                                     {"App.unstructured", unstructured(c.label)}}))
            << c.name;
        // Read after both calls, so it covers the posts made with and without the flag.
        EXPECT_EQ(view.ownEmits, 0) << c.name;
    }
}

// The expected tables above spell these texts out as literals, so changing a constant means
// changing them there too.
TEST(PushNotificationEvents, Constants) {
    using C = PushNotificationEventContextConstants;
    EXPECT_EQ(C::contentId::permissionPromptId, "noti_permission_prompt");
    EXPECT_EQ(C::ScreenType::permissionPromptScreenId, "noti_permission");
    EXPECT_EQ(C::ScreenType::notificationbanner, "noti_banner");
    // These names carry no "ue_"; the prefix appears only in the posted label, as in "noti_tapped"
    // against "ue_noti_tapped".
    EXPECT_EQ(C::UnstructedEventNames::permissionPromptShown, "noti_permission_shown");
    EXPECT_EQ(C::UnstructedEventNames::allowButtonPressed, "noti_permission_allow_tapped");
    EXPECT_EQ(C::UnstructedEventNames::denyButtonPressed, "noti_permission_deny_tapped");
    EXPECT_EQ(C::UnstructedEventNames::notificationTapped, "noti_tapped");
    EXPECT_EQ(C::UnstructedEventNames::notificationReceived, "noti_received");
    EXPECT_EQ(C::ButtonNames::allowButton, "noti_prompt_allow");
    EXPECT_EQ(C::ButtonNames::denyButton, "noti_prompt_deny");
    // Same text as the screen type of that name; the tapped case expects it in both roles, as
    // ScreenType and at the end of the button address.
    EXPECT_EQ(C::ButtonNames::notificationbanner, "noti_banner");
}
