/*
 * Turns whichever case an error holds into one English sentence, by visiting the variant with a
 * functor that has an overload for each alternative.
 */
#include "src/shared/Subprofiles/SubprofilesError.hpp"

namespace tovix {

namespace {
constexpr const char* kNoMoreInformation = "No more information available";
}

std::optional<std::string> SubprofilesError::errorDescription() const {
    // A new alternative in Case needs its own overload here, or std::visit stops compiling.
    struct Describe {
        std::string operator()(const QuilloErrorCase& c) const {
            return c.quilloError.localizedDescription();
        }
        std::string operator()(const LinkedAccountError& c) const {
            std::string text = "Linked account error: ";
            text.append(c.message);
            return text;
        }
        std::string operator()(const AvatarsUnavailable& c) const {
            return std::string("No available avatars: ") +
                   (c.avatarsLoadError ? c.avatarsLoadError->localizedDescription() : kNoMoreInformation);
        }
        std::string operator()(const Unknown& c) const {
            std::string text = "Unknown error: ";
            // Only a missing message gets the fallback; one that is present but empty stays empty
            // after the prefix.
            text.append(c.message.value_or(kNoMoreInformation));
            return text;
        }
        std::string operator()(const MainSubprofileNotDeletable&) const {
            return "The main subprofile cannot be deleted";
        }
    };
    return std::visit(Describe{}, case_);
}

} // namespace tovix
