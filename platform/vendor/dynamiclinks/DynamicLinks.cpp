/*
 * Answers link look-ups from two in-memory tables and logs the calls made. Custom-scheme links are
 * answered directly, while a universal link gets an immediate yes or no and its result later from
 * a global queue. One mutex guards tables, log and the count of outstanding callbacks, and a
 * condition variable lets a caller wait for that count to reach zero.
 */
#include "platform/vendor/dynamiclinks/DynamicLinks.hpp"

#include <memory>

#include "platform/dispatch/Dispatch.hpp"

namespace platform::dynamiclinks {

DynamicLinks& DynamicLinks::shared() {
    static DynamicLinks instance;
    return instance;
}

std::optional<DynamicLink> DynamicLinks::dynamicLinkFromCustomSchemeURL(const Url& url) {
    auto key = url.absoluteString();
    std::lock_guard lock(mutex_);
    // Logged before the look-up, so a URL without a row leaves a line too.
    calls_.push_back("customScheme " + key);
    auto it = customScheme_.find(key);
    if (it == customScheme_.end())
        return std::nullopt;
    return it->second;
}

bool DynamicLinks::handleUniversalLink(const Url& url, UniversalLinkCompletion completion) {
    auto key = url.absoluteString();
    UniversalLinkAnswer answer;
    {
        std::lock_guard lock(mutex_);
        auto it = universal_.find(key);
        if (it == universal_.end()) {
            calls_.push_back("universalLink " + key + " declined");
            return false;
        }
        calls_.push_back("universalLink " + key + " handled");
        // The answer is copied and the count raised under the same lock, before the task is
        // queued. Later table changes do not alter this answer, and waitForCallbacks() cannot miss
        // the task.
        answer = it->second;
        ++pending_;
    }
    dispatch::DispatchQueue::global()->async([this, key, answer, completion = std::move(completion)] {
        record("universalLinkAnswered " + key);
        // The completion runs without the mutex, so it may call back into this object. It must not
        // call reset() or waitForCallbacks(), because its own call is still counted as pending.
        if (completion) {
            // An error wins when the row holds both an error and a link.
            if (answer.error)
                completion(std::nullopt, Error(std::make_shared<DynamicLinkError>(*answer.error)));
            else
                completion(answer.link, std::nullopt);
        }
        std::lock_guard lock(mutex_);
        --pending_;
        idle_.notify_all();
    });
    return true;
}

void DynamicLinks::setCustomSchemeLink(const std::string& url, DynamicLink link) {
    std::lock_guard lock(mutex_);
    customScheme_[url] = std::move(link);
}

void DynamicLinks::setUniversalLink(const std::string& url, UniversalLinkAnswer answer) {
    std::lock_guard lock(mutex_);
    universal_[url] = std::move(answer);
}

void DynamicLinks::reset() {
    // Waits before locking, since the wait takes the same mutex. Clearing first would let a late
    // answer write into the emptied log.
    waitForCallbacks();
    std::lock_guard lock(mutex_);
    customScheme_.clear();
    universal_.clear();
    calls_.clear();
}

std::vector<std::string> DynamicLinks::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void DynamicLinks::waitForCallbacks() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
}

void DynamicLinks::record(std::string line) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
}

} // namespace platform::dynamiclinks
