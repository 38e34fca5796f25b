/*
 * Turns links into screen types and screen types back into links. A path without a known scheme
 * gets the app's own, is split into an action word and components, and is matched against a fixed
 * table; an action without a row tries the fallback map, then a remap request, then the external
 * web screen. The asynchronous way runs this same walk with a thread-local probe, fetches the
 * answer it lacked and walks again on the main queue. The synchronous way blocks on a semaphore,
 * but not on the main thread. Both can read a process-wide store of kept answers, which only the
 * asynchronous way fills.
 */
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <mutex>

#include "platform/dispatch/Dispatch.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

namespace {

std::string lowercased(std::string text) {
    // Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
    // negative values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // rfind with position 0 can match only at the start, so a long text is not searched through
    // for the prefix.
    return lowercased(text).rfind(lowercased(prefix), 0) == 0;
}

// An empty list of prefixes gives false.
bool startsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return startsWithIgnoringCase(text, p); });
}

// Text that starts with a scheme ("name:" before any "/", "?" or "#").
bool hasOtherScheme(const std::string& text) {
    // The first of these four characters decides. "mailto:x" stops at the colon and has a scheme,
    // while "show/a:b" stops at the slash, so its later colon is part of a path.
    const auto colon = text.find_first_of(":/?#");
    if (colon == std::string::npos || colon == 0 || text[colon] != ':' ||
        !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

// Resolves the link a remap answer names. It holds copies of what resolution reads, so an
// answer arriving after its caller stopped waiting never touches the caller.
class RemapAnswerResolver final : public VelkScreenTypeResolver {
public:
    // The values are fixed when the copy is made, so a later walk reads the same configuration,
    // fallback map and context however long the answer takes.
    RemapAnswerResolver(std::shared_ptr<const VelkConfig> config, StringMap fallback,
                        std::shared_ptr<const restkit::Context> context)
        : config_(std::move(config)), fallback_(std::move(fallback)), context_(std::move(context)) {}
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config_; }
    StringMap fallbackDeepLinkPath() const override { return fallback_; }
    std::shared_ptr<const restkit::Context> remapContext() const override { return context_; }

private:
    std::shared_ptr<const VelkConfig> config_;
    StringMap fallback_;
    std::shared_ptr<const restkit::Context> context_;
};

// Written once by the answer, read once by the waiting caller; closed when the caller
// stops waiting, after which the answer writes nothing.
struct RemapSlot {
    std::mutex mutex;
    bool closed = false;
    std::optional<VelkScreenType> result;
};

// What the remap requests of recent openings answered, so the later steps of one opening
// (who's watching, eligibility, routing, the sub-profile checks) read the answer rather than
// ask again. Written only by the asynchronous resolution; the newest few are kept.
class RemapAnswers {
public:
    static RemapAnswers& shared() {
        static RemapAnswers answers;
        return answers;
    }
    // The two layers of optional differ in meaning: an empty outer one says nothing is kept for
    // the key, an empty inner one says the request was made and led to no screen. Callers must
    // test the outer one before they return the inner one.
    std::optional<std::optional<VelkScreenType>> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->first == key)
                return it->second;
        return std::nullopt;
    }
    void store(const std::string& key, std::optional<VelkScreenType> answer) {
        std::lock_guard lock(mutex_);
        // Dropping the old entry first keeps keys unique and moves a refreshed key to the newest
        // end, so it is the last to be evicted.
        std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
        entries_.emplace_back(key, std::move(answer));
        // Entries stand in the order they were stored, so the 33rd distinct key pushes out the
        // front one, which was stored longest ago. Reading an entry does not renew it.
        if (entries_.size() > capacity)
            entries_.erase(entries_.begin());
    }

private:
    static constexpr std::size_t capacity = 32;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::optional<VelkScreenType>>> entries_;
};

// Set on the calling thread while an asynchronous resolution walks the link: the remap step
// reads the answers this resolution already has, and records the first request it lacks
// instead of making it.
struct RemapProbe {
    std::vector<std::pair<std::string, std::optional<VelkScreenType>>> known;
    // Answers kept from earlier resolutions count as known.
    bool reuseKept = false;
    // Set once per walk, together with key, path and queryItems, which mean nothing while it is
    // false.
    bool needed = false;
    std::string key;
    std::string path;
    std::vector<restkit::URLQueryItem> queryItems;
};
// Per thread, so a synchronous resolution on another thread still makes its own request while a
// walk runs here. Null means no walk is in progress on this thread.
thread_local RemapProbe* currentProbe = nullptr;

std::string remapKey(const restkit::Context& context, const std::string& path,
                     const std::vector<restkit::URLQueryItem>& queryItems) {
    // The base URL is part of the key so that answers from different servers stay apart. Path
    // "show/x" with items a=1 and a valueless b gives "<base>|show/x|a=1|b"; an empty value would
    // give "b=" instead. The order of the items counts.
    std::string key = context.baseURL().absoluteString() + "|" + path;
    for (const auto& item : queryItems)
        key += "|" + item.name + (item.value ? "=" + *item.value : std::string());
    return key;
}

// Asks the catalogue for the link behind `path`; `done` runs exactly once, on the REST kit's
// delivery queue or on a global-queue thread when no request could be made. The answer's link
// is resolved with remapping forbidden: a second remap there would wait on the queue that
// delivers it.
void requestRemap(std::shared_ptr<const RemapAnswerResolver> answerResolver, std::string path,
                  std::vector<restkit::URLQueryItem> queryItems,
                  std::function<void(std::optional<VelkScreenType>)> done) {
    // The request is built and started off the calling thread, from copies, so the caller may
    // return or give up at once.
    platform::dispatch::DispatchQueue::global()->async([answerResolver, path = std::move(path),
                                                        queryItems = std::move(queryItems),
                                                        done = std::move(done)] {
        auto resource = restkit::Endpoint::Remap(path, queryItems, *answerResolver->remapContext());
        // No request could be built, so done is called here; without it a synchronous caller would
        // sit out its full wait.
        if (!resource)
            return done(std::nullopt);
        resource->load([answerResolver, done](platform::Result<restkit::Remap, restkit::LoaderError> r) {
            std::optional<VelkScreenType> screenType;
            // A failed load and a status other than "ok" leave the screen type empty and still
            // reach done. The first false forbids remapping, the second treats the link as
            // internal.
            if (auto remap = r.valuePtr(); remap && remap->status == "ok")
                screenType = answerResolver->resolveLinkToScreenType(VelkLink(remap->deeplinkHref), false, false);
            done(std::move(screenType));
        });
    });
}

// One asynchronous resolution: walks the link with a probe, asks for the remap answer it
// lacks, and walks again once it has come (or its wait ended), on the main queue.
// The first walk reads the caller itself; the later ones a copy of what it reads (taken only
// when a request is needed, as the synchronous remap step does).
void resolveWithProbe(const VelkScreenTypeResolver& caller, std::shared_ptr<const RemapAnswerResolver> resolver,
                      VelkLink link, bool allowApiRemapping, bool isExternalLink,
                      VelkScreenTypeResolver::Resolved completion,
                      std::vector<std::pair<std::string, std::optional<VelkScreenType>>> known, bool reuseKept) {
    RemapProbe probe;
    probe.known = std::move(known);
    probe.reuseKept = reuseKept;
    std::optional<VelkScreenType> result;
    {
        // The probe lives on this stack frame, so the pointer must be put back before the function
        // ends. Restoring the earlier value, not null, keeps an enclosing walk on the same thread
        // intact.
        auto* outer = currentProbe;
        currentProbe = &probe;
        result = (resolver ? *resolver : caller).resolveLinkToScreenType(link, allowApiRemapping, isExternalLink);
        currentProbe = outer;
    }
    // A link asks for a handful of answers at most (its fallback's, then its own).
    constexpr std::size_t maxRequests = 4;
    // The result is final when no answer was lacking or four are already known. In the second case
    // a fifth missing answer simply counted as none in this walk. When the first walk needs
    // nothing, completion runs on the calling thread before the asynchronous call returns.
    if (!probe.needed || probe.known.size() >= maxRequests)
        return completion(std::move(result));
    // The copy must be made now, while the caller is certain to exist; after this function returns
    // only the copy is read.
    if (!resolver)
        resolver = std::make_shared<RemapAnswerResolver>(caller.velkConfig(), caller.fallbackDeepLinkPath(),
                                                         caller.remapContext());

    struct Pending {
        bool finished = false;
    };
    // The answer and the timer each hold their own copy of finish, so the flag sits behind a
    // shared pointer that both see. It needs no lock because both copies run on the main queue.
    auto pending = std::make_shared<Pending>();
    auto finish = [pending, resolver, link, allowApiRemapping, isExternalLink, completion, reuseKept,
                   known = std::move(probe.known), key = probe.key](std::optional<VelkScreenType> answer) mutable {
        // Whichever comes second, the late answer or the timer, stops here, so one request leads
        // to one further walk and completion is not called twice.
        if (pending->finished)
            return;
        pending->finished = true;
        // A wait that ran out stores none under the key too, so later steps that reuse kept
        // answers do not wait for it again. The answer is copied here and moved on the next line,
        // so the order matters.
        RemapAnswers::shared().store(key, answer);
        // The next walk finds this key among its known answers and gets past the step that stopped
        // it, even if the kept store has dropped the entry. Each round adds one answer, which is
        // what bounds the recursion.
        known.emplace_back(key, std::move(answer));
        resolveWithProbe(*resolver, resolver, link, allowApiRemapping, isExternalLink, completion, std::move(known),
                         reuseKept);
    };
    auto mainQueue = platform::dispatch::DispatchQueue::main();
    // The answer arrives on another queue and is handed over to the main one, where the timer
    // fires as well; finish depends on the two never running at the same time.
    requestRemap(resolver, probe.path, probe.queryItems, [mainQueue, finish](std::optional<VelkScreenType> answer) mutable {
        mainQueue->async([finish, answer = std::move(answer)]() mutable { finish(std::move(answer)); });
    });
    // The timer is not cancelled when the answer comes first; it then finds the request finished
    // and does nothing.
    mainQueue->asyncAfter(VelkScreenTypeResolver::remapWaitSeconds, [finish]() mutable { finish(std::nullopt); });
}

std::mutex resolutionObserverMutex;
std::shared_ptr<const VelkScreenTypeResolver::ResolutionObserver> resolutionObserver;

void tellResolution(const VelkScreenTypeResolver& resolver, const VelkLink& link) {
    std::shared_ptr<const VelkScreenTypeResolver::ResolutionObserver> observer;
    {
        // Only the pointer is copied under the lock. The observer is called after it is released,
        // so it may install another observer without a deadlock, and the shared pointer keeps the
        // old one alive until its call ends.
        std::lock_guard lock(resolutionObserverMutex);
        observer = resolutionObserver;
    }
    if (observer)
        (*observer)(resolver, link);
}

} // namespace

void VelkScreenTypeResolver::setResolutionObserver(ResolutionObserver observer) {
    std::lock_guard lock(resolutionObserverMutex);
    // An empty function is stored as a null pointer, so tellResolution needs just one test and
    // setting an empty observer removes the current one.
    resolutionObserver = observer ? std::make_shared<const ResolutionObserver>(std::move(observer)) : nullptr;
}

std::shared_ptr<const VelkConfig> VelkScreenTypeResolver::velkConfig() const {
    return VelkConfig::shared();
}

StringMap VelkScreenTypeResolver::fallbackDeepLinkPath() const {
    return velkConfig()->fallbackDeepLinkPath();
}

std::shared_ptr<const restkit::Context> VelkScreenTypeResolver::remapContext() const {
    // A new context on each call. Kept answers still match between calls because remapKey reads
    // only the base URL from it.
    return std::make_shared<TovixAPIContext>(std::nullopt);
}

std::optional<VelkScreenType> VelkScreenTypeResolver::resolveLinkToScreenType(const VelkLink& link,
                                                                              bool allowApiRemapping,
                                                                              bool isExternalLink) const {
    // A walk of an asynchronous resolution was told when it started.
    if (!currentProbe)
        tellResolution(*this, link);
    // The last argument opens the fallback map; fallbackScreenType passes false when it comes back
    // through resolve.
    return resolve(link, allowApiRemapping, isExternalLink, true);
}

void VelkScreenTypeResolver::resolveLinkToScreenTypeAsync(const VelkLink& link, bool allowApiRemapping,
                                                          bool isExternalLink, Resolved completion,
                                                          KeptAnswers kept) const {
    // Told once here, before the first walk. The walks run with a probe set, and
    // resolveLinkToScreenType stays silent then, so repeated walks are not reported as new
    // resolutions.
    tellResolution(*this, link);
    // The null resolver makes the first walk read this object directly, within this call; the
    // object need not outlive it.
    resolveWithProbe(*this, nullptr, link, allowApiRemapping, isExternalLink, std::move(completion), {},
                     kept == KeptAnswers::reuse);
}

std::optional<VelkScreenType> VelkScreenTypeResolver::resolve(const VelkLink& link, bool allowApiRemapping,
                                                              bool isExternalLink,
                                                              bool useFallbackMap) const {
    std::string path = link.path;
    if (path.empty())
        return std::nullopt;
    const auto config = velkConfig();
    if (!pathStartsWithProtocolScheme(path, config->validProtocolSchemes())) {
        // A link of another scheme (file:, ftp:, javascript:, data:) names no screen of ours:
        // it is refused here, before it could become an app link and a remap request.
        if (hasOtherScheme(path))
            return std::nullopt;
        // One leading slash goes, so that in "/show/x" the word "show" comes right after the
        // scheme and is read as the host, which is where actionWithComponentsFrom looks for the
        // action. With the slash left in, the host would be empty and no action found.
        if (path.front() == '/')
            path.erase(0, 1);
        path = config->tovixProtocolScheme() + path;
    }
    return mapping(path, allowApiRemapping, link.userInfo, isExternalLink, useFallbackMap);
}

bool VelkScreenTypeResolver::isProductHost(const std::string& host, const std::string& productHost) {
    // Without this test an empty product host would equal an empty host, and would also match a
    // host that ends in a dot.
    if (host.empty() || productHost.empty())
        return false;
    const auto h = lowercased(host);
    const auto product = lowercased(productHost);
    return h == product ||
           (h.size() > product.size() && h.compare(h.size() - product.size(), product.size(), product) == 0 &&
            h[h.size() - product.size() - 1] == '.');
}

bool VelkScreenTypeResolver::pathStartsWithProtocolScheme(const std::string& path,
                                                          const std::vector<std::string>& protocolSchemes) {
    return startsWithAny(path, protocolSchemes);
}

std::optional<VelkScreenTypeResolver::ActionComponents>
VelkScreenTypeResolver::actionWithComponentsFrom(const platform::Url& urlPath) const {
    const auto config = velkConfig();
    // The leading slash is expected as the first part, so the first real segment is at index 1.
    auto parts = urlPath.pathComponents();
    // Only the action word is matched in lower case; the values after it keep their case.
    if (lowercased(urlPath.scheme().value_or("")) == lowercased(config->tovixScheme)) {
        auto host = urlPath.host();
        if (!host || host->empty())
            return std::nullopt;
        // In an app link the host is the action and the whole path holds the components: host
        // "show" with path "/x/video" gives "show" and [x, video].
        ActionComponents item{lowercased(*host), {}};
        if (parts.size() >= 2)
            item.components.assign(parts.begin() + 1, parts.end());
        return item;
    }
    auto host = urlPath.host();
    if (startsWithAny(urlPath.absoluteString(), config->webProtocolSchemes()) && host &&
        isProductHost(*host, config->tovixWebHost)) {
        // In a web link the first path segment is the action and the components start one place
        // later: "/show/x" gives "show" and [x]. The bare host, with no segment, means home.
        ActionComponents item{parts.size() >= 2 ? lowercased(parts[1]) : "home", {}};
        if (parts.size() >= 3)
            item.components.assign(parts.begin() + 2, parts.end());
        return item;
    }
    return std::nullopt;
}

std::optional<VelkScreenType>
VelkScreenTypeResolver::_resolveLinkToScreenTypeMapping_iOS(const std::string& path, bool allowApiRemapping,
                                                            const std::optional<platform::AnyValue>& userInfo,
                                                            bool isExternalLink) const {
    // Goes straight to the table: the path must already be a full URL, since no scheme is added
    // here, and the observer is not told.
    return mapping(path, allowApiRemapping, userInfo, isExternalLink, true);
}

std::optional<VelkScreenType>
VelkScreenTypeResolver::mapping(const std::string& path, bool allowApiRemapping,
                                const std::optional<platform::AnyValue>& userInfo, bool isExternalLink,
                                bool useFallbackMap) const {
    // The link keeps its case: house numbers, slugs and ids are matched as the catalogue and
    // the streams write them. The query is read in lower case ("resumeTime" as "resumetime").
    const auto url = platform::Url::parse(path);
    const auto item = url ? actionWithComponentsFrom(*url) : std::nullopt;
    // Without an action there is nothing to look up in the table or the fallback map, so the link
    // goes on to the remap and web steps at once.
    if (!item)
        return resolveToTovixApiEndpointOrWeb(path, allowApiRemapping);

    const auto& action = item->action;
    const auto& c = item->components;
    const auto n = c.size();
    // An item exists only if the URL was parsed, so url is known to hold a value from here on.
    const auto query = url->query() ? std::optional(lowercased(*url->query())) : std::nullopt;
    // A word of the table inside the components, in any case.
    auto is = [&](std::size_t i, const char* word) { return i < n && lowercased(c[i]) == word; };
    std::optional<analytics::LinkReferrer> referrer;
    // A user info of another type is ignored here, so the link still resolves, without a referrer.
    if (userInfo)
        if (auto r = userInfo->asPtr<analytics::LinkReferrer>())
            referrer = *r;
    // Null covers both a missing user info and one of another type; the rows below answer none for
    // it.
    auto edited = [&]() -> std::shared_ptr<EditedSubprofile> {
        if (userInfo)
            if (auto e = userInfo->asPtr<std::shared_ptr<EditedSubprofile>>())
                return *e;
        return nullptr;
    };
    auto subprofile = [&]() -> const restkit::Subprofile* {
        return userInfo ? userInfo->asPtr<restkit::Subprofile>() : nullptr;
    };

    if (action == "home") {
        if (n == 2) {
            // The last non-empty piece of the text as received keeps its case (and any query).
            std::string last;
            std::string::size_type start = 0;
            while (start <= path.size()) {
                auto at = path.find('/', start);
                auto piece = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
                if (!piece.empty())
                    last = piece;
                if (at == std::string::npos)
                    break;
                start = at + 1;
            }
            return VelkScreenType::home(c[0], last);
        }
        return VelkScreenType::home();
    }
    if (action == "search")
        return VelkScreenType::search();
    if (action == "splash_screen")
        return VelkScreenType::splash();
    if (action == "settings")
        return VelkScreenType::settings();
    if (action == "more-velk")
        return VelkScreenType::velkApps();
    if (action == "continue-watching")
        return VelkScreenType::continueWatching();
    if (action == "show") {
        // An external "show/x/video/123" has the components [x, video, 123]; with n = 3, c[1] is
        // "video" and the player opens "123". The same link from inside the app opens the show
        // page. Testing n >= 2 first keeps n - 2 from wrapping round.
        if (isExternalLink && n >= 2 && is(n - 2, "video"))
            return VelkScreenType::player(c[n - 1], query, referrer);
        return VelkScreenType::show(c, query, referrer);
    }
    if (action == "shows")
        return VelkScreenType::showIndexAZ(is(0, "cc") ? VelkShowIndexAZType::closedCaptions
                                                       : VelkShowIndexAZType::allPrograms);
    // The length is part of the match in this row and the ones like it below: "video" with no
    // component, or with two, falls through to the default row.
    if (action == "video" && n == 1)
        return VelkScreenType::player(c[0], query, referrer);
    if (action == "channel" && n == 1)
        return VelkScreenType::channel(c[0]);
    if (action == "category" && n == 1)
        return VelkScreenType::category(c[0]);
    if (action == "collection" && n == 1)
        return VelkScreenType::collection(c[0]);
    if (action == "support" && n >= 2)
        return VelkScreenType::support(c);
    if (action == "signup-prompt")
        return VelkScreenType::signUpPrompt(is(0, "add-to-watchlist") ? VelkSignUpPromptType::addToWatchlist
                                                                      : VelkSignUpPromptType::onboarding);
    // Other "user" links match no row and end in the default one, as do "saved" and "history" with
    // a different first component.
    if (action == "user" && is(0, "watchlist"))
        return VelkScreenType::watchlist(is(1, "watched") ? VelkWatchListType::viewingHistory
                                                          : VelkWatchListType::watchlist);
    if (action == "saved" && is(0, "watchlist"))
        return VelkScreenType::watchlist(VelkWatchListType::watchlist);
    if (action == "history" && is(0, "video"))
        return VelkScreenType::watchlist(VelkWatchListType::viewingHistory);
    if (action == "loginuplift")
        return VelkScreenType::loginUplift();
    // The sub-profile screens come from their user info alone: without it, no screen and no fallback.
    if (action == "subprofile-name-input")
        return edited() ? std::optional(VelkScreenType::subprofileNameInput(edited())) : std::nullopt;
    if (action == "subprofilewhoswatching") {
        // A user info that holds no boolean gives no screen; it is not read as false.
        auto flag = userInfo ? userInfo->asBool() : std::nullopt;
        return flag ? std::optional(VelkScreenType::subprofileWhosWatching(*flag)) : std::nullopt;
    }
    if (action == "subprofile-avatar-list") {
        auto info = userInfo ? userInfo->asPtr<SubprofileAvatarListInfo>() : nullptr;
        return info ? std::optional(
                          VelkScreenType::subprofileAvatarList(info->context, info->isChild, info->images))
                    : std::nullopt;
    }
    if (action == "subprofile-edit")
        return subprofile() ? std::optional(VelkScreenType::subprofileEdit(*subprofile())) : std::nullopt;
    if (action == "subprofile-viewing-history")
        return subprofile() ? std::optional(VelkScreenType::subprofileViewingHistory(*subprofile()))
                            : std::nullopt;
    if (action == "subprofile-yob-input")
        return edited() ? std::optional(VelkScreenType::subprofileYOBInput(edited())) : std::nullopt;
    if (action == "subprofile-channel-filter")
        return edited() ? std::optional(VelkScreenType::subprofileChannelFilter(edited())) : std::nullopt;

    // The default row.
    if (useFallbackMap)
        if (auto replaced = fallbackScreenType(*item, allowApiRemapping))
            return replaced;
    return resolveToTovixApiEndpointOrWeb(path, allowApiRemapping);
}

std::optional<VelkScreenType> VelkScreenTypeResolver::fallbackScreenType(const ActionComponents& item,
                                                                         bool allowApiRemapping) const {
    const auto map = fallbackDeepLinkPath();
    // The action arrives in lower case, so a key of the map is found only if it is written in
    // lower case too.
    auto entry = map.find(item.action);
    if (entry == map.end())
        return std::nullopt;
    // Not through the map again: a chain or a self-reference would never end.
    return resolve(VelkLink(entry->second), allowApiRemapping, false, false);
}

std::optional<VelkScreenType>
VelkScreenTypeResolver::resolveToTovixApiEndpointOrWeb(const std::string& path,
                                                       bool allowApiRemapping) const {
    auto url = platform::Url::parse(path);
    if (!url)
        return std::nullopt;
    // The remap comes first, so an unknown page of the product's own site can still open as a
    // native screen. With no answer, the address goes on to the web step.
    if (allowApiRemapping)
        if (auto remapped = resolveFromUnknownTovixApiEndpoint(*url))
            return remapped;
    return resolvePathToWebExternalScreen(*url);
}

std::optional<VelkScreenType>
VelkScreenTypeResolver::resolveFromUnknownTovixApiEndpoint(const platform::Url& url) const {
    const auto config = velkConfig();
    const bool isAppLink = startsWithIgnoringCase(url.absoluteString(), config->tovixProtocolScheme());
    const auto host = url.host();
    if (!host || host->empty())
        return std::nullopt;
    // Only app links and addresses on the product's host or its subdomains are asked about; other
    // sites leave before a request is built.
    if (!isAppLink && !isProductHost(*host, config->tovixWebHost))
        return std::nullopt;

    // An app link holds its first word in the host, so it is joined back on: host "show" and path
    // "/x" give "show/x", while the web form gives "/show/x". The two forms therefore have
    // separate keys.
    std::string remapPath = isAppLink ? *host + url.path() : url.path();
    std::vector<restkit::URLQueryItem> queryItems;
    if (auto components = platform::UrlComponents::fromUrl(url, true))
        queryItems = components->queryItems().value_or(std::vector<restkit::URLQueryItem>{});

    // The key and the blocking request below use this one context, so an answer is looked up under
    // the base URL that would be asked.
    const auto context = remapContext();
    const auto key = remapKey(*context, remapPath, queryItems);
    // With a probe set, this branch always returns, so an asynchronous walk never reaches the
    // semaphore. Its own answers come before the kept ones, which are read only when the caller
    // chose to reuse them.
    if (auto* probe = currentProbe) {
        for (const auto& [known, answer] : probe->known)
            if (known == key)
                return answer;
        if (probe->reuseKept)
            if (auto stored = RemapAnswers::shared().find(key))
                return *stored;
        // The walk carries on after a missing answer and may come here again, for example for the
        // link itself after its fallback entry. Only the first lack is recorded, since its answer
        // may make the later one unnecessary.
        if (!probe->needed) {
            probe->needed = true;
            probe->key = key;
            probe->path = remapPath;
            probe->queryItems = queryItems;
        }
        return std::nullopt;
    }
    if (auto stored = RemapAnswers::shared().find(key))
        return *stored;
    // The main queue never waits on the network: there, only an answer the asynchronous
    // resolution of this link already has counts.
    if (platform::dispatch::isMainThread())
        return std::nullopt;

    // Slot and semaphore are shared with the callback, which may run long after this function has
    // timed out and returned.
    auto slot = std::make_shared<RemapSlot>();
    auto semaphore = platform::dispatch::DispatchSemaphore::create(0);
    auto answerResolver = std::make_shared<RemapAnswerResolver>(config, fallbackDeepLinkPath(), context);
    requestRemap(answerResolver, remapPath, queryItems, [slot, semaphore](std::optional<VelkScreenType> answer) {
        {
            std::lock_guard lock(slot->mutex);
            // The result is written before the signal, so a caller woken by the semaphore finds it
            // in place.
            if (!slot->closed)
                slot->result = std::move(answer);
        }
        semaphore->signal();
    });

    const bool answered = semaphore->wait(remapWaitSeconds);
    std::lock_guard lock(slot->mutex);
    // Closing under the lock settles the race with a late answer: either it was written before
    // this point or it is dropped. If the wait ran out, none is returned even when an answer
    // slipped in just before the lock.
    slot->closed = true;
    return answered ? slot->result : std::nullopt;
}

std::optional<VelkScreenType>
VelkScreenTypeResolver::resolvePathToWebExternalScreen(const platform::Url& url) const {
    // Only addresses under the web schemes are given to the external screen; the rest end here
    // without one.
    if (startsWithAny(url.absoluteString(), velkConfig()->webProtocolSchemes()))
        return VelkScreenType::webExternal(url);
    return std::nullopt;
}

VelkLink VelkScreenTypeResolver::generateLink(const VelkScreenType& screenType) const {
    using C = VelkScreenType::Case;
    auto withQuery = [](std::string path, const std::optional<std::string>& query) {
        // The stored query is appended as it is, without escaping. An absent query adds nothing, a
        // present but empty one still adds the "?".
        return query ? path + "?" + *query : path;
    };
    // The payload pointers below are dereferenced without a test, which relies on a case being
    // built only with its own payload shape.
    switch (screenType.kind()) {
    case C::home: {
        const auto& h = *screenType.asHome();
        // A module id without a category is left out, because the path has a place for it only
        // after the category.
        if (!h.categoryId)
            return VelkLink("/home");
        if (!h.recsModuleId)
            return VelkLink("/home/" + *h.categoryId);
        return VelkLink("/home/" + *h.categoryId + "/" + *h.recsModuleId);
    }
    case C::showIndexAZ:
        switch (*screenType.asShowIndexAZ()) {
        case VelkShowIndexAZType::closedCaptions:
            return VelkLink("/shows/cc");
        case VelkShowIndexAZType::audioDescriptions:
            return VelkLink("/shows/ad");
        case VelkShowIndexAZType::allPrograms:
            break;
        }
        return VelkLink("/shows");
    case C::channel:
        return VelkLink("/channel/" + screenType.asId()->id);
    case C::category:
        return VelkLink("/category/" + screenType.asId()->id);
    case C::collection:
        return VelkLink("/collection/" + screenType.asId()->id);
    case C::show: {
        std::string path = "/show";
        for (const auto& component : screenType.asShow()->components)
            path += "/" + component;
        return VelkLink(withQuery(path, screenType.asShow()->query));
    }
    case C::player:
        return VelkLink(
            withQuery("/videos/" + screenType.asPlayer()->houseNumber, screenType.asPlayer()->query));
    case C::support:
        return VelkLink("/supportNotYetImplemented");
    case C::watchlist:
        return VelkLink(*screenType.asWatchlist() == VelkWatchListType::watchlist ? "/saved/watchlist"
                                                                                  : "/history/video");
    case C::signUpPrompt:
        return VelkLink(*screenType.asSignUpPrompt() == VelkSignUpPromptType::onboarding
                            ? "/signup-prompt/onboarding"
                            : "/signup-prompt/add-to-watchlist");
    case C::webExternal:
        return VelkLink(screenType.asWebExternal()->absoluteString());
    case C::subprofileWhosWatching:
        // The payload travels as user info, not in the path. The missing leading slash makes no
        // difference, as resolve removes one only if it is there.
        return VelkLink::withUserInfo("subprofilewhoswatching", platform::AnyValue(*screenType.asFlag()));
    case C::subprofileNameInput:
        // The boxed type must be exactly the one mapping asks for, here the shared pointer to the
        // edited sub-profile; boxing something else would make the link resolve to no screen.
        return VelkLink::withUserInfo("/subprofile-name-input",
                                      platform::AnyValue::box(*screenType.asEditedSubprofile()));
    case C::subprofileAvatarList:
        return VelkLink::withUserInfo("/subprofile-avatar-list",
                                      platform::AnyValue::box(*screenType.asAvatarList()));
    case C::subprofileEdit:
        return VelkLink::withUserInfo("/subprofile-edit",
                                      platform::AnyValue::box(*screenType.asSubprofile()));
    case C::subprofileViewingHistory:
        return VelkLink::withUserInfo("/subprofile-viewing-history",
                                      platform::AnyValue::box(*screenType.asSubprofile()));
    case C::subprofileYOBInput:
        return VelkLink::withUserInfo("/subprofile-yob-input",
                                      platform::AnyValue::box(*screenType.asEditedSubprofile()));
    case C::subprofileChannelFilter:
        return VelkLink::withUserInfo("/subprofile-channel-filter",
                                      platform::AnyValue::box(*screenType.asEditedSubprofile()));
    case C::splash:
        return VelkLink("/splash_screen");
    case C::search:
        return VelkLink("/search");
    case C::settings:
        return VelkLink("/settings");
    case C::velkApps:
        return VelkLink("/more-velk");
    case C::continueWatching:
        return VelkLink("/continue-watching");
    case C::loginUplift:
        return VelkLink("loginuplift");
    }
    // Reached only by a value outside the enumeration.
    return VelkLink("");
}

std::string insertScheme(const std::string& text, const std::string& name) {
    std::string rest = !text.empty() && text.front() == '/' ? text.substr(1) : text;
    return name + "://" + rest;
}

} // namespace tovix
