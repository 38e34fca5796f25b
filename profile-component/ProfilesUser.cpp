/*
 * Builds the account record from the identity provider's answer or from a keyed archive, and
 * writes it to such an archive. Both ways fill a Fields value and pass it to the constructor once
 * the required values are there; if one is missing the result is null, not a half-filled record.
 * Missing optional values simply stay absent. The location records share template helpers that
 * take the lookup as an argument, so both sources follow one rule. Archive keys are spelled out in
 * encode and again in create, and the two must agree.
 */
#include "profile-component/ProfilesUser.hpp"

#include <array>
#include <tuple>

#include "profile-component/Constants.hpp"

namespace profiles {

using platform::AnyMap;
using platform::AnyValue;
using platform::store::KeyedArchiver;
using platform::store::KeyedUnarchiver;

namespace {

// A value of another kind counts as missing: a birth year sent as the number 1980 instead of the
// text "1980" reads as none.
std::optional<std::string> text(const AnyMap& map, const std::string& key) {
    if (auto v = map.find(key))
        if (auto s = v->stringPtr())
            return *s;
    return std::nullopt;
}

// The caller does not own the dictionary and must not keep the pointer beyond the answer it was
// read from. Null stands for both a missing key and a value that is not a dictionary.
const AnyMap* dictionary(const AnyMap& map, const std::string& key) {
    if (auto v = map.find(key))
        return v->mapPtr();
    return nullptr;
}

// All or nothing: {"a": "1", "b": 2} gives none because of b, and the entry for a is dropped with
// it. An empty dictionary gives an empty map, not none.
std::optional<VotedMap> votedMap(const AnyMap& map) {
    VotedMap out;
    for (const auto& [key, value] : map) {
        auto s = value.stringPtr();
        if (!s)
            return std::nullopt;
        out[key] = *s;
    }
    return out;
}

// An absent map becomes an empty AnyValue and an empty map an empty dictionary, so the two are
// still distinct when handed to the archiver.
AnyValue votedValue(const std::optional<VotedMap>& voted) {
    if (!voted)
        return AnyValue();
    AnyMap map;
    for (const auto& [key, value] : *voted)
        map.set(key, value);
    return map;
}

} // namespace

// Location records: every field a required text, under its own name, in a dictionary of
// the account answer and in the archive alike.

namespace {

// Stops at the first key the lookup cannot answer, so the result holds either all N texts or
// nothing. The text at index i belongs to keys[i], an order that location relies on.
template <std::size_t N, typename Lookup>
std::optional<std::array<std::string, N>> texts(const std::array<const char*, N>& keys, Lookup lookup) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        auto value = lookup(keys[i]);
        if (!value)
            return std::nullopt;
        out[i] = std::move(*value);
    }
    return out;
}

// Passes the texts to T's constructor in the order of the keys. They are all strings, so the
// compiler will not notice if keys and constructor parameters fall out of step.
template <typename T, std::size_t N, typename Lookup>
std::shared_ptr<T> location(const std::array<const char*, N>& keys, Lookup lookup) {
    auto values = texts(keys, lookup);
    if (!values)
        return nullptr;
    // std::apply treats the array as a tuple: with kIdName the call becomes make_shared<T>(id,
    // name). The array is local, so its texts can be moved out.
    return std::apply([](auto&... v) { return std::make_shared<T>(std::move(v)...); }, *values);
}

// Fields must be given in the order of the keys, and there must be no more of them than N, since
// the index is not checked.
template <std::size_t N, typename... Fields>
void encodeTexts(KeyedArchiver& coder, const std::array<const char*, N>& keys, const Fields&... fields) {
    // The comma fold below runs left to right, so the index moves on with the fields: for kRegion,
    // brandName goes under keys[0] and serviceName under keys[3].
    std::size_t i = 0;
    (coder.encode(AnyValue(fields), keys[i++]), ...);
}

// The lambda refers to the dictionary without copying it, so it must not outlive it; location
// finishes its lookups before it returns.
auto fromMap(const AnyMap& d) {
    return [&d](const char* key) { return text(d, key); };
}
// Gives the archive the same lookup form as a dictionary, so an archived location with a missing
// text also comes back as null.
auto fromCoder(const KeyedUnarchiver& coder) {
    return [&coder](const char* key) { return coder.decodeString(key); };
}

// Serves both state and country, and follows the parameter order of their constructors. The names
// are also archive keys: after a change here, records archived earlier would no longer be found
// under them.
constexpr std::array<const char*, 2> kIdName{"id", "name"};
// Must stay in the parameter order of the ProfilesUserRegion constructor.
constexpr std::array<const char*, 4> kRegion{"brandName", "region", "regionName", "serviceName"};

} // namespace

std::shared_ptr<const ProfilesUserState> ProfilesUserState::fromDictionary(const AnyMap& d) {
    return location<ProfilesUserState>(kIdName, fromMap(d));
}
std::shared_ptr<ProfilesUserState> ProfilesUserState::create(const KeyedUnarchiver& coder) {
    return location<ProfilesUserState>(kIdName, fromCoder(coder));
}
void ProfilesUserState::encode(KeyedArchiver& coder) const {
    encodeTexts(coder, kIdName, id, name);
}

std::shared_ptr<const ProfilesUserCountry> ProfilesUserCountry::fromDictionary(const AnyMap& d) {
    return location<ProfilesUserCountry>(kIdName, fromMap(d));
}
std::shared_ptr<ProfilesUserCountry> ProfilesUserCountry::create(const KeyedUnarchiver& coder) {
    return location<ProfilesUserCountry>(kIdName, fromCoder(coder));
}
void ProfilesUserCountry::encode(KeyedArchiver& coder) const {
    encodeTexts(coder, kIdName, id, name);
}

std::shared_ptr<const ProfilesUserRegion> ProfilesUserRegion::fromDictionary(const AnyMap& d) {
    return location<ProfilesUserRegion>(kRegion, fromMap(d));
}
std::shared_ptr<ProfilesUserRegion> ProfilesUserRegion::create(const KeyedUnarchiver& coder) {
    return location<ProfilesUserRegion>(kRegion, fromCoder(coder));
}
void ProfilesUserRegion::encode(KeyedArchiver& coder) const {
    encodeTexts(coder, kRegion, brandName, region, regionName, serviceName);
}

// The account record.

std::vector<platform::UrlQueryItem> ProfilesUserProtocol::userDetailsQueryParameters() const {
    // Reads through the virtual getters, so any class that adopts the protocol gets the same three
    // parameters from its own values.
    return {platform::UrlQueryItem("siteUID", userId()), platform::UrlQueryItem("UIDSig", userUIDSignature()),
            platform::UrlQueryItem("UIDTimestamp", usersignatureTimestamp())};
}

// Checks the required values first and returns null at the first one missing: user id, time stamp
// and signature at the top level, the e-mail in the profile dictionary, display name and account
// type in the data dictionary.
std::shared_ptr<const ProfilesUser> ProfilesUser::fromGigyaResponse(const AnyMap& response) {
    Fields f;
    auto uid = text(response, Constants::UID);
    if (!uid)
        return nullptr;
    f.userId = *uid;
    auto timestamp = text(response, Constants::signatureTimestamp);
    if (!timestamp)
        return nullptr;
    f.usersignatureTimestamp = *timestamp;
    auto signature = text(response, Constants::UIDSignature);
    if (!signature)
        return nullptr;
    f.userUIDSignature = *signature;
    auto profile = dictionary(response, Constants::profile);
    if (!profile)
        return nullptr;
    auto email = text(*profile, Constants::email);
    if (!email)
        return nullptr;
    f.userEmail = *email;
    auto data = dictionary(response, Constants::data);
    if (!data)
        return nullptr;
    auto displayName = text(*data, Constants::displayName);
    if (!displayName)
        return nullptr;
    f.userDisplayName = *displayName;
    auto typeText = text(*data, Constants::accountType);
    if (!typeText)
        return nullptr;
    // A type text outside the raw value table refuses the whole record. create is more lenient and
    // falls back to standard.
    auto type = platform::fromRawValue<GigyaAccountType>(*typeText);
    if (!type)
        return nullptr;
    f.accountType = *type;

    // From here on nothing can refuse the record. A votes dictionary with a value that is not text
    // leaves voted absent.
    if (auto voted = dictionary(*data, Constants::voted))
        f.voted = votedMap(*voted);
    if (auto velk = dictionary(*data, Constants::velkprofile)) {
        f.userFirstName = text(*velk, Constants::firstName);
        f.userLastName = text(*velk, Constants::lastName);
        f.userPreferredName = text(*velk, Constants::preferredName);
        f.userBirthDay = text(*velk, Constants::birthDay);
        f.userBirthMonth = text(*velk, Constants::birthMonth);
        f.userBirthYear = text(*velk, Constants::birthYear);
        f.userContactPhone = text(*velk, Constants::contactPhone);
        f.userGender = text(*velk, Constants::gender);
        // Country, state and region are each kept whole or left null, while suburb, postcode and
        // location id are read one by one: a region without its brandName is lost, but the suburb
        // beside it stays.
        if (auto location = dictionary(*velk, Constants::primaryLocation)) {
            if (auto country = dictionary(*location, Constants::country))
                f.userCountry = ProfilesUserCountry::fromDictionary(*country);
            if (auto state = dictionary(*location, Constants::state))
                f.userState = ProfilesUserState::fromDictionary(*state);
            f.userSuburb = text(*location, Constants::suburb);
            f.userPostCode = text(*location, Constants::postcode);
            f.userLocationId = text(*location, Constants::locationId);
            if (auto region = dictionary(*location, Constants::region))
                f.userRegion = ProfilesUserRegion::fromDictionary(*region);
        }
    }
    return std::make_shared<const ProfilesUser>(std::move(f));
}

// A new field needs a line here, one in create and one in operator==; otherwise it is lost in the
// archive or ignored when records are compared.
void ProfilesUser::encode(KeyedArchiver& coder) const {
    coder.encode(AnyValue(f_.userId), "userId");
    coder.encode(AnyValue(f_.userUIDSignature), "userUIDSignature");
    coder.encode(AnyValue(f_.usersignatureTimestamp), "usersignatureTimestamp");
    coder.encode(f_.userFirstName, "userFirstName");
    coder.encode(f_.userLastName, "userLastName");
    coder.encode(f_.userPreferredName, "userPreferredName");
    coder.encode(AnyValue(f_.userEmail), "userEmail");
    coder.encode(AnyValue(f_.userDisplayName), "userDisplayName");
    // Stored as its raw text, such as "Velk_Kid", so the order of the enumerators does not matter
    // to the archive.
    coder.encode(AnyValue(std::string(platform::rawValue(f_.accountType))), "accountType");
    coder.encode(f_.userPostCode, "userPostCode");
    coder.encodeObject(f_.userState, "userState");
    coder.encode(f_.userLocationId, "userLocationId");
    coder.encodeObject(f_.userRegion, "userRegion");
    coder.encode(f_.userBirthDay, "userBirthDay");
    coder.encode(f_.userBirthMonth, "userBirthMonth");
    coder.encode(f_.userBirthYear, "userBirthYear");
    coder.encode(f_.userSuburb, "userSuburb");
    coder.encode(f_.userContactPhone, "userContactPhone");
    coder.encodeObject(f_.userCountry, "userCountry");
    coder.encode(f_.userGender, "userGender");
    coder.encode(votedValue(f_.voted), "voted");
}

std::shared_ptr<ProfilesUser> ProfilesUser::create(const KeyedUnarchiver& coder) {
    Fields f;
    // Copies the text only when the key is present and reports whether it was, so the checks below
    // can be chained and stop at the first missing value.
    auto required = [&](const char* key, std::string& into) {
        auto value = coder.decodeString(key);
        if (!value)
            return false;
        into = *value;
        return true;
    };
    if (!required("userId", f.userId) || !required("usersignatureTimestamp", f.usersignatureTimestamp) ||
        !required("userUIDSignature", f.userUIDSignature) || !required("userEmail", f.userEmail) ||
        !required("userDisplayName", f.userDisplayName))
        return nullptr;
    f.userFirstName = coder.decodeString("userFirstName");
    f.userLastName = coder.decodeString("userLastName");
    f.userPreferredName = coder.decodeString("userPreferredName");
    f.userPostCode = coder.decodeString("userPostCode");
    f.userLocationId = coder.decodeString("userLocationId");
    f.userBirthDay = coder.decodeString("userBirthDay");
    f.userBirthMonth = coder.decodeString("userBirthMonth");
    f.userBirthYear = coder.decodeString("userBirthYear");
    f.userSuburb = coder.decodeString("userSuburb");
    f.userContactPhone = coder.decodeString("userContactPhone");
    f.userGender = coder.decodeString("userGender");
    // The results are not checked: a null location leaves that field absent and the record is
    // still made.
    f.userState = coder.decodeObject<ProfilesUserState>("userState");
    f.userRegion = coder.decodeObject<ProfilesUserRegion>("userRegion");
    f.userCountry = coder.decodeObject<ProfilesUserCountry>("userCountry");
    if (auto voted = coder.decodeMap("voted"))
        f.voted = votedMap(*voted);
    // A missing or unknown type text ends up as standard, so it does not cost the user the whole
    // cached record.
    auto type = coder.decodeString("accountType").value_or("");
    f.accountType = platform::fromRawValue<GigyaAccountType>(type).value_or(GigyaAccountType::standard);
    return std::make_shared<ProfilesUser>(std::move(f));
}

// Works on a copy, so whoever holds the old record keeps seeing the old signature. The location
// records are shared between the two, not duplicated. Signature and time stamp are replaced
// together.
std::shared_ptr<const ProfilesUser> ProfilesUser::replacingSignature(std::string signature,
                                                                     std::string timestamp) const {
    Fields f = f_;
    f.userUIDSignature = std::move(signature);
    f.usersignatureTimestamp = std::move(timestamp);
    return std::make_shared<const ProfilesUser>(std::move(f));
}

namespace {
// Compares contents, not addresses: two equal states decoded separately match. Two nulls are
// equal, and a null never equals a record.
template <typename T> bool sameRecord(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}
} // namespace

// Signature and time stamp count too, so a record from replacingSignature with a new time stamp
// differs from its source even though the user is the same.
bool ProfilesUser::operator==(const ProfilesUser& o) const {
    const auto& a = f_;
    const auto& b = o.f_;
    return a.userId == b.userId && a.userUIDSignature == b.userUIDSignature &&
           a.usersignatureTimestamp == b.usersignatureTimestamp && a.userEmail == b.userEmail &&
           a.userDisplayName == b.userDisplayName && a.accountType == b.accountType &&
           a.userFirstName == b.userFirstName && a.userLastName == b.userLastName &&
           a.userPreferredName == b.userPreferredName && a.userPostCode == b.userPostCode &&
           sameRecord(a.userState, b.userState) && a.userLocationId == b.userLocationId &&
           sameRecord(a.userRegion, b.userRegion) && a.userBirthDay == b.userBirthDay &&
           a.userBirthMonth == b.userBirthMonth && a.userBirthYear == b.userBirthYear &&
           a.userSuburb == b.userSuburb && a.userContactPhone == b.userContactPhone &&
           sameRecord(a.userCountry, b.userCountry) && a.userGender == b.userGender && a.voted == b.voted;
}

} // namespace profiles
