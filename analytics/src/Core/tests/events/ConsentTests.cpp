/*
 * Checks how a viewer's consent turns into context entries, starting with the raw texts and the
 * profile values behind them. UserDetails holds the account, the current operator and the list of
 * profiles; UserConsent wraps such details when tracking is allowed and otherwise stands for a
 * bare status. analyticsContextInfo writes the entries for one consent, and addUserContext lays
 * them over an existing dictionary. The tables compare complete dictionaries, because an entry
 * left behind matters as much as one added.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/ValueHelpers.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"

using namespace analytics;
using platform::AnyValue;
using YOB = SubProfileUser::YearOfBirth;

namespace {
// One profile for each profile type. The first flag marks the main user and the second a child;
// the adult has no year of birth, which later shows as -1.
const SubProfileUser mainProfile("sp1", true, false, YOB::available(1980), "Alex");
const SubProfileUser kidProfile("sp2", false, true, YOB::available(2015), "Kiddo");
const SubProfileUser adultProfile("sp3", false, false, YOB::unavailable(), "Sam");

// Account id and type are fixed, so details differ only by operator, list or e-mail. The default
// e-mail gives them a hash, which lets a test show that the hash stays out of the context.
UserDetails details(std::optional<SubProfileUser> current, std::vector<SubProfileUser> all,
                    std::optional<std::string> email = "viewer@example.org") {
    return UserDetails("acc-1", UserDetails::AccountType::standard, std::move(current), std::move(all),
                       std::move(email));
}

// The context stores the status as an enumeration, so expected entries have to be boxed the same
// way and not written as text.
AnyValue status(ConsentStatus s) {
    return enumValue(s);
}

using Diagnostics = test_support::RecordedDiagnostics;
} // namespace

// The lists are compared in order, so a new or moved enumerator shows up here as well as a changed
// text.
TEST(UserConsentVocabulary, RawTextsAreExactAndCaseSensitive) {
    EXPECT_EQ(allRawValues<ConsentStatus>(),
              (std::vector<std::string>{"authenticated", "authenticated-no-consent", "guest"}));
    EXPECT_EQ(allRawValues<UserConsent::InfoKeys>(),
              (std::vector<std::string>{"accountId", "hashedEmail", "consented", "accountType"}));
    EXPECT_EQ(allRawValues<UserConsent::SubProfileInfoKeys>(),
              (std::vector<std::string>{"hasSubprofile", "subProfileId", "subProfileDisplayName",
                                        "subProfileType", "subProfileYOB", "subProfileTotalCount"}));
    EXPECT_EQ(allRawValues<UserDetails::AccountType>(),
              (std::vector<std::string>{"Velk_Standard", "Velk_Kid"}));
    EXPECT_EQ(allRawValues<SubProfileUser::ProfileType>(),
              (std::vector<std::string>{"main profile", "adult", "kid"}));

    EXPECT_EQ(fromRawValue<UserDetails::AccountType>("velk_standard"), std::nullopt);
    EXPECT_EQ(fromRawValue<UserDetails::AccountType>("Velk_Kid"), UserDetails::AccountType::kid);
    // The raw text of the child type is "kid", so the enumerator's own name finds nothing.
    EXPECT_EQ(fromRawValue<SubProfileUser::ProfileType>("child"), std::nullopt);
    EXPECT_EQ(fromRawValue<SubProfileUser::ProfileType>("kid"), SubProfileUser::ProfileType::child);
    EXPECT_EQ(fromRawValue<ConsentStatus>("Guest"), std::nullopt);
}

// The type is derived from the two flags, while equality ignores the main flag. Two equal profiles
// can therefore have different types: below, "One" is a child and "Two", with both flags set, is
// the main profile.
TEST(SubProfileUser, TypeYearAndEquality) {
    struct Case {
        bool isMain, isChild;
        SubProfileUser::ProfileType type;
    };
    // The first row settles the order of the checks: with both flags set, the main flag wins.
    const Case cases[] = {
        {true, true, SubProfileUser::ProfileType::mainProfile},
        {true, false, SubProfileUser::ProfileType::mainProfile},
        {false, true, SubProfileUser::ProfileType::child},
        {false, false, SubProfileUser::ProfileType::adult},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubProfileUser("p", c.isMain, c.isChild, YOB::unavailable(), "n").type(), c.type)
            << c.isMain << c.isChild;

    // An unavailable year reads as -1, and the same number is stored under subProfileYOB.
    EXPECT_EQ(SubProfileUser("p", false, false, YOB::unavailable(), "n").yearOfBirth.year(), -1);
    // A year given as -1 reads back as unavailable.
    EXPECT_FALSE(SubProfileUser("p", false, false, YOB::available(-1), "n").yearOfBirth.isAvailable());

    // The name shown and the main-user flag take no part in equality.
    const SubProfileUser a("p", false, true, YOB::available(2010), "One");
    EXPECT_EQ(a, SubProfileUser("p", true, true, YOB::available(2010), "Two"));
    // Each of these three lines changes one field that does count: the id, the child flag, the
    // year.
    EXPECT_NE(a, SubProfileUser("q", false, true, YOB::available(2010), "One"));
    EXPECT_NE(a, SubProfileUser("p", false, false, YOB::available(2010), "One"));
    EXPECT_NE(a, SubProfileUser("p", false, true, YOB::available(2011), "One"));
    // ... and so details whose lists differ only there are equal.
    EXPECT_EQ(details(a, {a}), details(SubProfileUser("p", true, true, YOB::available(2010), "Two"),
                                       {SubProfileUser("p", true, true, YOB::available(2010), "Two")}));
    // The operator counts, and so does the length of the list, even when the extra profile repeats
    // one already there.
    EXPECT_NE(details(a, {a}), details(std::nullopt, {a}));
    EXPECT_NE(details(a, {a}), details(a, {a, a}));
}

// The hash is taken from the text as given, without trimming or changing case, so a leading space
// and a capital V give another hash. SHA-256 yields 32 bytes, hence 64 hex digits. No e-mail gives
// no hash, not the hash of an empty text.
TEST(UserDetails, HashesTheEmailUnchanged) {
    EXPECT_EQ(details(std::nullopt, {}, "viewer@example.org").hashedEmail, SHA256hash("viewer@example.org"));
    EXPECT_EQ(details(std::nullopt, {}, "viewer@example.org").hashedEmail->size(), 64u);
    EXPECT_NE(details(std::nullopt, {}, " Viewer@example.org").hashedEmail, SHA256hash("viewer@example.org"));
    EXPECT_EQ(details(std::nullopt, {}, std::nullopt).hashedEmail, std::nullopt);
}

// An operator with an empty profile list is reported but not refused. The context then says
// hasSubprofile true with a total of 0, because the first follows the operator and the second the
// list.
TEST(UserDetails, OperatorWithoutProfilesIsReportedAndBuiltAllTheSame) {
    // Must exist before the details are built, since the report is made during construction.
    Diagnostics diagnostics;
    const auto built = details(kidProfile, {});
    // The report is made only when developmentDiagnostics is set, so exactly one message or none
    // is expected.
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics.seen, (std::vector<ContractDiagnostic>{{"Subprofiles list cannot be empty",
                                                                      "VelkAnalyticsCore/UserDetails", 56}}));
    } else {
        EXPECT_TRUE(diagnostics.seen.empty());
    }
    EXPECT_EQ(built.currentOperator, kidProfile);
    const auto ctx = UserConsent::allowTracking(built).analyticsContextInfo();
    EXPECT_EQ(ctx["hasSubprofile"], AnyValue(true));
    EXPECT_EQ(ctx["subProfileTotalCount"], AnyValue(0));

    // Only emptiness is checked: an operator missing from a non-empty list passes.
    Diagnostics none;
    (void)details(kidProfile, {mainProfile});
    EXPECT_TRUE(none.seen.empty());
}

// Only a tracking consent gives details back. The static consentStatus also accepts a missing
// consent and treats it as guest.
TEST(UserConsent, StatusAndDetails) {
    const auto d = details(kidProfile, {mainProfile, kidProfile});
    EXPECT_EQ(UserConsent::allowTracking(d).consentStatus(), ConsentStatus::authenticated);
    EXPECT_EQ(UserConsent::disableTracking().consentStatus(), ConsentStatus::authenticatedNoConsent);
    EXPECT_EQ(UserConsent::guest().consentStatus(), ConsentStatus::guest);
    EXPECT_EQ(UserConsent::consentStatus(std::nullopt), ConsentStatus::guest);
    EXPECT_EQ(UserConsent::consentStatus(UserConsent::disableTracking()),
              ConsentStatus::authenticatedNoConsent);
    EXPECT_EQ(UserConsent::allowTracking(d).userDetails(), d);
    EXPECT_EQ(UserConsent::disableTracking().userDetails(), std::nullopt);
    EXPECT_EQ(UserConsent::guest().userDetails(), std::nullopt);
    EXPECT_EQ(UserConsent::allowTracking(d), UserConsent::allowTracking(d));
    // Both sides have the same status and differ only in their details, so equality looks beyond
    // the status.
    EXPECT_NE(UserConsent::allowTracking(d), UserConsent::allowTracking(details(std::nullopt, {})));
    EXPECT_NE(UserConsent::guest(), UserConsent::disableTracking());
}

// The entries grow with what is known. Guest and no consent give the status alone, tracking adds
// the account and hasSubprofile, and an operator adds five more.
TEST(UserConsent, ContextInfoForEveryStatus) {
    struct Case {
        const char* name;
        UserConsent consent;
        ContextDictionary expected;
    };
    // In the "no operator" row the list holds a profile, yet hasSubprofile is false and no count
    // is written: both depend on the operator. With the kid as operator the count covers the whole
    // list, operator included, which gives 3.
    const Case cases[] = {
        {"guest", UserConsent::guest(), {{"consented", status(ConsentStatus::guest)}}},
        {"no consent",
         UserConsent::disableTracking(),
         {{"consented", status(ConsentStatus::authenticatedNoConsent)}}},
        {"no operator",
         UserConsent::allowTracking(details(std::nullopt, {mainProfile})),
         {{"consented", status(ConsentStatus::authenticated)},
          {"accountId", "acc-1"},
          {"accountType", enumValue(UserDetails::AccountType::standard)},
          {"hasSubprofile", false}}},
        {"kid operator",
         UserConsent::allowTracking(details(kidProfile, {mainProfile, kidProfile, adultProfile})),
         {{"consented", status(ConsentStatus::authenticated)},
          {"accountId", "acc-1"},
          {"accountType", enumValue(UserDetails::AccountType::standard)},
          {"hasSubprofile", true},
          {"subProfileTotalCount", 3},
          {"subProfileType", "kid"},
          {"subProfileId", "sp2"},
          {"subProfileDisplayName", "Kiddo"},
          {"subProfileYOB", 2015}}},
        {"adult operator without a year",
         UserConsent::allowTracking(details(adultProfile, {adultProfile})),
         {{"consented", status(ConsentStatus::authenticated)},
          {"accountId", "acc-1"},
          {"accountType", enumValue(UserDetails::AccountType::standard)},
          {"hasSubprofile", true},
          {"subProfileTotalCount", 1},
          {"subProfileType", "adult"},
          {"subProfileId", "sp3"},
          {"subProfileDisplayName", "Sam"},
          {"subProfileYOB", -1}}},
    };
    for (const auto& c : cases) {
        const auto ctx = c.consent.analyticsContextInfo();
        EXPECT_EQ(ctx, c.expected) << c.name;
        // Never the hashed e-mail, even though the details hold one.
        EXPECT_FALSE(ctx.contains("hashedEmail")) << c.name;
    }
    // Enumerations are stored as themselves, the counts and the year as integers.
    const auto ctx = UserConsent::allowTracking(details(kidProfile, {kidProfile})).analyticsContextInfo();
    // No text comes back for an enumeration, so a reader has to ask for the matching type, as the
    // next line does.
    EXPECT_EQ(contextString(ctx, "consented"), std::nullopt);
    EXPECT_EQ(contextValue<ConsentStatus>(ctx, "consented"), ConsentStatus::authenticated);
    EXPECT_EQ(contextString(ctx, "accountType"), std::nullopt);
    EXPECT_EQ(contextInt(ctx, "subProfileYOB"), 2015);
    EXPECT_EQ(contextInt(ctx, "subProfileTotalCount"), 1);
}

// The merge replaces entries key by key and removes none. The given dictionary has a key that each
// consent writes, one that tracking writes, one that needs an operator and one that no consent
// here touches, so the rows show when each is replaced.
TEST(UserConsent, MergeKeepsWhatTheConsentDoesNotHold) {
    const ContextDictionary given{{"consented", status(ConsentStatus::authenticated)},
                                  {"accountId", "stale"},
                                  {"subProfileId", "old"},
                                  {"URI", "app://x"}};
    struct Case {
        const char* name;
        std::optional<UserConsent> consent;
        ContextDictionary expected;
    };
    // In the last row the old profile id gives way to "sp1" and the remaining account and profile
    // entries join in, so the 4 given entries become 10.
    const Case cases[] = {
        // No consent known: "consented" replaced by guest, everything else kept.
        {"absent",
         std::nullopt,
         {{"consented", status(ConsentStatus::guest)},
          {"accountId", "stale"},
          {"subProfileId", "old"},
          {"URI", "app://x"}}},
        // Guest and no-consent keep the entries already there; the reporters rely on it.
        {"guest",
         UserConsent::guest(),
         {{"consented", status(ConsentStatus::guest)},
          {"accountId", "stale"},
          {"subProfileId", "old"},
          {"URI", "app://x"}}},
        {"no consent",
         UserConsent::disableTracking(),
         {{"consented", status(ConsentStatus::authenticatedNoConsent)},
          {"accountId", "stale"},
          {"subProfileId", "old"},
          {"URI", "app://x"}}},
        // The consent's own entries win; the old profile id stays without an operator.
        {"tracking without operator",
         UserConsent::allowTracking(details(std::nullopt, {})),
         {{"consented", status(ConsentStatus::authenticated)},
          {"accountId", "acc-1"},
          {"accountType", enumValue(UserDetails::AccountType::standard)},
          {"hasSubprofile", false},
          {"subProfileId", "old"},
          {"URI", "app://x"}}},
        {"tracking with operator",
         UserConsent::allowTracking(details(mainProfile, {mainProfile})),
         {{"consented", status(ConsentStatus::authenticated)},
          {"accountId", "acc-1"},
          {"accountType", enumValue(UserDetails::AccountType::standard)},
          {"hasSubprofile", true},
          {"subProfileTotalCount", 1},
          {"subProfileType", "main profile"},
          {"subProfileId", "sp1"},
          {"subProfileDisplayName", "Alex"},
          {"subProfileYOB", 1980},
          {"URI", "app://x"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserConsent::addUserContext(c.consent, given), c.expected) << c.name;
        // The static form takes an optional and can therefore handle a missing consent; the member
        // form needs an actual one, so the "absent" row skips it. For the other rows both must
        // agree.
        if (c.consent) {
            EXPECT_EQ(c.consent->addUserContext(given), c.expected) << c.name;
        }
    }
}
