#pragma once
// What the who's-watching screen shows: one tile model per loaded sub-profile, in order, and
// whether the create tile is offered (a standard account, "Velk_Standard", with fewer than 5
// sub-profiles). Plain value.
#include <memory>
#include <vector>

#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileItemViews.hpp"
#include "src/shared/Subprofiles/GigyaUserContextProvider.hpp"

namespace tovix {

inline constexpr const char* standardAccountType = "Velk_Standard";
inline constexpr std::size_t subprofileCreationLimit = 5;

struct SubprofileWhosWatchingViewModel {
    std::vector<SubprofileItemViewModel> itemViewModels;
    bool canCreateNewSubprofile = false;

    // No models, no account: no tiles, no create tile.
    SubprofileWhosWatchingViewModel() = default;
    SubprofileWhosWatchingViewModel(const std::vector<restkit::Subprofile>& models,
                                    const std::shared_ptr<const GigyaUserContextProvider>& gigyaUserContext);
    // With the user manager's account (none when it is not made yet).
    static SubprofileWhosWatchingViewModel withDefaultContext(const std::vector<restkit::Subprofile>& models);
};

} // namespace tovix
