#pragma once
// A user-state refresh that succeeds on the next main turn, so the screen views that wait for one
// go out; counts the refreshes asked for.
#include "platform/dispatch/Dispatch.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"

namespace tovix::testsupport {

struct ImmediateUserState : VelkUserStateUpdating {
    int refreshes = 0;
    void updateUserState(Completion completion) override {
        ++refreshes;
        platform::dispatch::DispatchQueue::main()->async([completion] {
            completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::success(nullptr));
        });
    }
};

} // namespace tovix::testsupport
