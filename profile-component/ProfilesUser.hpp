/*
 * Defines the account record, the three location records it may refer to and the interface through
 * which it is read. ProfilesUser keeps its values in one Fields struct: the factories fill it, the
 * constructor takes it over and the getters answer from it. No method alters a record once it is
 * made; a new signature yields a new record, so one record can be shared by many holders. Each
 * archived class pairs an encode with a create that must read the same keys.
 */
#pragma once
// The signed-in account's record: built from the identity provider's account answer,
// kept as a keyed archive, read through ProfilesUserProtocol.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/store/KeyedArchive.hpp"

namespace profiles {

// Only these two kinds are recognised. An account answer with another type text yields no record
// until the type is added here and to the table below.
enum class GigyaAccountType { standard, kid };
// These texts are matched against the provider's answer and also written to the archive, so
// changing one affects the reading of both.
VELK_RAW_VALUES(GigyaAccountType, {GigyaAccountType::standard, "Velk_Standard"},
                {GigyaAccountType::kid, "Velk_Kid"});

// Both texts are required, so a state that exists is complete. The const members let one state be
// shared by several records without any of them changing it.
class ProfilesUserState : public platform::store::KeyedCodable<ProfilesUserState> {
public:
    // A fixed text, so renaming the C++ class does not change it.
    static std::string archiveClassName() { return "ProfilesUserState"; }
    // None when a field is missing or not text.
    static std::shared_ptr<const ProfilesUserState> fromDictionary(const platform::AnyMap& dictionary);
    // Null when the archive lacks either text.
    static std::shared_ptr<ProfilesUserState> create(const platform::store::KeyedUnarchiver& coder);
    void encode(platform::store::KeyedArchiver& coder) const override;

    const std::string id;
    const std::string name;

    // The parameter order must match kIdName, because the factories pass the texts by position.
    ProfilesUserState(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
    bool operator==(const ProfilesUserState& o) const { return id == o.id && name == o.name; }
};

// Has the same fields as a state but is a type of its own, so the two cannot be mixed up in a
// record and are archived under different class names.
class ProfilesUserCountry : public platform::store::KeyedCodable<ProfilesUserCountry> {
public:
    static std::string archiveClassName() { return "ProfilesUserCountry"; }
    static std::shared_ptr<const ProfilesUserCountry> fromDictionary(const platform::AnyMap& dictionary);
    static std::shared_ptr<ProfilesUserCountry> create(const platform::store::KeyedUnarchiver& coder);
    void encode(platform::store::KeyedArchiver& coder) const override;

    const std::string id;
    const std::string name;

    ProfilesUserCountry(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
    bool operator==(const ProfilesUserCountry& o) const { return id == o.id && name == o.name; }
};

// Needs all four texts; if one is missing, the factories return null and the user has no region at
// all.
class ProfilesUserRegion : public platform::store::KeyedCodable<ProfilesUserRegion> {
public:
    static std::string archiveClassName() { return "ProfilesUserRegion"; }
    static std::shared_ptr<const ProfilesUserRegion> fromDictionary(const platform::AnyMap& dictionary);
    static std::shared_ptr<ProfilesUserRegion> create(const platform::store::KeyedUnarchiver& coder);
    void encode(platform::store::KeyedArchiver& coder) const override;

    const std::string brandName;
    const std::string region;
    const std::string regionName;
    const std::string serviceName;

    // All four parameters are strings passed by position, so their order must follow kRegion; a
    // swap would still compile. Inside the initialisers the names mean the parameters, which is
    // why they can be moved from.
    ProfilesUserRegion(std::string brandName, std::string region, std::string regionName,
                       std::string serviceName)
        : brandName(std::move(brandName)), region(std::move(region)), regionName(std::move(regionName)),
          serviceName(std::move(serviceName)) {}
    bool operator==(const ProfilesUserRegion& o) const {
        return brandName == o.brandName && region == o.region && regionName == o.regionName &&
               serviceName == o.serviceName;
    }
};

using VotedMap = std::map<std::string, std::string>;

// The read-only view of an account user; other user objects of the app adopt it too.
class ProfilesUserProtocol {
public:
    // Lets an object be deleted correctly through a pointer to this interface.
    virtual ~ProfilesUserProtocol() = default;
    // The six getters from here to accountType return plain values, so an implementer must have
    // something for each. The ones after them may answer none or null.
    virtual std::string userId() const = 0;
    virtual std::string userUIDSignature() const = 0;
    virtual std::string usersignatureTimestamp() const = 0;
    virtual std::string userEmail() const = 0;
    virtual std::string userDisplayName() const = 0;
    virtual GigyaAccountType accountType() const = 0;
    virtual std::optional<std::string> userFirstName() const = 0;
    virtual std::optional<std::string> userLastName() const = 0;
    virtual std::optional<std::string> userPreferredName() const = 0;
    virtual std::optional<std::string> userPostCode() const = 0;
    // Null when there is no state; check before use. The same goes for region and country.
    virtual std::shared_ptr<const ProfilesUserState> userState() const = 0;
    virtual std::optional<std::string> userLocationId() const = 0;
    virtual std::shared_ptr<const ProfilesUserRegion> userRegion() const = 0;
    virtual std::optional<std::string> userBirthDay() const = 0;
    virtual std::optional<std::string> userBirthMonth() const = 0;
    virtual std::optional<std::string> userBirthYear() const = 0;
    virtual std::optional<std::string> userSuburb() const = 0;
    virtual std::optional<std::string> userContactPhone() const = 0;
    virtual std::shared_ptr<const ProfilesUserCountry> userCountry() const = 0;
    virtual std::optional<std::string> userGender() const = 0;
    // None means no usable votes were found, which is not the same as an empty map.
    virtual std::optional<VotedMap> voted() const = 0;

    // ("siteUID", user id), ("UIDSig", signature), ("UIDTimestamp", time stamp).
    std::vector<platform::UrlQueryItem> userDetailsQueryParameters() const;
};

class ProfilesUser final : public ProfilesUserProtocol, public platform::store::KeyedCodable<ProfilesUser> {
public:
    static std::string archiveClassName() { return "ProfilesUser"; }
    // From the identity provider's answer to "accounts.getAccountInfo"; none when a required
    // value is missing or of the wrong kind.
    static std::shared_ptr<const ProfilesUser> fromGigyaResponse(const platform::AnyMap& response);
    // Needs the five required texts but, unlike fromGigyaResponse, accepts a missing or unknown
    // account type as standard.
    static std::shared_ptr<ProfilesUser> create(const platform::store::KeyedUnarchiver& coder);
    void encode(platform::store::KeyedArchiver& coder) const override;

    // The same record with another signature and time stamp (the service keeps those apart).
    std::shared_ptr<const ProfilesUser> replacingSignature(std::string signature,
                                                           std::string timestamp) const;

    // The text getters return copies, which stay valid after the record is gone.
    std::string userId() const override { return f_.userId; }
    std::string userUIDSignature() const override { return f_.userUIDSignature; }
    std::string usersignatureTimestamp() const override { return f_.usersignatureTimestamp; }
    std::string userEmail() const override { return f_.userEmail; }
    std::string userDisplayName() const override { return f_.userDisplayName; }
    GigyaAccountType accountType() const override { return f_.accountType; }
    std::optional<std::string> userFirstName() const override { return f_.userFirstName; }
    std::optional<std::string> userLastName() const override { return f_.userLastName; }
    std::optional<std::string> userPreferredName() const override { return f_.userPreferredName; }
    std::optional<std::string> userPostCode() const override { return f_.userPostCode; }
    // Hands out the shared state itself, not a copy; its fields are const, so the caller cannot
    // change this record through it.
    std::shared_ptr<const ProfilesUserState> userState() const override { return f_.userState; }
    std::optional<std::string> userLocationId() const override { return f_.userLocationId; }
    std::shared_ptr<const ProfilesUserRegion> userRegion() const override { return f_.userRegion; }
    std::optional<std::string> userBirthDay() const override { return f_.userBirthDay; }
    std::optional<std::string> userBirthMonth() const override { return f_.userBirthMonth; }
    std::optional<std::string> userBirthYear() const override { return f_.userBirthYear; }
    std::optional<std::string> userSuburb() const override { return f_.userSuburb; }
    std::optional<std::string> userContactPhone() const override { return f_.userContactPhone; }
    std::shared_ptr<const ProfilesUserCountry> userCountry() const override { return f_.userCountry; }
    std::optional<std::string> userGender() const override { return f_.userGender; }
    std::optional<VotedMap> voted() const override { return f_.voted; }

    // Field by field, absent fields included.
    bool operator==(const ProfilesUser& other) const;

private:
    // A plain, changeable holder, which lets the factories fill the values step by step and
    // replacingSignature copy them all at once and change two.
    struct Fields {
        std::string userId;
        std::string userUIDSignature;
        std::string usersignatureTimestamp;
        std::string userEmail;
        std::string userDisplayName;
        // Only a starting value: both factories set the type before they make a record.
        GigyaAccountType accountType = GigyaAccountType::standard;
        std::optional<std::string> userFirstName;
        std::optional<std::string> userLastName;
        std::optional<std::string> userPreferredName;
        std::optional<std::string> userPostCode;
        // Copying Fields copies the pointer, so both copies refer to the same state.
        std::shared_ptr<const ProfilesUserState> userState;
        std::optional<std::string> userLocationId;
        std::shared_ptr<const ProfilesUserRegion> userRegion;
        std::optional<std::string> userBirthDay;
        std::optional<std::string> userBirthMonth;
        std::optional<std::string> userBirthYear;
        std::optional<std::string> userSuburb;
        std::optional<std::string> userContactPhone;
        std::shared_ptr<const ProfilesUserCountry> userCountry;
        std::optional<std::string> userGender;
        std::optional<VotedMap> voted;
    };

public:
    // Public because std::make_shared calls it from outside the class. It checks nothing; the
    // factories must have filled the required values beforehand.
    explicit ProfilesUser(Fields fields) : f_(std::move(fields)) {}

private:
    Fields f_;
};

} // namespace profiles
