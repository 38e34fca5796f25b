#pragma once
// The closed set of destinations: 24 cases, 0 to 17 with a payload. Equality compares case
// and payload element by element (referrers by their own equality, sub-profiles by uid,
// images by id and url, edited sub-profiles by their equality). Coordinators are made from
// a screen type (instantiateCoordinator, main thread), which also names its preferred
// presentation (preferredPresentationMode, main thread: it reads the window tree).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "src/shared/EnumsOptionsSets/VelkSignUpPromptType.hpp"
#include "src/shared/EnumsOptionsSets/VelkWatchListType.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"
#include "src/shared/Routing/VelkShowIndexAZType.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"

namespace tovix {

class VelkRoutingPresentType;
class VelkScreenCoordinator;
struct VelkLink;

// The payload shapes; one case may share a shape with another (channel, category, collection).
struct ScreenHome {
    std::optional<std::string> categoryId;
    std::optional<std::string> recsModuleId;
    bool operator==(const ScreenHome&) const = default;
};
struct ScreenId {
    std::string id;
    bool operator==(const ScreenId&) const = default;
};
struct ScreenShow {
    std::vector<std::string> components;
    std::optional<std::string> query;
    std::optional<analytics::LinkReferrer> referrer;
    bool operator==(const ScreenShow&) const = default;
};
struct ScreenPlayer {
    std::string houseNumber;
    std::optional<std::string> query;
    std::optional<analytics::LinkReferrer> referrer;
    bool operator==(const ScreenPlayer&) const = default;
};
struct ScreenComponents {
    std::vector<std::string> components;
    bool operator==(const ScreenComponents&) const = default;
};
// The three values of the avatar list, also the user info of its link.
struct SubprofileAvatarListInfo {
    SubprofileScreenContext context;
    bool isChild = false;
    std::vector<restkit::Image> images;
    bool operator==(const SubprofileAvatarListInfo& other) const;
};
// Equal by id and url.
bool imagesEqual(const restkit::Image& a, const restkit::Image& b);
// Both none, or both present and equal.
bool editedSubprofilesEqual(const std::shared_ptr<EditedSubprofile>& a,
                            const std::shared_ptr<EditedSubprofile>& b);

// An edited sub-profile compared by its equality, not by identity.
struct ScreenEdited {
    std::shared_ptr<EditedSubprofile> edited;
    bool operator==(const ScreenEdited& other) const { return editedSubprofilesEqual(edited, other.edited); }
};

struct ShowSeriesVideoIds {
    std::string show;
    std::optional<std::string> series;
    std::optional<std::string> videoId;
    bool operator==(const ShowSeriesVideoIds&) const = default;
};
struct PlayerParams {
    bool shouldPlay = false;
    std::optional<std::int64_t> resumeTime;
    bool operator==(const PlayerParams&) const = default;
};

// The screen kinds, in declaration order. Each has its name in velkScreenCaseName, whose switch has
// no default: a new kind does not build until it is named there, and the count follows from the names.
enum class VelkScreenCase {
    home,
    showIndexAZ,
    channel,
    category,
    collection,
    show,
    player,
    support,
    watchlist,
    signUpPrompt,
    webExternal,
    subprofileWhosWatching,
    subprofileNameInput,
    subprofileAvatarList,
    subprofileEdit,
    subprofileViewingHistory,
    subprofileYOBInput,
    subprofileChannelFilter,
    splash,
    search,
    settings,
    velkApps,
    continueWatching,
    loginUplift,
};

constexpr const char* velkScreenCaseName(VelkScreenCase c) {
    switch (c) {
    case VelkScreenCase::home:
        return "home";
    case VelkScreenCase::showIndexAZ:
        return "showIndexAZ";
    case VelkScreenCase::channel:
        return "channel";
    case VelkScreenCase::category:
        return "category";
    case VelkScreenCase::collection:
        return "collection";
    case VelkScreenCase::show:
        return "show";
    case VelkScreenCase::player:
        return "player";
    case VelkScreenCase::support:
        return "support";
    case VelkScreenCase::watchlist:
        return "watchlist";
    case VelkScreenCase::signUpPrompt:
        return "signUpPrompt";
    case VelkScreenCase::webExternal:
        return "webExternal";
    case VelkScreenCase::subprofileWhosWatching:
        return "subprofileWhosWatching";
    case VelkScreenCase::subprofileNameInput:
        return "subprofileNameInput";
    case VelkScreenCase::subprofileAvatarList:
        return "subprofileAvatarList";
    case VelkScreenCase::subprofileEdit:
        return "subprofileEdit";
    case VelkScreenCase::subprofileViewingHistory:
        return "subprofileViewingHistory";
    case VelkScreenCase::subprofileYOBInput:
        return "subprofileYOBInput";
    case VelkScreenCase::subprofileChannelFilter:
        return "subprofileChannelFilter";
    case VelkScreenCase::splash:
        return "splash";
    case VelkScreenCase::search:
        return "search";
    case VelkScreenCase::settings:
        return "settings";
    case VelkScreenCase::velkApps:
        return "velkApps";
    case VelkScreenCase::continueWatching:
        return "continueWatching";
    case VelkScreenCase::loginUplift:
        return "loginUplift";
    }
    return nullptr;
}

// The number of kinds: the first index without a name.
constexpr int velkScreenCaseCount() {
    int n = 0;
    while (velkScreenCaseName(static_cast<VelkScreenCase>(n)))
        ++n;
    return n;
}

class VelkScreenType : public VelkScreenTypeResolver {
public:
    using Case = VelkScreenCase;
    static constexpr int caseCount = velkScreenCaseCount();

    static VelkScreenType home(std::optional<std::string> categoryId = std::nullopt,
                               std::optional<std::string> recsModuleId = std::nullopt);
    static VelkScreenType showIndexAZ(VelkShowIndexAZType type);
    static VelkScreenType channel(std::string id);
    static VelkScreenType category(std::string id);
    static VelkScreenType collection(std::string id);
    static VelkScreenType show(std::vector<std::string> components,
                               std::optional<std::string> query = std::nullopt,
                               std::optional<analytics::LinkReferrer> referrer = std::nullopt);
    static VelkScreenType player(std::string houseNumber, std::optional<std::string> query = std::nullopt,
                                 std::optional<analytics::LinkReferrer> referrer = std::nullopt);
    static VelkScreenType support(std::vector<std::string> components);
    static VelkScreenType watchlist(VelkWatchListType type);
    static VelkScreenType signUpPrompt(VelkSignUpPromptType type);
    static VelkScreenType webExternal(platform::Url url);
    static VelkScreenType subprofileWhosWatching(bool flag);
    static VelkScreenType subprofileNameInput(std::shared_ptr<EditedSubprofile> edited);
    static VelkScreenType subprofileAvatarList(SubprofileScreenContext context, bool isChild,
                                               std::vector<restkit::Image> images);
    static VelkScreenType subprofileEdit(restkit::Subprofile subprofile);
    static VelkScreenType subprofileViewingHistory(restkit::Subprofile subprofile);
    static VelkScreenType subprofileYOBInput(std::shared_ptr<EditedSubprofile> edited);
    static VelkScreenType subprofileChannelFilter(std::shared_ptr<EditedSubprofile> edited);
    static VelkScreenType splash() { return VelkScreenType(Case::splash, {}); }
    static VelkScreenType search() { return VelkScreenType(Case::search, {}); }
    static VelkScreenType settings() { return VelkScreenType(Case::settings, {}); }
    static VelkScreenType velkApps() { return VelkScreenType(Case::velkApps, {}); }
    static VelkScreenType continueWatching() { return VelkScreenType(Case::continueWatching, {}); }
    static VelkScreenType loginUplift() { return VelkScreenType(Case::loginUplift, {}); }

    Case kind() const { return case_; }
    bool is(Case c) const { return case_ == c; }
    // The case's name ("home", "player" ...).
    static const char* caseName(Case c);

    // Typed payloads; null for a case of another shape.
    const ScreenHome* asHome() const { return std::get_if<ScreenHome>(&payload_); }
    const ScreenId* asId() const { return std::get_if<ScreenId>(&payload_); }
    const ScreenShow* asShow() const { return std::get_if<ScreenShow>(&payload_); }
    const ScreenPlayer* asPlayer() const { return std::get_if<ScreenPlayer>(&payload_); }
    const ScreenComponents* asSupport() const { return std::get_if<ScreenComponents>(&payload_); }
    const VelkShowIndexAZType* asShowIndexAZ() const { return std::get_if<VelkShowIndexAZType>(&payload_); }
    const VelkWatchListType* asWatchlist() const { return std::get_if<VelkWatchListType>(&payload_); }
    const VelkSignUpPromptType* asSignUpPrompt() const {
        return std::get_if<VelkSignUpPromptType>(&payload_);
    }
    const platform::Url* asWebExternal() const { return std::get_if<platform::Url>(&payload_); }
    const bool* asFlag() const { return std::get_if<bool>(&payload_); }
    const std::shared_ptr<EditedSubprofile>* asEditedSubprofile() const {
        auto p = std::get_if<ScreenEdited>(&payload_);
        return p ? &p->edited : nullptr;
    }
    const SubprofileAvatarListInfo* asAvatarList() const {
        return std::get_if<SubprofileAvatarListInfo>(&payload_);
    }
    const restkit::Subprofile* asSubprofile() const { return std::get_if<restkit::Subprofile>(&payload_); }

    // The payload, or part of it, as an untyped value (see the routing docs for each case).
    std::optional<platform::AnyValue> components() const;
    std::optional<ShowSeriesVideoIds> toShowSeriesVideoIds() const;
    std::optional<PlayerParams> toPlayerParams() const;

    static constexpr const char* playParam = "play";
    static constexpr const char* resumetimeParam = "resumetime";
    // "?play=1" or "?play=0", then "&resumeTime=<seconds>" when a resume time is given.
    static std::string playerQueryString(bool shouldPlay = true,
                                         std::optional<std::uint64_t> resumeTime = std::nullopt);
    static bool containsAppleTvAppParams(const std::optional<std::string>& text);

    // Main thread. None when the caller's mode applies.
    std::optional<VelkRoutingPresentType> preferredPresentationMode() const;
    // Main thread. A new coordinator each call, or none (no maker installed, as for support).
    std::shared_ptr<VelkScreenCoordinator> instantiateCoordinator() const;
    // The link of this screen type (generateLink with this as resolver).
    VelkLink toLink() const;

    bool operator==(const VelkScreenType& other) const {
        return case_ == other.case_ && payload_ == other.payload_;
    }

private:
    using Payload =
        std::variant<std::monostate, ScreenHome, VelkShowIndexAZType, ScreenId, ScreenShow, ScreenPlayer,
                     ScreenComponents, VelkWatchListType, VelkSignUpPromptType, platform::Url, bool,
                     ScreenEdited, SubprofileAvatarListInfo, restkit::Subprofile>;
    VelkScreenType(Case c, Payload p) : case_(c), payload_(std::move(p)) {}

    Case case_;
    Payload payload_;
};

void PrintTo(const VelkScreenType& screenType, std::ostream* os);
void PrintTo(const std::optional<VelkScreenType>& screenType, std::ostream* os);

} // namespace tovix
