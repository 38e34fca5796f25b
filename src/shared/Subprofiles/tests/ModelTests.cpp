// Errors, the segmented sub-profile, the validation rules, the edited sub-profile and the
// screen identities.
#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"
#include "src/shared/Subprofiles/SubprofilesError.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace {

using namespace tovix;
using subprofiletest::profile;
using E = SubprofileValidateError;

// Checks each error's text twice, once directly and once through the platform::Error wrapper, so
// the wrapper must pass the description on unchanged. A missing detail (nullopt) reads "No more
// information available", whereas an empty linked-account message gets no such fallback and leaves
// just the prefix.
TEST(SubprofilesErrorTest, DescribesEveryCase) {
    struct Case {
        SubprofilesError error;
        std::string text;
    };
    const std::vector<Case> cases{
        {SubprofilesError::quilloError(restkit::QuilloError::noUid()),
         restkit::QuilloError::noUid().localizedDescription()},
        {SubprofilesError::linkedAccountError(""), "Linked account error: "},
        {SubprofilesError::linkedAccountError("x"), "Linked account error: x"},
        {SubprofilesError::avatarsUnavailable(std::nullopt),
         "No available avatars: No more information available"},
        {SubprofilesError::avatarsUnavailable(platform::Error(restkit::LoaderError::unknowError())),
         "No available avatars: " + restkit::LoaderError::unknowError().localizedDescription()},
        {SubprofilesError::unknown(std::nullopt), "Unknown error: No more information available"},
        {SubprofilesError::unknown("Self is deallocated"), "Unknown error: Self is deallocated"},
        {SubprofilesError::mainSubprofileNotDeletable(), "The main subprofile cannot be deleted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.text);
        EXPECT_EQ(platform::Error(c.error).localizedDescription(), c.text);
    }
}

// Segments take no part in equality: the same sub-profile with and without segments compares
// equal. Code that compares these values therefore won't notice a change of segments alone.
TEST(SubprofileUserWithSegmentTest, EqualByTheSubprofileAlone) {
    restkit::DRAVOSegmentsModel segments;
    segments.activeAudiences = {restkit::DRAVOActiveAudiences::trendingWimbit};
    EXPECT_EQ(SubprofileUserWithSegment(segments, profile("a")),
              SubprofileUserWithSegment(std::nullopt, profile("a")));
    EXPECT_FALSE(SubprofileUserWithSegment(std::nullopt, profile("a")) ==
                 SubprofileUserWithSegment(std::nullopt, profile("b")));
}

// ---- validation rules, in 2026 (the manual clock's year)

class ValidationTest : public testing::MainQueueTest {};

// Runs the full name rule, which returns the cleaned name or the generic error. The rows fix the
// order of cleaning: white space is trimmed first and U+FFFC characters are dropped afterwards, so
// a U+FFFC followed by " Ana" keeps its space. Emptiness is judged after both steps, which is why
// two U+FFFC alone fail.
TEST_F(ValidationTest, Names) {
    const std::string fffc = "\xEF\xBF\xBC";
    const std::string emoji = "\xF0\x9F\x98\x80";
    // 51 letters are one over the limit of 50. The fifty emoji take 200 bytes but still pass, so
    // the limit counts characters and not bytes.
    std::string fiftyEmoji, fiftyOneA(51, 'a');
    for (int i = 0; i < 50; ++i)
        fiftyEmoji += emoji;
    struct Case {
        std::optional<std::string> input;
        std::optional<std::string> cleaned; // none: fails with generic
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {" \n\t ", std::nullopt},
        {fffc + fffc, std::nullopt},
        {"  Ana  ", "Ana"},
        {fffc + " Ana", " Ana"},
        {"A" + fffc + "na", "Ana"},
        {std::string(50, 'a'), std::string(50, 'a')},
        {fiftyOneA, std::nullopt},
        {fiftyEmoji, fiftyEmoji},
        {fiftyEmoji + "a", std::nullopt},
    };
    SubprofileNameValidator v;
    for (const auto& c : cases) {
        auto r = v.validate(c.input);
        // Names the input in a failure message, since the assertions are shared by all rows.
        SCOPED_TRACE(c.input.value_or("<none>"));
        if (c.cleaned) {
            // ASSERT rather than EXPECT: it leaves the test before value() is read from a failed
            // result. The rows after a failing one are then not run.
            ASSERT_TRUE(r);
            EXPECT_EQ(r.value(), *c.cleaned);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), E::generic);
        }
    }
}

// The filter is given the current text, the range to replace as {location, length}, and the
// replacement, and judges the text that would result.
TEST_F(ValidationTest, NameFieldFilterCountsCharactersTheSameWay) {
    SubprofileNameValidator v;
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string fortyNineEmoji;
    for (int i = 0; i < 49; ++i)
        fortyNineEmoji += emoji;
    // 49 + 1 = 50 characters, exactly the limit. The next two rows both reach 51, one by typing a
    // letter and one by pasting eleven onto forty.
    EXPECT_TRUE(v.validateCharacterLimit(std::string(49, 'a'), {49, 0}, "b"));
    EXPECT_FALSE(v.validateCharacterLimit(std::string(50, 'a'), {50, 0}, "b"));
    EXPECT_FALSE(v.validateCharacterLimit(std::string(40, 'a'), {40, 0}, std::string(11, 'b')));
    // Deleting one of 53 characters leaves 52, which is still over 50, so even a shortening edit
    // is refused.
    EXPECT_FALSE(v.validateCharacterLimit(std::string(53, 'a'), {52, 1}, ""));
    // A field without text counts as empty, so only the three new characters matter.
    EXPECT_TRUE(v.validateCharacterLimit(std::nullopt, {0, 0}, "abc"));
    // Emoji count one each: the 50th may be typed, as the name rule accepts 50.
    EXPECT_TRUE(v.validateCharacterLimit(fortyNineEmoji, {98, 0}, emoji));
}

// Length and parsing are checked before the range, and each stage has its own error. With the
// clock in 2026 the accepted years run from 1907 to 2026, both included. "+201" and "-001" have
// four characters and parse as 201 and -1, so they fail on range, while "20 6" has four characters
// but is no number.
TEST_F(ValidationTest, YearsOfBirth) {
    struct Case {
        std::optional<std::string> input;
        std::optional<std::int64_t> year;
        // Rows that give no error of their own expect the format error, so only the range failures
        // spell theirs out.
        E error = E::invalidYOBString;
    };
    const std::vector<Case> cases{
        {"1907", 1907},
        {"2026", 2026},
        {"1906", {}, E::invalidYOBRange},
        {"2027", {}, E::invalidYOBRange},
        {"+201", {}, E::invalidYOBRange},
        {"-001", {}, E::invalidYOBRange},
        {"201", {}},
        {"20161", {}},
        {"abcd", {}},
        {std::nullopt, {}},
        {"20 6", {}},
        {"", {}},
    };
    SubprofileYOBValidator v;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.value_or("<none>"));
        auto r = v.validate(c.input);
        if (c.year) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r.value(), *c.year);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), c.error);
        }
    }
}

// Judges the text after the edit, as the name filter does: at most four characters, and ASCII
// digits only. It does not look at the range of years, which is left to validate.
TEST_F(ValidationTest, YearFieldFilter) {
    SubprofileYOBValidator v;
    EXPECT_TRUE(v.validateInput("201", {3, 0}, "6"));
    EXPECT_FALSE(v.validateInput("2016", {4, 0}, "1"));
    // Removing one of five digits leaves four, so this edit passes although the text was too long
    // before it.
    EXPECT_TRUE(v.validateInput("20161", {4, 1}, ""));
    EXPECT_FALSE(v.validateInput("20", {2, 0}, "a"));
    EXPECT_FALSE(v.validateInput("20", {2, 0}, " "));
    // A digit to Unicode, but not one of 0 to 9, so it is refused like a letter.
    EXPECT_FALSE(v.validateInput("20", {2, 0}, "\xD9\xA3")); // ARABIC-INDIC DIGIT THREE
    EXPECT_TRUE(v.validateInput(std::nullopt, {0, 0}, "2016"));
}

// The filter is a comma-separated list and passes when at least one entry is velk3 or velk4kids.
// Entries are trimmed and compared whole, so "velk1, velk4kids " passes while "velk33" and
// "velk4kidsplus" do not. A missing or empty list fails.
TEST_F(ValidationTest, ChildChannelFilterNeedsAChildrensChannelEntry) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {"velk4kids", true},         {"velk3", true},          {"velk3,velk4kids", true},
        {"velk1, velk4kids ", true}, {std::nullopt, false},    {"", false},
        {"velk1,news", false},       {"velk4kidsplus", false}, {"velk33", false},
    };
    SubprofileChannelValidator v;
    for (const auto& [filter, ok] : cases)
        EXPECT_EQ(v.validate(filter), ok) << filter.value_or("<none>");
}

// The apostrophe is the typographic one, written as its three UTF-8 bytes. A hex escape takes in
// every hex digit that follows it; here the "s" ends it, but a letter from a to f in that place
// would be read as part of the byte.
TEST(ValidationMessagesTest, Texts) {
    EXPECT_STREQ(SubprofileValidateErrorMessage::invalidChannelFilterForCreating,
                 "Please select at least one option to create a child\xE2\x80\x99s profile.");
    EXPECT_STREQ(SubprofileValidateErrorMessage::invalidChannelFilterForEditing,
                 "At least one selection is required for a child\xE2\x80\x99s profile");
    EXPECT_STREQ(SubprofileValidateErrorMessage::invalidYOB, "Please enter a 4 digit year of birth Eg. 2016");
}

// ---- edited sub-profile

class EditedSubprofileTest : public testing::MainQueueTest {
protected:
    // The account's uid is "acct", which is what makes a sub-profile with that uid the main one in
    // the tests below.
    std::shared_ptr<SubprofilesManager> manager =
        SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), nullptr);
    // The stored side of the edits. It has no accessibility text for its avatar, and AvatarImage
    // relies on that.
    restkit::Subprofile stored = profile("s1", {.displayName = "Ana",
                                                .isChild = true,
                                                .birthYear = 2016,
                                                .channelFilter = "velk3,velk4kids",
                                                .avatarId = 4,
                                                .avatar = "https://img.test/i/a.png"});
};

// Without a stored sub-profile the getters have nothing to fall back on.
TEST_F(EditedSubprofileTest, CreatingHasNothingStored) {
    auto e = EditedSubprofile::create(std::nullopt, manager);
    EXPECT_FALSE(e->subprofileName());
    EXPECT_FALSE(e->isChild());
    EXPECT_FALSE(e->isMainProfile());
    EXPECT_FALSE(e->name());
    EXPECT_FALSE(e->hasPendingChanges());
    EXPECT_FALSE(e->pendingDataset());
    e->setSubprofileName("New");
    EXPECT_TRUE(e->hasPendingChanges());
    // A pending name alone gives no dataset: the dataset is built over stored values, and here
    // there are none.
    EXPECT_FALSE(e->pendingDataset());
}

// The text is kept as a number, so yob() gives back the parsed value and not what was typed:
// "0042" returns as "42".
TEST_F(EditedSubprofileTest, YearTextParsing) {
    auto e = EditedSubprofile::create(stored, manager);
    e->setYob("0042");
    EXPECT_EQ(e->yob(), "42");
    e->setYob("+2016");
    EXPECT_EQ(e->pendingBirthYear, 2016);
    e->setYob("20x6");
    // Text that doesn't parse clears the pending year, and yob() then shows the stored 2016 again.
    EXPECT_FALSE(e->pendingBirthYear);
    EXPECT_EQ(e->yob(), "2016");
    e->setYob("2027");
    // The setter does not check the range. In 2026 a birth year of 2027 gives 2026 - 2027 = -1.
    EXPECT_EQ(e->asAge(), -1);
}

// The dataset is the stored one with the pending values laid over it, so untouched keys such as
// avatarId 4 are still in it.
TEST_F(EditedSubprofileTest, PendingDatasetHoldsPendingValuesOverTheStoredOnes) {
    auto e = EditedSubprofile::create(stored, manager);
    // The same name as the stored one. It still counts as a change, because a value is pending
    // once set, whether or not it differs.
    e->setSubprofileName("Ana");
    ASSERT_TRUE(e->hasPendingChanges());
    auto d = *e->pendingDataset();
    EXPECT_EQ(d.at("displayName"), restkit::DatasetValue::text("Ana"));
    EXPECT_EQ(d.at("avatarId"), restkit::DatasetValue::integer(4));
    e->setAvatarId(9);
    e->setChannelFilter("velk3");
    // The dataset is a snapshot, so it has to be fetched again after further edits.
    d = *e->pendingDataset();
    EXPECT_EQ(d.at("avatarId"), restkit::DatasetValue::integer(9));
    EXPECT_EQ(d.at("channelFilter"), restkit::DatasetValue::text("velk3"));
    EXPECT_EQ(e->name(), "Ana");
    // Setting nullopt withdraws the pending value and does not erase the stored one, so the avatar
    // is 4 again.
    e->setAvatarId(std::nullopt);
    EXPECT_EQ(e->avatarId(), 4);
}

// setZinnetFilter switches velk3 and setTumboFilter switches velk4kids, both by rewriting the
// comma-separated filter. Other entries stay in it.
TEST_F(EditedSubprofileTest, ChannelSwitches) {
    auto e = EditedSubprofile::create(stored, manager);
    e->setZinnetFilter(false);
    EXPECT_EQ(e->channelFilter(), "velk4kids");
    // Setting nullopt does not produce an empty filter: velk4kids is still there afterwards, and
    // velk3 stands behind it once switched on.
    e->setChannelFilter(std::nullopt);
    e->setZinnetFilter(true);
    EXPECT_EQ(e->channelFilter(), "velk4kids,velk3");

    auto fresh = EditedSubprofile::create(profile("s2"), manager);
    // Switching off a channel in a profile that has no filter yields an empty string. Switching it
    // on from there writes the entry without a leading comma.
    fresh->setTumboFilter(false);
    EXPECT_EQ(fresh->channelFilter(), "");
    fresh->setTumboFilter(true);
    EXPECT_EQ(fresh->channelFilter(), "velk4kids");
    // Switching on an entry that is already there, even twice, leaves it in the filter once.
    fresh->setChannelFilter("velk3,velk3");
    fresh->setZinnetFilter(true);
    EXPECT_EQ(fresh->channelFilter(), "velk3");
    // Entries count exactly: a longer id that merely contains one is not that channel.
    fresh->setChannelFilter("velk33,velk4kidsplus");
    EXPECT_FALSE(fresh->zinnetFilterIsOn());
    EXPECT_FALSE(fresh->tumboFilterIsOn());
    fresh->setChannelFilter(" velk3 ");
    EXPECT_TRUE(fresh->zinnetFilterIsOn());
}

// Switches find their entry whatever white space surrounds it, and write entries trimmed.
TEST_F(EditedSubprofileTest, ChannelSwitchesTrimEntries) {
    struct Case {
        const char* filter;
        bool zinnetOn; // velk3
        const char* expected;
    };
    // Blank entries vanish when the list is rewritten: " , velk3," with velk3 switched off becomes
    // an empty string. Tabs are trimmed like spaces.
    const Case cases[] = {
        {"velk4kids, velk3", false, "velk4kids"},   {" velk3 ,velk4kids", false, "velk4kids"},
        {"velk3\t, velk4kids", false, "velk4kids"}, {"velk4kids, velk3", true, "velk4kids,velk3"},
        {" velk1 , velk3", true, "velk1,velk3"},    {" , velk3,", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        auto e = EditedSubprofile::create(profile("s3"), manager);
        e->setChannelFilter(c.filter);
        e->setZinnetFilter(c.zinnetOn);
        EXPECT_EQ(e->channelFilter(), c.expected);
        EXPECT_EQ(e->zinnetFilterIsOn(), c.zinnetOn);
    }
}

// Equality looks at the stored and pending values, not at the manager: a and b have different
// managers and are equal until b gets a pending name.
TEST_F(EditedSubprofileTest, EqualityAndMainProfile) {
    auto other = SubprofilesManager::create(nullptr, nullptr);
    auto a = EditedSubprofile::create(stored, manager);
    auto b = EditedSubprofile::create(stored, other);
    EXPECT_TRUE(*a == *a);
    EXPECT_TRUE(*a == *b);
    b->setSubprofileName("X");
    EXPECT_FALSE(*a == *b);
    EXPECT_FALSE(*EditedSubprofile::create(std::nullopt, manager) == *a);
    EXPECT_EQ(a->isMainProfile(), false);
    // The main profile is the one whose uid equals the account's. The manager made without an
    // account can't match any uid, so the same profile gives false there.
    EXPECT_EQ(EditedSubprofile::create(profile("acct"), manager)->isMainProfile(), true);
    EXPECT_EQ(EditedSubprofile::create(profile("acct"), other)->isMainProfile(), false);
}

// Records what configureAvatarImage does to a button. The outer optional of image tells whether
// setImage was called, the inner one whether it was given an address. The label starts as "before"
// so that a call which leaves it alone can be recognised.
struct RecordingButton : AvatarImageButton {
    std::optional<std::optional<platform::Url>> image;
    std::string label = "before";
    void setImage(const std::optional<platform::Url>& address) override { image = address; }
    void setAccessibilityLabel(const std::string& l) override { label = l; }
};

TEST_F(EditedSubprofileTest, AvatarImage) {
    // The avatar is sized for the main screen's scale.
    auto environment = platform::ui::tests::scopedEnvironment();
    platform::ui::Screen::main()->setScale(2);
    auto e = EditedSubprofile::create(stored, manager);
    RecordingButton button;
    e->configureAvatarImage(button, 60);
    ASSERT_TRUE(button.image && *button.image);
    // A size of 60 at scale 2 is 120 pixels, and that number takes the place of the "i" segment in
    // the stored address.
    EXPECT_EQ((*button.image)->absoluteString(), "https://img.test/120/a.png");
    // With no accessibility text the label is left as it was; once a text is set, the label
    // becomes that text followed by " image".
    EXPECT_EQ(button.label, "before");
    e->setAvatarAccessibilityText("Koala");
    e->configureAvatarImage(button, 60);
    EXPECT_EQ(button.label, "Koala image");
    auto none = EditedSubprofile::create(std::nullopt, manager);
    // The button still holds the address from the calls above, so an empty inner value afterwards
    // shows that this call replaced it.
    none->configureAvatarImage(button, 60);
    ASSERT_TRUE(button.image);
    EXPECT_FALSE(*button.image);
}

// ---- screen context and identities

TEST_F(EditedSubprofileTest, ScreenContexts) {
    auto e = EditedSubprofile::create(stored, manager);
    auto twin = EditedSubprofile::create(stored, manager);
    EXPECT_FALSE(SubprofileScreenContext::creating(e) == SubprofileScreenContext::editting(e));
    EXPECT_TRUE(SubprofileScreenContext::editting(e) == SubprofileScreenContext::editting(twin));
    EXPECT_TRUE(SubprofileScreenContext::editting(e).editMode());
    EXPECT_FALSE(SubprofileScreenContext::creating(e).editMode());
}

// Pins the identifiers reported for each screen. The avatar list serves both flows and takes its
// identity from the context, whereas the other screens are made from a Case value alone.
TEST(SubprofilesScreenAnalyticsTest, Identities) {
    using A = SubprofilesScreenAnalytics;
    using C = A::Case;
    struct Case {
        A screen;
        const char* id;
        const char* title;
        const char* href;
    };
    const std::vector<Case> cases{
        {A::avatarList(A::Context::create), "choose-avatar-sub-profile", "Choose Avatar",
         "/settings/subprofiles/create/avatar"},
        {A::avatarList(A::Context::edit), "edit-avatar-sub-profile", "Edit Profile Avatar",
         "/settings/subprofiles/edit/avatar"},
        {A::screen(C::switchSubprofile), "select-sub-profile", "Who's Watching", "/settings/subprofiles"},
        {A::screen(C::createSubprofileName), "name-sub-profile", "Name Profile",
         "/settings/subprofiles/create/display-name"},
        {A::screen(C::createSubprofileType), "profile-type-sub-profile", "Is this a childrens profile",
         "/settings/subprofiles/create/profile-type"},
        {A::screen(C::createSubprofileBirthYear), "birth-year-sub-profile", "Child's year of birth",
         "/settings/subprofiles/create/birth-year"},
        {A::screen(C::createSubprofileChannels), "recommend-channel-sub-profile",
         "Children Shows we recommend", "/settings/subprofiles/create/channel-selection"},
        {A::screen(C::editSubprofile), "edit-sub-profile", "Edit Profile", "/settings/subprofiles/edit"},
        {A::screen(C::editSubprofileName), "edit-name-sub-profile", "Edit Profile Name",
         "/settings/subprofiles/edit/display-name"},
        {A::screen(C::editSubprofileBirthYear), "edit-child-birth-year-sub-profile",
         "Edit Child Profile Year of Birth", "/settings/subprofiles/edit/birth-year"},
        {A::screen(C::editSubprofileChannels), "edit-channel-selection-sub-profile", "Edit Channel Selection",
         "/settings/subprofiles/edit/channel-selection"},
        {A::screen(C::deleteSubprofile), "delete-sub-profile", "Delete Profile",
         "/settings/subprofiles/delete"},
        {A::screen(C::clearViewingHistory), "clear-viewing-history", "Clear Viewing History",
         "/settings/subprofiles/clear-viewing-history"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.screen.id(), c.id);
        EXPECT_EQ(c.screen.gTitle(), c.title);
        EXPECT_EQ(c.screen.href(), c.href);
        EXPECT_EQ(c.screen.uri(), std::string("tovix://screen/") + c.id);
        EXPECT_EQ(c.screen.contentType(), "screen");
        EXPECT_EQ(c.screen.screenType(), "Sub Profile");
    }
}

} // namespace

#include "src/shared/Subprofiles/ReconsentCheckMemory.hpp"

namespace {

// The argument of recordAnswer runs opposite to the result: false makes isConsentGranted() true,
// and true makes it false. A failure changes neither state, and before an answer or after reset()
// consent counts as not granted.
TEST(ReconsentCheckMemoryTest, AFailedCheckKeepsTheLastAnswer) {
    tovix::ReconsentCheckMemory memory;
    EXPECT_FALSE(memory.isConsentGranted());
    memory.recordFailure();
    EXPECT_FALSE(memory.isConsentGranted());
    memory.recordAnswer(false);
    EXPECT_TRUE(memory.isConsentGranted());
    memory.recordAnswer(true);
    memory.recordFailure();
    EXPECT_FALSE(memory.isConsentGranted());
    memory.recordAnswer(false);
    memory.recordFailure();
    EXPECT_TRUE(memory.isConsentGranted());
    memory.reset();
    EXPECT_FALSE(memory.isConsentGranted());
}

} // namespace
