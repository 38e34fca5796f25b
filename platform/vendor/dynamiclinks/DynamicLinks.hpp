#pragma once
// Stand-in of the dynamic-link resolver. Two operations: read a link of the custom
// dynamic-link scheme (an optional link with an optional target), and handle a universal link
// (answered at once, handled or not; a handled one calls back later, on another thread, with a
// link or an error). What resolves to what comes from a table that tests and the device shell
// fill; every call is recorded.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/core/Url.hpp"

namespace platform::dynamiclinks {

struct DynamicLink {
    std::optional<Url> url; // the target; absent when the link points nowhere
};

class DynamicLinkError : public ErrorBase {
public:
    explicit DynamicLinkError(std::string message) : message_(std::move(message)) {}
    std::string domain() const override { return "platform.dynamiclinks"; }
    std::int64_t code() const override { return 1; }
    std::string localizedDescription() const override { return message_; }

private:
    std::string message_;
};

// What a universal link resolves to: a link (target possibly absent) or an error.
struct UniversalLinkAnswer {
    std::optional<DynamicLink> link;
    std::optional<std::string> error;
};

class DynamicLinks {
public:
    using UniversalLinkCompletion = std::function<void(std::optional<DynamicLink>, std::optional<Error>)>;

    static DynamicLinks& shared();

    // ---- the resolver's two operations (any thread)
    // The link behind a custom-scheme URL, none when the table has no row for it.
    std::optional<DynamicLink> dynamicLinkFromCustomSchemeURL(const Url& url);
    // True when the table has a row for the URL: the completion then runs once, on a global
    // queue thread. False: the completion never runs.
    bool handleUniversalLink(const Url& url, UniversalLinkCompletion completion);

    // ---- the table, keyed by the URL's absolute text
    void setCustomSchemeLink(const std::string& url, DynamicLink link);
    void setUniversalLink(const std::string& url, UniversalLinkAnswer answer);
    // Empties the table and the record.
    void reset();

    // ---- the recorder
    // "customScheme <url>", "universalLink <url> handled|declined", "universalLinkAnswered <url>".
    std::vector<std::string> calls() const;
    // Returns once every completion started so far has returned.
    void waitForCallbacks();

private:
    void record(std::string line);

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int pending_ = 0;
    std::map<std::string, DynamicLink> customScheme_;
    std::map<std::string, UniversalLinkAnswer> universal_;
    std::vector<std::string> calls_;
};

} // namespace platform::dynamiclinks
