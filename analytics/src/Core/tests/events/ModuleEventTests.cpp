/*
 * Checks the module event from its vocabularies up to the posted event. A ModuleEventContext is
 * built from an Arguments struct or through the `view` and `interact` factories, which derive
 * missing texts from the given ones; its dictionary then adds optional, interaction and consent
 * entries to a base of 15. `minimal` supplies those base arguments, and the dictionary tests
 * change a few fields at a time and count what was added. The emitter tests show that the event
 * name comes from the call while the dictionary comes from the context, so the two can disagree.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;
using Category = PredefinedOrCustomName<ModuleCategory>;
using Label = PredefinedOrCustomName<ModuleLabel>;
using Action = PredefinedOrCustomName<ModuleAction>;

// A predefined-value adopter that answers its value itself.
enum class Shelf { top, bottom };
// The raw texts are "top" and "bottom"; the value defined below differs from them on purpose, so a
// test can tell which of the two was used.
VELK_RAW_VALUES(Shelf, {Shelf::top, "top"}, {Shelf::bottom, "bottom"});
// Opts the enumeration in to the predefined values. This and the next specialization must come
// before the first use of PredefinedOrCustomName<Shelf>, because C++ does not allow specializing a
// template after it was implicitly instantiated.
template <> inline constexpr bool analytics::adoptsPredefinedValue<Shelf> = true;
// Shelf::top has the raw text "top" and gets the value "shelf-top" through this prefix.
template <> struct analytics::PredefinedValueOf<Shelf> {
    static std::string value(Shelf s) { return "shelf-" + rawString(s); }
};

namespace module_event_tests {

namespace {
const std::string family = "EventFamilyNameKey";
// Used both to build contexts and to write expectations, where it is boxed as the whole
// ContentSourceType rather than as its text.
const auto app = ContentSourceType::predefined(ContentSource::app);
const auto screenType = ContentType::predefined(PredefinedContentType::screen);

// Sets the fields without which these tests can't build a context and leaves the rest to their
// defaults. Designated initialisers must keep the order in which Arguments declares its members,
// so a new field goes in at its declared place.
ModuleEventContext::Arguments minimal(Event::module event = Event::module::view) {
    return {.event = event,
            .category = Category::predefined(ModuleCategory::module),
            .label = Label::custom("Trending"),
            .action = Action::predefined(ModuleAction::view),
            .property = "home",
            .uri = "app://screen/home",
            .screenType = "home"};
}

// Returns a fresh but equal value on each call, so one can be stored and another compared with it.
CollectionEventContext rail() {
    return CollectionEventContext(ContentSource::tovix, "col-1", "v1", "mod-1", "Trending", "home", 2,
                                  {CollectionItem("c1", std::nullopt, MediaType::Show, ContentSource::tovix)},
                                  std::nullopt, std::nullopt);
}

using Diagnostics = test_support::RecordedDiagnostics;

// Concrete emitter without behaviour of its own; it also serves as the parameter of
// RecordingEmitter.
struct Coordinator : ModuleEventEmitter {};

// A conformer with its own dictionary.
struct OwnDictionary : ModuleEventContext {
    // Starts from the minimal context, so when the override below is bypassed the result can be
    // compared with a plain minimal context.
    OwnDictionary() : ModuleEventContext(minimal()) {}
    ContextDictionary eventContext() const override { return {{"own", true}}; }
};
} // namespace

TEST(ModuleVocabulary, TextsAndConversions) {
    // Order counts in these lists, as the vectors are compared element by element.
    EXPECT_EQ(allRawValues<ModuleLabel>(),
              (std::vector<std::string>{"app_installs", "view_content", "audio_stream_start", "audio_start",
                                        "video_stream_start", "video_start", "add_to_watch_list", "download",
                                        "add_to_my_programs", "add_to_playlist", "add_to_streaming_service",
                                        "screen", "system_permission_screen"}));
    EXPECT_EQ(allRawValues<ModuleCategory>(),
              (std::vector<std::string>{"module", "reconsent", "pushNotification"}));
    EXPECT_EQ(allRawValues<ModuleAction>(), (std::vector<std::string>{"display", "view"}));
    EXPECT_EQ(fromRawValue<ModuleLabel>("screen"), ModuleLabel::screen);
    EXPECT_EQ(fromRawValue<ModuleLabel>("Screen"), std::nullopt);
    // Trailing space is not trimmed when converting from text; a custom name further down keeps
    // its trailing space too.
    EXPECT_EQ(fromRawValue<ModuleLabel>("screen "), std::nullopt);
    EXPECT_EQ(value(ModuleCategory::pushNotification), "pushNotification");
    EXPECT_EQ(Category::predefined(ModuleCategory::reconsent).value(), "reconsent");
    EXPECT_EQ(Category::custom("Mine ").value(), "Mine ");
    EXPECT_EQ(Label::custom("").value(), "");
    // The two accessors exclude each other: a custom name has no predefined side, even when its
    // text might look like a known action.
    EXPECT_EQ(Action::custom("click").asCustom(), "click");
    EXPECT_EQ(Action::custom("click").asPredefined(), std::nullopt);
    // The adopter's own value is honoured.
    EXPECT_EQ(PredefinedOrCustomName<Shelf>::predefined(Shelf::top).value(), "shelf-top");
    // The specialised value applies to the predefined form alone. The custom text "top" is not
    // matched against the enumeration and gets no prefix.
    EXPECT_EQ(PredefinedOrCustomName<Shelf>::custom("top").value(), "top");
    // Evaluated at compile time: if ContentSource satisfied the concept, this would not build.
    static_assert(!PredefinedValue<ContentSource>, "only the family's vocabularies adopt it");
}

TEST(InteractedElement, DerivedTexts) {
    struct Case {
        const char* name;
        InteractedElement element;
        const char* uri;
        const char* action;
        const char* label;
    };
    const Case cases[] = {
        {"button", InteractedElement::button("Play"), "app://button/Play", "click", "Play"},
        {"custom", InteractedElement::custom("button", "kid", "switch"), "app://button/kid", "switch", "kid"},
        {"content",
         InteractedElement::contentSelection(ContentSourceType::custom("podcasts"), "channel", "12", "add"),
         "podcasts://channel/12", "add", "12"},
        {"predefined source",
         InteractedElement::contentSelection(ContentSourceType::predefined(ContentSource::onAir), "show", "",
                                             "open"),
         "onair://show/", "open", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.element.uri(), c.uri) << c.name;
        // Always the custom form, never a predefined action.
        EXPECT_EQ(c.element.moduleActionType().asCustom(), c.action) << c.name;
        // The label is the last part of the address, so it is empty when the id is.
        EXPECT_EQ(c.element.elementLabel(), c.label) << c.name;
    }
}

TEST(ModuleEventContext, FullInitialiserDefaultsAndDerivedFields) {
    const ModuleEventContext c(minimal());
    EXPECT_EQ(c.event(), Event::module::view);
    // Not given in the arguments, so it takes the category's value; the rich label and rich
    // property likewise fall back to the label and the property.
    EXPECT_EQ(c.subCategory(), "module");
    EXPECT_EQ(c.richLabel(), "Trending");
    EXPECT_EQ(c.richProperty(), "home");
    EXPECT_EQ(c.contentSource().asString(), "app");
    EXPECT_EQ(c.contentType().value(), "screen");
    EXPECT_EQ(c.language(), "EN");
    EXPECT_EQ(c.humanReadableTitle(), "--");
    // The campaign has no fallback text and stays absent, unlike the title, which becomes "--".
    EXPECT_EQ(c.campaignProxyName(), std::nullopt);

    // Now gives each fallback field explicitly, with texts that differ from label, property and
    // category, to show that a given value is not overwritten by a derived one.
    auto a = minimal();
    a.subCategory = "sub";
    a.richLabel = "rich";
    a.richProperty = "richer";
    a.campaignName = "spring";
    const ModuleEventContext given(a);
    EXPECT_EQ(given.subCategory(), "sub");
    EXPECT_EQ(given.richLabel(), "rich");
    EXPECT_EQ(given.richProperty(), "richer");
    EXPECT_EQ(given.campaignProxyName(), "spring");
}

TEST(ModuleEventContext, ViewAndInteractInitialisers) {
    const auto view = ModuleEventContext::view({.contentType = screenType,
                                                .contentId = "x7",
                                                .humanReadableTitle = "Title",
                                                .userConsent = std::nullopt,
                                                .contentSource = app,
                                                .screenType = "home",
                                                .campaignName = "camp",
                                                .language = "FR"});
    // Source, content type and content id make the address: "app", "screen" and "x7".
    EXPECT_EQ(view.uri(), "app://screen/x7");
    // Joins the source and the content id with a colon and a space.
    EXPECT_EQ(view.richLabel(), "app: x7");
    // The factory takes the content type here, not the category, whereas the Arguments constructor
    // falls back to "module".
    EXPECT_EQ(view.subCategory(), "screen");
    EXPECT_EQ(view.label().asCustom(), "x7");
    EXPECT_EQ(view.action().asPredefined(), ModuleAction::view);
    // The content source fills the property as well, and the rich property follows from it.
    EXPECT_EQ(view.property(), "app");
    EXPECT_EQ(view.richProperty(), "app");
    EXPECT_EQ(view.event(), Event::module::view);
    EXPECT_FALSE(view.interactedElement().has_value());
    EXPECT_EQ(view.canonicalURL(), std::nullopt);
    EXPECT_EQ(view.contentId(), "x7");
    EXPECT_EQ(view.campaignProxyName(), "camp");
    EXPECT_EQ(view.category().asPredefined(), ModuleCategory::module);

    // Empty texts are accepted and the separators remain, so neither the address nor the rich
    // label becomes empty.
    const auto empty = ModuleEventContext::view({.contentType = screenType,
                                                 .contentId = "",
                                                 .humanReadableTitle = "",
                                                 .contentSource = app,
                                                 .screenType = "",
                                                 .campaignName = "",
                                                 .language = "EN"});
    EXPECT_EQ(empty.uri(), "app://screen/");
    EXPECT_EQ(empty.richLabel(), "app: ");

    // Passes neither a content source nor a language; the checks below expect app and "EN" in
    // their place.
    const auto play = ModuleEventContext::interact({.interactedElement = InteractedElement::button("Play"),
                                                    .contentType = screenType,
                                                    .contentId = "x7",
                                                    .screenType = "home",
                                                    .campaignName = "camp",
                                                    .humanReadableTitle = "T"});
    EXPECT_EQ(play.event(), Event::module::interact);
    EXPECT_EQ(play.action().asCustom(), "click");
    // The rich property is the element's address, while the context's own address still points to
    // the screen.
    EXPECT_EQ(play.richProperty(), "app://button/Play");
    // Extends the view's form "app: x7" with a dash and the element's address.
    EXPECT_EQ(play.richLabel(), "app: x7 - app://button/Play");
    EXPECT_EQ(play.uri(), "app://screen/x7");
    EXPECT_EQ(play.language(), "EN");
    EXPECT_EQ(play.contentSource(), app);

    const auto kid = ModuleEventContext::interact(
        {.interactedElement = InteractedElement::custom("button", "kid", "switch"),
         .contentType = screenType,
         .contentId = "x7",
         .screenType = "home",
         .campaignName = "",
         .humanReadableTitle = "T"});
    // The action is taken from the element, so a custom element is not reduced to "click".
    EXPECT_EQ(kid.action().asCustom(), "switch");
}

TEST(ModuleDictionary, ViewWithoutOptionalValues) {
    const ModuleEventContext c(minimal());
    const auto ctx = c.eventContext();
    // The base set of 15 entries on which the counts in later tests are built. The consent status
    // is present even without a consent, as guest.
    EXPECT_EQ(ctx, (ContextDictionary{{family, "Module"},
                                      {"ModuleEventKey", "Module.View"},
                                      {"ModuleCategoryKey", "module"},
                                      {"ModuleSubCategoryKey", "module"},
                                      {"ModuleLabelKey", "Trending"},
                                      {"ModuleRichLabelKey", "Trending"},
                                      {"ModuleActionKey", "view"},
                                      {"ModulePropertyKey", "home"},
                                      {"ScreenType", "home"},
                                      {"URI", "app://screen/home"},
                                      {"ContentType", "screen"},
                                      {"Language", "EN"},
                                      {"TitleTitle", "--"},
                                      {"consented", enumValue(ConsentStatus::guest)},
                                      {"screenContentSource", AnyValue::box(app)}}));
    EXPECT_EQ(ctx.size(), 15u);
    EXPECT_EQ(c.contextInfo(), ctx);
    // Both entries are boxed values, so reading them as text finds nothing.
    EXPECT_EQ(contextString(ctx, "consented"), std::nullopt);
    EXPECT_EQ(contextString(ctx, "screenContentSource"), std::nullopt);
}

TEST(ModuleDictionary, OptionalValuesAndTheirKeys) {
    auto a = minimal();
    // Given together with a rich property to show which one is posted: the rich one wins under
    // ModulePropertyKey, and the plain one does not appear there.
    a.property = "plain";
    a.richProperty = "rich";
    a.category = Category::custom("My Category");
    a.canonicalURL = "https://example.org/x";
    a.contentId = "id-1";
    a.campaignName = "camp";
    a.contentSource = ContentSourceType::predefined(ContentSource::tovix);
    // Zero must count as given; a test for a nonzero value would drop the entry and lower the
    // count below.
    a.value = 0.0;
    a.collectionContext = rail();
    a.renderContext = RenderContext(ContentSource::tovix, MediaType::Show, "r", "g");
    a.linkReferrer = LinkReferrer(MediaType::Show, "s", ContentSource::tovix, 1, "L", std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
    a.userConsent = UserConsent::disableTracking();
    const auto ctx = ModuleEventContext(a).eventContext();
    EXPECT_EQ(ctx["ModulePropertyKey"], AnyValue("rich"));
    EXPECT_EQ(ctx["ModuleCategoryKey"], AnyValue("My Category"));
    // No subcategory was set, so the custom category's text is repeated here.
    EXPECT_EQ(ctx["ModuleSubCategoryKey"], AnyValue("My Category"));
    EXPECT_EQ(ctx["CanonicalUrl"], AnyValue("https://example.org/x"));
    EXPECT_EQ(ctx["Id"], AnyValue("id-1"));
    // The campaign goes under "Source"; the content source only under "screenContentSource".
    EXPECT_EQ(ctx["Source"], AnyValue("camp"));
    EXPECT_EQ(contextValue<ContentSourceType>(ctx, "screenContentSource"), a.contentSource);
    EXPECT_EQ(contextNumber(ctx, "ModuleValueKey"), 0.0);
    EXPECT_EQ(contextValue<CollectionEventContext>(ctx, "CollectionEventContext.Key.Info"), rail());
    EXPECT_EQ(contextValue<RenderContext>(ctx, "RenderContext"), a.renderContext);
    EXPECT_EQ(contextValue<LinkReferrer>(ctx, "LinkReferrer"), a.linkReferrer);
    EXPECT_EQ(contextValue<ConsentStatus>(ctx, "consented"), ConsentStatus::authenticatedNoConsent);
    // Even with all these options set, no entry under this key is written.
    EXPECT_FALSE(ctx.contains("ModuleInteractedElementKey"));
    // The base of 15 plus seven: canonical address, id, campaign, value, collection, render
    // context and referrer. The consent adds none, since it just changes the status under
    // "consented".
    EXPECT_EQ(ctx.size(), 22u);

    auto pushCategory = minimal();
    pushCategory.category = Category::predefined(ModuleCategory::pushNotification);
    EXPECT_EQ(ModuleEventContext(pushCategory).eventContext()["ModuleCategoryKey"],
              AnyValue("pushNotification"));
}

TEST(ModuleDictionary, InteractionEntriesAndTheMissingElement) {
    auto a = minimal(Event::module::interact);
    a.interactedElement = InteractedElement::button("noti_prompt_allow");
    const auto ctx = ModuleEventContext(a).eventContext();
    EXPECT_EQ(ctx["ModuleEventKey"], AnyValue("Module.Interact"));
    EXPECT_EQ(ctx["UserEventValue"], AnyValue("app://button/noti_prompt_allow"));
    EXPECT_EQ(ctx["Trigger"], AnyValue("user initiated"));
    EXPECT_EQ(ctx["ModuleElementActionNameKey"], AnyValue("click"));
    // The base of 15 plus the three interaction entries checked above.
    EXPECT_EQ(ctx.size(), 18u);

    // A view with an element carries no interaction entries.
    auto viewWithElement = minimal(Event::module::view);
    viewWithElement.interactedElement = InteractedElement::button("x");
    EXPECT_EQ(ModuleEventContext(viewWithElement).eventContext(),
              ModuleEventContext(minimal()).eventContext());

    // An interaction without an element: reported in development builds, posted like a view.
    Diagnostics diagnostics;
    // Built while the recorder above is alive, so that the report made along the way is captured.
    auto missing = ModuleEventContext(minimal(Event::module::interact)).eventContext();
    auto view = ModuleEventContext(minimal()).eventContext();
    // Turns a view's dictionary into the expected one by changing the event key alone: the three
    // interaction entries are left out, not filled with empty texts.
    view.set("ModuleEventKey", "Module.Interact");
    EXPECT_EQ(missing, view);
    // The dictionary is the same in both kinds of build; only the report depends on this switch,
    // so each branch states its own expectation.
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics.seen,
                  (std::vector<ContractDiagnostic>{{"Interacted element is not set for the interact event",
                                                    "VelkAnalyticsCore/ModuleEventContextProtocol", 76}}));
    } else {
        EXPECT_TRUE(diagnostics.seen.empty());
    }
}

TEST(ModuleDictionary, ConsentEntriesAreAddedLast) {
    // Used below both as a single profile and as the sole member of the profile list.
    const SubProfileUser kid("sp2", false, true, SubProfileUser::YearOfBirth::available(2015), "Kiddo");
    auto a = minimal();
    a.userConsent = UserConsent::allowTracking(
        UserDetails("acc", UserDetails::AccountType::standard, kid, {kid}, std::nullopt));
    const auto ctx = ModuleEventContext(a).eventContext();
    EXPECT_EQ(contextValue<ConsentStatus>(ctx, "consented"), ConsentStatus::authenticated);
    EXPECT_EQ(ctx["accountId"], AnyValue("acc"));
    EXPECT_EQ(ctx["subProfileId"], AnyValue("sp2"));
    // Eight entries on top of the base, the account and subprofile ids among them. "consented" is
    // not one of the eight, as the base already has it.
    EXPECT_EQ(ctx.size(), 15u + 8u);
}

TEST(ModuleEventEmitter, NameFollowsTheArgumentDictionaryTheContext) {
    PostedEvents posted;
    Coordinator c;
    auto a = minimal(Event::module::interact);
    a.interactedElement = InteractedElement::button("Play");
    const ModuleEventContext interact(a);
    // Deliberately pairs a view event with an interaction context to show that the emitter does
    // not reconcile them.
    c.emitModuleEvent(Event::module::view, interact);
    // The cast selects the overload that takes the protocol; without it the call would use the one
    // for ModuleEventContext.
    c.emitModuleEvent(Event::module::interact, static_cast<const ModuleEventContextProtocol&>(interact));
    EXPECT_EQ(posted.all(), (std::vector<Posted>{{"Module.View", interact.eventContext()},
                                                 {"Module.Interact", interact.eventContext()}}));
    // The posted name is "Module.View" while the dictionary says "Module.Interact", so consumers
    // can't assume that the two agree.
    EXPECT_EQ(posted.all()[0].context["ModuleEventKey"], AnyValue("Module.Interact"));

    // The protocol form honours a conformer's own dictionary; the value form uses the default.
    const OwnDictionary own;
    // The same object is sent twice, and the static type of the argument alone decides which
    // dictionary is posted.
    c.emitModuleEvent(Event::module::view, static_cast<const ModuleEventContextProtocol&>(own));
    c.emitModuleEvent(Event::module::view, static_cast<const ModuleEventContext&>(own));
    // Stops before the indexing below if an event is missing; indexes 2 and 3 are the two just
    // sent.
    ASSERT_EQ(posted.all().size(), 4u);
    EXPECT_EQ(posted.all()[2].context, (ContextDictionary{{"own", true}}));
    EXPECT_EQ(posted.all()[3].context, ModuleEventContext(minimal()).eventContext());

    RecordingEmitter<Coordinator> recording;
    recording.emitModuleEvent(Event::module::view, interact);
    EXPECT_EQ(recording.emitted.size(), 1u);
    // Still four: the recorded event did not reach the normal posting.
    EXPECT_EQ(posted.all().size(), 4u);
}

} // namespace module_event_tests
