/*
 * Turns the loaded sub-profiles and the account type into the picker's plain value, taking the
 * account from the caller or from the shared manager.
 */
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewModel.hpp"

#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

SubprofileWhosWatchingViewModel::SubprofileWhosWatchingViewModel(
    const std::vector<restkit::Subprofile>& models,
    const std::shared_ptr<const GigyaUserContextProvider>& gigyaUserContext) {
    itemViewModels.reserve(models.size());
    for (const auto& model : models) {
        itemViewModels.emplace_back(model);
    }
    const auto accountType = gigyaUserContext ? gigyaUserContext->accountType().value_or("") : std::string();
    // Four sub-profiles still leave room for one more; with five the create tile goes away, even
    // for a standard account.
    canCreateNewSubprofile = accountType == standardAccountType && models.size() < subprofileCreationLimit;
}

SubprofileWhosWatchingViewModel
SubprofileWhosWatchingViewModel::withDefaultContext(const std::vector<restkit::Subprofile>& models) {
    return SubprofileWhosWatchingViewModel(models, SubprofilesManager::shared()->gigyaUserContextProvider());
}

} // namespace tovix
