#pragma once
// User activities: what the app tells the system's search the viewer is doing. The last
// one made current is kept until it is invalidated; the activities made current are
// recorded for tests and the shell (every one up to 128, then at least the latest 64).
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

class UserActivity : public std::enable_shared_from_this<UserActivity> {
public:
    static std::shared_ptr<UserActivity> create(std::string activityType);
    explicit UserActivity(std::string activityType) : activityType_(std::move(activityType)) {}

    const std::string& activityType() const { return activityType_; }
    const std::optional<std::string>& externalMediaContentIdentifier() const { return externalId_; }
    void setExternalMediaContentIdentifier(std::optional<std::string> id) { externalId_ = std::move(id); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

    void becomeCurrent();
    // No longer current, and never again.
    void invalidate();
    bool isValid() const { return valid_; }

    // The current activity, or none.
    static std::shared_ptr<UserActivity> current();
    // The activities made current, in order (tests and the shell); see above for how many.
    static std::vector<std::shared_ptr<UserActivity>> history();
    static void reset();

private:
    std::string activityType_;
    std::optional<std::string> externalId_;
    std::optional<std::string> title_;
    bool valid_ = true;
};

} // namespace platform::media
