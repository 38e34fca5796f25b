#pragma once
// The one thing the screen-view emission needs of the user manager: a refresh of the
// signed-in user's record. The user manager installs itself as the process-wide one;
// until it does (or after it removes itself) there is none, and screen views that wait
// for a refresh are not emitted.
#include <functional>
#include <memory>

#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "profile-component/ProfilesUser.hpp"

namespace tovix {

class VelkUserStateUpdating {
public:
    using Completion =
        std::function<void(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>)>;
    virtual ~VelkUserStateUpdating() = default;

    // Refreshes the signed-in user's record; the completion runs once, on the main queue,
    // with the refreshed user or the failure.
    virtual void updateUserState(Completion completion) = 0;

    // Installed and read on the main thread (start-up, screens), so no lock guards it.
    static std::shared_ptr<VelkUserStateUpdating> shared();
    static void setShared(std::shared_ptr<VelkUserStateUpdating> manager);
};

} // namespace tovix
