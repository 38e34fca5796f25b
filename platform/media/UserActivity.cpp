/*
 * Keeps one current activity for the whole process and a list of those made current, both in
 * function-local statics that share ownership of the objects. becomeCurrent writes to both and
 * needs an object owned by a shared_ptr, as create returns, because shared_from_this throws
 * otherwise. invalidate empties the current slot if it holds that same activity, while entries
 * already in the list stay.
 */
#include "platform/media/UserActivity.hpp"

#include "platform/media/MainThread.hpp"

namespace platform::media {

namespace {
std::shared_ptr<UserActivity>& currentActivity() {
    static std::shared_ptr<UserActivity> a;
    return a;
}
std::vector<std::shared_ptr<UserActivity>>& activityHistory() {
    static std::vector<std::shared_ptr<UserActivity>> h;
    return h;
}
// An activity is made current at every play: a long session keeps only the latest.
constexpr std::size_t kHistoryKept = 64;
} // namespace

std::shared_ptr<UserActivity> UserActivity::create(std::string activityType) {
    detail::requireMainThread("UserActivity");
    return std::make_shared<UserActivity>(std::move(activityType));
}

void UserActivity::becomeCurrent() {
    detail::requireMainThread("UserActivity::becomeCurrent");
    if (!valid_)
        return;
    currentActivity() = shared_from_this();
    auto& history = activityHistory();
    // Testing for equality is enough because the list grows by one a call. At 128 entries the
    // oldest 64 go in one move, so 65 remain after the push and the next 63 calls shift nothing.
    if (history.size() == 2 * kHistoryKept)
        history.erase(history.begin(), history.begin() + kHistoryKept);
    history.push_back(shared_from_this());
}

void UserActivity::invalidate() {
    detail::requireMainThread("UserActivity::invalidate");
    valid_ = false;
    if (currentActivity().get() == this)
        currentActivity().reset();
}

std::shared_ptr<UserActivity> UserActivity::current() {
    detail::requireMainThread("UserActivity::current");
    return currentActivity();
}

std::vector<std::shared_ptr<UserActivity>> UserActivity::history() {
    detail::requireMainThread("UserActivity::history");
    return activityHistory();
}

void UserActivity::reset() {
    currentActivity().reset();
    activityHistory().clear();
}

} // namespace platform::media
