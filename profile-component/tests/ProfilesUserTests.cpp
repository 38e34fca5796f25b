/*
 * Checks how a user record is built from an account answer and how it survives archiving. The
 * response tests parse one full answer, change a single value and look at whether the record is
 * refused or just loses a field. The archive tests write a record and read it back, then restore
 * from archives written by hand to reach states that a normal record would not produce. The two
 * paths differ in strictness, most visibly for the account type.
 */
#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "platform/store/KeyedArchive.hpp"
#include "profile-component/ProfilesUser.hpp"

using namespace profiles;
using platform::AnyMap;

namespace {

// A full account answer; cases below change one thing of it.
const char* kFull = R"({
  "UID": "u-1", "UIDSignature": "c2ln+/=", "signatureTimestamp": "1700000000",
  "profile": {"email": "ann@example.org"},
  "data": {
    "displayName": "Ann", "accountType": "Velk_Standard", "voted": {"poll": "yes"},
    "velkprofile": {
      "firstName": "Ann", "lastName": "Lee", "preferredName": "Annie", "birthDay": "01",
      "birthMonth": "2", "yearOfBirth": "1990", "contactPhone": "0400", "gender": "f",
      "primaryLocation": {
        "country": {"id": "AU", "name": "Australia"}, "state": {"id": "NSW", "name": "New South Wales"},
        "suburb": "Ultimo", "postcode": "2007", "id": "loc-9",
        "velkRegion": {"brandName": "B", "region": "R", "regionName": "RN", "serviceName": "S"}
      }
    }
  }
})";

// Returns a copy of the map, since the parsed value that owns it ends with this function.
AnyMap parse(const std::string& text) {
    auto value = platform::json::parseAnyValue(text);
    EXPECT_TRUE(value) << text;
    return *value.value().mapPtr();
}

// Parses the text anew for each call, so one case's change cannot reach the next.
AnyMap edited(const std::function<void(AnyMap&)>& change) {
    auto map = parse(kFull);
    change(map);
    return map;
}

// find gives read access, and the cast lets a case edit the nested map in place. The key must be
// present and hold an object, because both pointers are dereferenced unchecked.
AnyMap& child(AnyMap& map, const std::string& key) {
    return *const_cast<AnyMap*>(map.find(key)->mapPtr());
}

TEST(ProfilesUserFromResponse, AFullAnswerFillsEveryField) {
    auto user = ProfilesUser::fromGigyaResponse(parse(kFull));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId(), "u-1");
    EXPECT_EQ(user->userUIDSignature(), "c2ln+/=");
    EXPECT_EQ(user->usersignatureTimestamp(), "1700000000");
    EXPECT_EQ(user->userEmail(), "ann@example.org");
    EXPECT_EQ(user->userDisplayName(), "Ann");
    EXPECT_EQ(user->accountType(), GigyaAccountType::standard);
    EXPECT_EQ(user->userFirstName(), "Ann");
    EXPECT_EQ(user->userLastName(), "Lee");
    EXPECT_EQ(user->userPreferredName(), "Annie");
    EXPECT_EQ(user->userBirthDay(), "01");
    EXPECT_EQ(user->userBirthMonth(), "2");
    // The answer calls this yearOfBirth, while the day and month keys are birthDay and birthMonth.
    EXPECT_EQ(user->userBirthYear(), "1990");
    EXPECT_EQ(user->userContactPhone(), "0400");
    EXPECT_EQ(user->userGender(), "f");
    EXPECT_EQ(user->userSuburb(), "Ultimo");
    EXPECT_EQ(user->userPostCode(), "2007");
    EXPECT_EQ(user->userLocationId(), "loc-9");
    ASSERT_TRUE(user->userCountry());
    EXPECT_EQ(user->userCountry()->name, "Australia");
    ASSERT_TRUE(user->userState());
    EXPECT_EQ(user->userState()->id, "NSW");
    ASSERT_TRUE(user->userRegion());
    EXPECT_EQ(user->userRegion()->serviceName, "S");
    EXPECT_EQ(user->voted(), (VotedMap{{"poll", "yes"}}));
    auto items = user->userDetailsQueryParameters();
    // Callers can rely on the order of the three items, and the signature is given unescaped, so
    // encoding is left to whoever builds the URL.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], platform::UrlQueryItem("siteUID", "u-1"));
    EXPECT_EQ(items[1], platform::UrlQueryItem("UIDSig", "c2ln+/="));
    EXPECT_EQ(items[2], platform::UrlQueryItem("UIDTimestamp", "1700000000"));
}

struct RequiredCase {
    const char* name;
    std::function<void(AnyMap&)> change;
    // Whether a record is expected; a refused answer gives a null pointer.
    bool builds;
};

TEST(ProfilesUserFromResponse, RequiredValues) {
    // Required values must be present and be text, but may be empty, as the UID row shows. The
    // account type must match exactly: "velk_kid" and " Velk_Kid" are refused, with no case
    // folding or trimming. A time stamp sent as a number is refused too.
    const RequiredCase cases[] = {
        {"kid account", [](AnyMap& m) { child(m, "data").set("accountType", "Velk_Kid"); }, true},
        {"type in other case", [](AnyMap& m) { child(m, "data").set("accountType", "velk_kid"); }, false},
        {"type with a blank", [](AnyMap& m) { child(m, "data").set("accountType", " Velk_Kid"); }, false},
        {"empty type", [](AnyMap& m) { child(m, "data").set("accountType", ""); }, false},
        {"empty UID is text", [](AnyMap& m) { m.set("UID", ""); }, true},
        {"numeric time stamp", [](AnyMap& m) { m.set("signatureTimestamp", 1700000000); }, false},
        {"no signature", [](AnyMap& m) { m.erase("UIDSignature"); }, false},
        {"profile not an object", [](AnyMap& m) { m.set("profile", "x"); }, false},
        {"no e-mail", [](AnyMap& m) { child(m, "profile").erase("email"); }, false},
        {"null display name", [](AnyMap& m) { child(m, "data").set("displayName", platform::AnyValue()); },
         false},
        {"no data", [](AnyMap& m) { m.erase("data"); }, false},
    };
    for (const auto& c : cases) {
        auto user = ProfilesUser::fromGigyaResponse(edited(c.change));
        EXPECT_EQ(user != nullptr, c.builds) << c.name;
    }
    // Relies on the kid account being the first row, so new rows belong after it.
    auto kid = ProfilesUser::fromGigyaResponse(edited(cases[0].change));
    EXPECT_EQ(kid->accountType(), GigyaAccountType::kid);
}

TEST(ProfilesUserFromResponse, OptionalValuesFallAwayAlone) {
    auto noProfile =
        ProfilesUser::fromGigyaResponse(edited([](AnyMap& m) { child(m, "data").erase("velkprofile"); }));
    ASSERT_TRUE(noProfile);
    EXPECT_FALSE(noProfile->userFirstName());
    EXPECT_FALSE(noProfile->userBirthYear());
    EXPECT_FALSE(noProfile->userCountry());
    EXPECT_FALSE(noProfile->userRegion());
    EXPECT_FALSE(noProfile->userLocationId());
    // The votes sit beside velkprofile in data, not inside it, so they remain.
    EXPECT_TRUE(noProfile->voted());

    auto profileIsText =
        ProfilesUser::fromGigyaResponse(edited([](AnyMap& m) { child(m, "data").set("velkprofile", "x"); }));
    // A velkprofile of the wrong type counts as absent, and comparing whole records covers the
    // fields not checked above.
    EXPECT_EQ(*profileIsText, *noProfile);

    auto numericYear = ProfilesUser::fromGigyaResponse(
        edited([](AnyMap& m) { child(child(m, "data"), "velkprofile").set("yearOfBirth", 1990); }));
    // The number 1990 is not turned into text: the year is dropped and the month next to it stays.
    EXPECT_FALSE(numericYear->userBirthYear());
    EXPECT_EQ(numericYear->userBirthMonth(), "2");

    auto badVote = ProfilesUser::fromGigyaResponse(
        edited([](AnyMap& m) { child(child(m, "data"), "voted").set("other", 3); }));
    // One vote that is not text discards the whole map, including the valid "poll" entry.
    EXPECT_FALSE(badVote->voted());

    // The return type is spelled out because a lambda would otherwise return a copy, and the edits
    // below would be lost.
    auto location = [](AnyMap& m) -> AnyMap& {
        return child(child(child(m, "data"), "velkprofile"), "primaryLocation");
    };
    auto noCountryName = ProfilesUser::fromGigyaResponse(
        edited([&](AnyMap& m) { child(location(m), "country").erase("name"); }));
    // A country needs its name as well as its id; an incomplete one is dropped whole while the
    // state next to it stays.
    EXPECT_FALSE(noCountryName->userCountry());
    EXPECT_TRUE(noCountryName->userState());

    auto noServiceName = ProfilesUser::fromGigyaResponse(
        edited([&](AnyMap& m) { child(location(m), "velkRegion").erase("serviceName"); }));
    EXPECT_FALSE(noServiceName->userRegion());
    EXPECT_TRUE(noServiceName->userCountry());
}

TEST(ProfilesUserArchive, RoundTripsFieldByField) {
    // The second text has no optional values, so the loop covers both a full and a sparse record.
    for (const char* text : {kFull, R"({"UID":"u","UIDSignature":"s","signatureTimestamp":"t",
                                      "profile":{"email":"e"},"data":{"displayName":"d","accountType":"Velk_Kid"}})"}) {
        auto user = ProfilesUser::fromGigyaResponse(parse(text));
        ASSERT_TRUE(user);
        auto data = platform::store::KeyedArchiver::archivedData(*user);
        auto reader = platform::store::KeyedUnarchiver::forReading(data);
        ASSERT_TRUE(reader);
        auto keys = reader.value().allKeys();
        // One key for each of the 21 fields the full-answer test reads, even in the sparse record:
        // an absent value is written as null, not left out. A new archived field changes this
        // count.
        EXPECT_EQ(keys.size(), 21u);
        EXPECT_TRUE(reader.value().isNull("userGender") || user->userGender());
        auto back = reader.value().decodeRootObject<ProfilesUser>();
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, *user);
    }
}

// A record restored from hand-made archives.
class Minimal : public platform::store::KeyedCodable<Minimal> {
public:
    // Takes the class name of the real record so that the archive decodes as a ProfilesUser while
    // write decides its content.
    static std::string archiveClassName() { return "ProfilesUser"; }
    // Must be set before archiving; calling an empty std::function throws.
    std::function<void(platform::store::KeyedArchiver&)> write;
    void encode(platform::store::KeyedArchiver& coder) const override { write(coder); }
};

// Gives null when the archive lacks what a record needs, so callers test the pointer first.
std::shared_ptr<ProfilesUser> restore(const std::function<void(platform::store::KeyedArchiver&)>& write) {
    Minimal m;
    m.write = write;
    auto data = platform::store::KeyedArchiver::archivedData(m);
    return platform::store::KeyedUnarchiver::forReading(data).value().decodeRootObject<ProfilesUser>();
}

TEST(ProfilesUserArchive, RestoreRules) {
    // Writes the required text fields but no account type, and can leave out the e-mail to make
    // the record invalid.
    auto required = [](platform::store::KeyedArchiver& c, bool withEmail) {
        c.encode(platform::AnyValue("u"), "userId");
        c.encode(platform::AnyValue("s"), "userUIDSignature");
        c.encode(platform::AnyValue("t"), "usersignatureTimestamp");
        if (withEmail)
            c.encode(platform::AnyValue("e"), "userEmail");
        c.encode(platform::AnyValue("d"), "userDisplayName");
    };
    auto noType = restore([&](auto& c) { required(c, true); });
    ASSERT_TRUE(noType);
    EXPECT_EQ(noType->accountType(), GigyaAccountType::standard);

    // An unknown type falls back to standard here, while the same value in an account answer is
    // refused. The number 7 as gender and the text "x" as state are dropped without failing the
    // restore.
    auto otherType = restore([&](auto& c) {
        required(c, true);
        c.encode(platform::AnyValue("Velk_Admin"), "accountType");
        c.encode(platform::AnyValue(7), "userGender");
        c.encode(platform::AnyValue("x"), "userState");
    });
    ASSERT_TRUE(otherType);
    EXPECT_EQ(otherType->accountType(), GigyaAccountType::standard);
    EXPECT_FALSE(otherType->userGender());
    EXPECT_FALSE(otherType->userState());

    // The e-mail has no fallback, so the whole restore fails.
    EXPECT_FALSE(restore([&](auto& c) { required(c, false); }));

    auto wrongNested = restore([&](auto& c) {
        required(c, true);
        // A country object in the state's place is dropped: the nested class is checked, not just
        // the presence of an object.
        c.encodeObject(std::make_shared<ProfilesUserCountry>("AU", "Australia"), "userState");
    });
    ASSERT_TRUE(wrongNested);
    EXPECT_FALSE(wrongNested->userState());
}

} // namespace
