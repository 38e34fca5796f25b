/*
 * The failure is stored as one variant whose alternatives carry only the data that case needs.
 * Callers build it through the static factories, since the constructor is private, and read it
 * back through kind, is or asQuilloError. The numeric code and the Kind both come from the
 * variant's index, so the order of the alternatives is part of the contract. The fixed messages
 * are texts for the unknown and linked-account cases.
 */
#pragma once
// The failure of the sub-profile manager's load, create and delete operations, and the
// sub-profile paired with its audience segments.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Error.hpp"
#include "restkit/src/dravo/DRAVOSegmentsModel.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/quillo/QuilloError.hpp"

namespace tovix {

class SubprofilesError : public platform::ErrorBase {
public:
    struct QuilloErrorCase {
        restkit::QuilloError quilloError;
    };
    struct LinkedAccountError {
        std::string message;
    };
    struct AvatarsUnavailable {
        std::optional<platform::Error> avatarsLoadError;
    };
    struct Unknown {
        std::optional<std::string> message;
    };
    struct MainSubprofileNotDeletable {};
    using Case = std::variant<QuilloErrorCase, LinkedAccountError, AvatarsUnavailable, Unknown,
                              MainSubprofileNotDeletable>;
    // Must list the cases in the same order as Case, because kind() casts the variant's index
    // straight to this enum: AvatarsUnavailable has index 2 and avatarsUnavailable is 2.
    enum class Kind {
        quilloError,
        linkedAccountError,
        avatarsUnavailable,
        unknown,
        mainSubprofileNotDeletable
    };

    static SubprofilesError quilloError(restkit::QuilloError e) {
        return SubprofilesError(QuilloErrorCase{std::move(e)});
    }
    static SubprofilesError linkedAccountError(std::string message) {
        return SubprofilesError(LinkedAccountError{std::move(message)});
    }
    static SubprofilesError avatarsUnavailable(std::optional<platform::Error> e) {
        return SubprofilesError(AvatarsUnavailable{std::move(e)});
    }
    static SubprofilesError unknown(std::optional<std::string> message) {
        return SubprofilesError(Unknown{std::move(message)});
    }
    static SubprofilesError mainSubprofileNotDeletable() {
        return SubprofilesError(MainSubprofileNotDeletable{});
    }

    const Case& value() const { return case_; }
    Kind kind() const { return static_cast<Kind>(case_.index()); }
    bool is(Kind k) const { return kind() == k; }
    const restkit::QuilloError* asQuilloError() const {
        // The pointer leads into this error's own storage, so it is valid only while this object
        // lives and isn't assigned to; other cases give null.
        auto c = std::get_if<QuilloErrorCase>(&case_);
        return c ? &c->quilloError : nullptr;
    }

    // Present for every case.
    std::optional<std::string> errorDescription() const;

    std::string domain() const override { return "tovix.SubprofilesError"; }
    // Equals the position in Case, so LinkedAccountError gives 1; inserting an alternative earlier
    // shifts the codes after it.
    std::int64_t code() const override { return static_cast<std::int64_t>(case_.index()); }
    std::string localizedDescription() const override { return errorDescription().value_or(""); }

    static constexpr const char* kSelfDeallocated = "Self is deallocated";
    static constexpr const char* kNoLinkedAccountName =
        "Need to create subprofile 0 but linked account display name is unavailable, suggesting that "
        "linkState is "
        ".notLinked";
    static constexpr const char* kAvatarLoaderUnavailable = "Unable to initialize avatar loader";
    // Refused while a create of the same manager is under way.
    static constexpr const char* kCreateInFlight = "A subprofile is already being created";

private:
    explicit SubprofilesError(Case c) : case_(std::move(c)) {}
    Case case_;
};

// A sub-profile with the audience segments the segmentation service reported for it.
// Equal when the sub-profiles are (by uid); the segments take no part.
struct SubprofileUserWithSegment {
    SubprofileUserWithSegment(std::optional<restkit::DRAVOSegmentsModel> segments,
                              restkit::Subprofile subprofile)
        : segments(std::move(segments)), subprofile(std::move(subprofile)) {}

    std::optional<restkit::DRAVOSegmentsModel> segments;
    restkit::Subprofile subprofile;

    // Two values with the same uid but different segments are equal, so a change of segments can't
    // be detected with this.
    bool operator==(const SubprofileUserWithSegment& other) const { return subprofile == other.subprofile; }
};

} // namespace tovix
