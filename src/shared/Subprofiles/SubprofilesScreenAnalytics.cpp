/*
 * Compares screen contexts and turns a sub-profile screen into its analytics strings. One table
 * maps the screen, and for the avatar list also the create or edit flow, to an id, a title and a
 * path, and three getters each read one column of it. The canonical address is then built from the
 * path and the app uri from the id, so a change in the table reaches them too.
 */
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"

#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

bool SubprofileScreenContext::operator==(const SubprofileScreenContext& other) const {
    // Checked first, so creating and editing the very same object compare unequal.
    if (case_ != other.case_)
        return false;
    // With at least one pointer null, comparing the pointers gives true only if both are null, and
    // keeps the dereference below from a null pointer.
    if (!edited_ || !other.edited_)
        return edited_ == other.edited_;
    return *edited_ == *other.edited_;
}

namespace {
// Bare pointers are enough because the table fills them with string literals, which live as long
// as the program.
struct Identity {
    const char* id;
    const char* title;
    const char* href;
};

Identity identity(SubprofilesScreenAnalytics::Case c, SubprofilesScreenAnalytics::Context context) {
    using C = SubprofilesScreenAnalytics::Case;
    switch (c) {
    case C::avatarList:
        // The one row that reads the context: the other screens are made with create, even the
        // edit ones, so their context tells nothing.
        if (context == SubprofilesScreenAnalytics::Context::create)
            return {"choose-avatar-sub-profile", "Choose Avatar", "/settings/subprofiles/create/avatar"};
        return {"edit-avatar-sub-profile", "Edit Profile Avatar", "/settings/subprofiles/edit/avatar"};
    case C::switchSubprofile:
        return {"select-sub-profile", "Who's Watching", "/settings/subprofiles"};
    case C::createSubprofileName:
        return {"name-sub-profile", "Name Profile", "/settings/subprofiles/create/display-name"};
    case C::createSubprofileType:
        return {"profile-type-sub-profile", "Is this a childrens profile",
                "/settings/subprofiles/create/profile-type"};
    case C::createSubprofileBirthYear:
        return {"birth-year-sub-profile", "Child's year of birth", "/settings/subprofiles/create/birth-year"};
    case C::createSubprofileChannels:
        return {"recommend-channel-sub-profile", "Children Shows we recommend",
                "/settings/subprofiles/create/channel-selection"};
    case C::editSubprofile:
        return {"edit-sub-profile", "Edit Profile", "/settings/subprofiles/edit"};
    case C::editSubprofileName:
        return {"edit-name-sub-profile", "Edit Profile Name", "/settings/subprofiles/edit/display-name"};
    case C::editSubprofileBirthYear:
        return {"edit-child-birth-year-sub-profile", "Edit Child Profile Year of Birth",
                "/settings/subprofiles/edit/birth-year"};
    case C::editSubprofileChannels:
        return {"edit-channel-selection-sub-profile", "Edit Channel Selection",
                "/settings/subprofiles/edit/channel-selection"};
    case C::deleteSubprofile:
        return {"delete-sub-profile", "Delete Profile", "/settings/subprofiles/delete"};
    case C::clearViewingHistory:
        return {"clear-viewing-history", "Clear Viewing History",
                "/settings/subprofiles/clear-viewing-history"};
    }
    // Reached only by a value outside the enumerators. Having no default label lets a compiler
    // warn when a new screen has no row.
    return {"", "", ""};
}
} // namespace

std::optional<std::string> SubprofilesScreenAnalytics::id() const {
    return std::string(identity(case_, context_).id);
}
std::optional<std::string> SubprofilesScreenAnalytics::gTitle() const {
    return std::string(identity(case_, context_).title);
}
std::optional<std::string> SubprofilesScreenAnalytics::href() const {
    return std::string(identity(case_, context_).href);
}

std::optional<std::string> SubprofilesScreenAnalytics::canonicalUrl() const {
    const auto path = href();
    if (!path)
        return std::nullopt;
    // The path brings its own leading slash, so nothing is put between: editSubprofile gives the
    // base followed by "/settings/subprofiles/edit".
    return VelkConfig::shared()->analyticsBaseUri + *path;
}

std::optional<std::string> SubprofilesScreenAnalytics::uri() const {
    const auto screen = id();
    if (!screen)
        return std::nullopt;
    return "tovix://screen/" + *screen;
}

} // namespace tovix
