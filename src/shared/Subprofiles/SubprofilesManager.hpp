#pragma once
// The process-wide owner of what the app knows about the signed-in account's sub-profiles:
// the short-lived cached list, the active sub-profile (the person watching) and what
// follows from it (parental channel ids, landing screen, analytics consent), and the only
// writer of sub-profiles (create, update, delete) through the user-data service.
//
// All state lives on the main queue: read and assign it there. User-data answers hop to
// the main queue before they change anything, and completions and publisher values of
// the manager's own operations are delivered there. Each assignment of the active
// sub-profile recomputes the parental ids at once and queues one main-queue announcement
// ("ReassignedActiveSubprofile" or "ActiveSubprofileChanged", the then current active
// sub-profile as object).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Result.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/quillo/QuilloError.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "src/ios/Extensions/ConditionalUnstructuredEventEmitter.hpp"
#include "src/shared/Core/VelkConfigProvider.hpp"
#include "src/shared/Core/VelkParentalFilterType.hpp"
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"
#include "src/shared/Subprofiles/GigyaUserContextProvider.hpp"
#include "src/shared/Subprofiles/SubprofileEligibility.hpp"
#include "src/shared/Subprofiles/SubprofilesError.hpp"

namespace tovix {

class EditedSubprofile;

struct SubprofileNotifications {
    static constexpr const char* ActiveSubprofileChanged = "ActiveSubprofileChanged";
    static constexpr const char* ReassignedActiveSubprofile = "ReassignedActiveSubprofile";
    static constexpr const char* EditedActiveSubprofile = "EditedActiveSubprofile";
};

// Where the active sub-profile lands: the home page (for a segmented children's home with
// a category and a recommendation module id) or a channel page.
struct SubprofileLandingScreen {
    enum class Kind { home, channel };
    Kind kind = Kind::home;
    std::optional<std::string> homeCategory;
    std::optional<std::string> homeRecsModuleId;
    std::string channelId;

    static SubprofileLandingScreen home(std::optional<std::string> category = std::nullopt,
                                        std::optional<std::string> recsModuleId = std::nullopt) {
        return {Kind::home, std::move(category), std::move(recsModuleId), {}};
    }
    static SubprofileLandingScreen channel(std::string id) {
        return {Kind::channel, std::nullopt, std::nullopt, std::move(id)};
    }
    bool operator==(const SubprofileLandingScreen&) const = default;
};

// The who's-watching picker's view of the manager.
class SegmentedSubprofileProviderProtocol {
public:
    virtual ~SegmentedSubprofileProviderProtocol() = default;
    virtual const std::optional<SubprofileUserWithSegment>& activeSubprofileWithSegment() const = 0;
    virtual void setActiveSubprofileWithSegment(std::optional<SubprofileUserWithSegment> value) = 0;
    // Asks the segments of any sub-profile (child or adult) every time; a failure gives the
    // sub-profile without segments. Delivers one value, on the segments loader's queue.
    platform::reactive::AnyPublisher<SubprofileUserWithSegment, platform::reactive::Never>
    fetchDRAVOSegmentationIfNeeded(const restkit::Subprofile& subprofile) const;

    // The audience-segment client's load for a sub-profile id, installed by the application.
    using SegmentsLoader =
        std::function<platform::reactive::AnyPublisher<restkit::DRAVOSegmentsModel, platform::Error>(
            const std::string& subprofileId)>;
    static void setSegmentsLoader(SegmentsLoader loader);
};

class SubprofilesManager final : public SegmentedSubprofileProviderProtocol,
                                 public analytics::ModuleEventEmitter,
                                 public ConditionalUnstructuredEventEmitter,
                                 public VelkParentalFilterChannelIdProvider,
                                 public std::enable_shared_from_this<SubprofilesManager> {
public:
    template <typename T> using Publisher = platform::reactive::AnyPublisher<T, SubprofilesError>;
    using Unit = platform::Unit;

    // Made on first access with the installed defaults (see setSharedDefaults); lives for
    // the whole process. Once made, it is the one channel source of every
    // catalogue request, the search and the shared gate (ShownChannelsSource).
    static std::shared_ptr<SubprofilesManager> shared();
    // Drops the process's manager: the next shared() makes a new one from the defaults of then
    // (tests; what making it installed stays until replaced).
    static void resetShared();
    // The account provider and configuration the shared instance is made with; without a
    // configuration, VelkConfig::shared().
    static void setSharedDefaults(std::shared_ptr<const GigyaUserContextProvider> provider,
                                  std::shared_ptr<const VelkConfigProvider> config);

    static std::shared_ptr<SubprofilesManager>
    create(std::shared_ptr<const GigyaUserContextProvider> gigyaUserContextProvider,
           std::shared_ptr<const VelkConfigProvider> velkConfig);
    ~SubprofilesManager() override;

    const std::shared_ptr<const GigyaUserContextProvider>& gigyaUserContextProvider() const {
        return provider_;
    }
    const std::shared_ptr<const VelkConfigProvider>& velkConfig() const { return velkConfig_; }
    void setVelkConfig(std::shared_ptr<const VelkConfigProvider> config) { velkConfig_ = std::move(config); }
    // The user manager's part of each announcement; none skips it.
    void setUserUpdater(std::shared_ptr<SubprofileUserUpdating> updater) {
        userUpdater_ = std::move(updater);
    }

    // ---- state and active sub-profile
    const std::optional<restkit::Subprofile>& activeSubprofile() const { return activeSubprofile_; }
    void setActiveSubprofile(std::optional<restkit::Subprofile> subprofile);
    const std::optional<SubprofileUserWithSegment>& activeSubprofileWithSegment() const override {
        return activeSubprofileWithSegment_;
    }
    // Also assigns the active sub-profile (none with none).
    void setActiveSubprofileWithSegment(std::optional<SubprofileUserWithSegment> value) override;

    // The filter provider's base values; its defaults give the joined ids, the filter type
    // and the validation of stored filters.
    std::optional<bool> isActiveSubprofileChild() const override;
    // For an active child never none: its filter's children's channels, else the
    // configuration's children's channels. None for adults and when nobody is active.
    std::optional<std::vector<std::string>> parentalFilterChannelIds() const override {
        return parentalFilterChannelIds_;
    }

    bool subprofileListHasChangedSinceLastLoad() const { return subprofileListHasChangedSinceLastLoad_; }
    const std::optional<std::vector<restkit::Subprofile>>& cachedSubprofiles() const {
        return cachedSubprofiles_;
    }
    bool cachedSubprofilesIsEmpty() const { return !cachedSubprofiles_ || cachedSubprofiles_->empty(); }

    std::optional<SubprofileLandingScreen> landingScreenForActiveSubprofile() const;
    // The custom events' "homescreen" value: none without an active sub-profile with
    // segments, else the raw value of the homescreen table for it and parentalFilterType().
    std::optional<std::string> homeScreenUEtModuleIDForActiveSubprofile() const;
    // The custom events' "nav_button" value of a link: none without an active sub-profile
    // with segments or when the link resolver finds no destination, else the raw value of
    // the nav-button table.
    std::optional<std::string> navButtonUEForActiveSubprofile(const std::string& linkPath) const;
    bool isMainSubprofile(const restkit::Subprofile& subprofile) const;

    // ---- loading (values and failures on the main queue)
    Publisher<std::vector<restkit::Subprofile>> loadSubprofiles(std::optional<std::string> preferredUid,
                                                                bool includePrivateData = false,
                                                                bool includeFamilyData = true);
    Publisher<std::vector<restkit::Image>> loadAvatars();
    void loadAvatars(std::function<void(platform::Result<std::vector<restkit::Image>, SubprofilesError>)>
                         completionHandler);
    static bool isChildAvatar(const restkit::Image& image);
    std::optional<restkit::Image>
    getNextAvailableAvatar(const std::vector<restkit::Image>& fromList, bool forChildSubprofile = false,
                           const std::vector<std::int64_t>& excludedAvatarIds = {}) const;

    // ---- writing (values, failures and completions on the main queue)
    // One create at a time: a create asked while one is under way fails at once.
    Publisher<restkit::Subprofile>
    createSubprofile(std::string displayName, bool isChild, std::optional<std::int64_t> birthYear,
                     std::optional<std::string> channelFilter, std::optional<std::int64_t> avatarId,
                     std::optional<std::string> avatarURL, std::optional<std::string> avatarAccessibilityText,
                     bool autoSelect = true);
    // An edited sub-profile without a stored one gets no answer.
    void updateSubprofile(
        const std::shared_ptr<EditedSubprofile>& editedSubprofile,
        std::function<void(platform::Result<restkit::Subprofile, restkit::QuilloError>)> completionHandler);
    void deleteSubprofile(const restkit::Subprofile& subprofile,
                          std::function<void(platform::Result<Unit, SubprofilesError>)> completionHandler);

    // ---- analytics
    analytics::UserConsent userConsent() const;
    analytics::UserDetails::AccountType analyticsAccountTYpe() const;
    analytics::ContextDictionary
    addUserAnalyticContext(const analytics::ContextDictionary& toAnalyticsContext) const;

    // ---- eligibility to play
    // Whether a link may be followed for the active sub-profile; the completion runs once,
    // synchronously or on the main queue after a catalogue request.
    void eligibleToPlay(const std::string& linkPath, std::function<void(bool)> completion);
    // How link paths become destinations; installed by the routing layer.
    void setLinkResolver(SubprofileLinkResolver resolver) { linkResolver_ = std::move(resolver); }
    const SubprofileLinkResolver& linkResolver() const { return linkResolver_; }

private:
    SubprofilesManager(std::shared_ptr<const GigyaUserContextProvider> provider,
                       std::shared_ptr<const VelkConfigProvider> config);

    void setCachedSubprofiles(std::optional<std::vector<restkit::Subprofile>> list);
    void updateParentalFilterChanelIdIfApplicable();
    std::vector<std::string> childChannelIds() const;
    std::optional<analytics::SubProfileUser>
    analyticsSubprofileUser(const std::optional<restkit::Subprofile>& s) const;
    analytics::UserConsent consent(bool fallBackToMainSubprofile) const;

    using ListCompletion =
        std::function<void(platform::Result<std::vector<restkit::Subprofile>, SubprofilesError>)>;
    // No list (and no failure) when the manager went away before the list arrived.
    using LoadCompletion = std::function<void(
        platform::Result<std::optional<std::vector<restkit::Subprofile>>, SubprofilesError>)>;
    using CreateCompletion = std::function<void(platform::Result<restkit::Subprofile, SubprofilesError>)>;
    void load(std::optional<std::string> preferredUid, bool includePrivateData, bool includeFamilyData,
              LoadCompletion completion);
    void createFirstSubprofile(std::string accountDisplayName, ListCompletion completion);
    void create(restkit::DatasetMap dataset, bool autoSelect, CreateCompletion completion);
    void loadAvatarList(
        std::function<void(platform::Result<std::vector<restkit::Image>, SubprofilesError>)> completion);

    void addSubprofileToCache(const restkit::Subprofile& s);
    void updateSubprofileInCache(const restkit::Subprofile& s);
    void removeSubprofileFromCache(const restkit::Subprofile& s);
    void emitSubprofileModuleEvent(const restkit::Subprofile& s, const char* action, const char* title,
                                   const analytics::UserConsent& consent) const;

    void checkEpisode(const std::string& houseNumber, std::function<void(bool)> completion);
    void checkShow(const std::string& showId, std::optional<std::uint64_t> seriesNumber,
                   std::optional<std::string> videoId, std::function<void(bool)> completion);
    bool filterAllows(const std::vector<std::string>& candidates) const;
    // Whether a record's tags (none for a failed load) pass the filter, asked on the main queue;
    // false once the manager is gone.
    std::function<bool(const std::optional<std::vector<std::string>>&)> tagsAllowed();

    const std::shared_ptr<const GigyaUserContextProvider> provider_;
    std::shared_ptr<const VelkConfigProvider> velkConfig_;
    std::shared_ptr<SubprofileUserUpdating> userUpdater_;
    SubprofileLinkResolver linkResolver_;

    std::optional<std::vector<restkit::Subprofile>> cachedSubprofiles_;
    const double quilloWriteReadInterval_ = 5.0;
    std::optional<platform::TimeInterval> lastCachedSubprofilesUpdate_; // monotonic seconds
    std::optional<std::vector<std::string>> parentalFilterChannelIds_;
    std::optional<SubprofileUserWithSegment> activeSubprofileWithSegment_;
    std::optional<restkit::Subprofile> activeSubprofile_;
    bool subprofileListHasChangedSinceLastLoad_ = false;
    bool createInFlight_ = false;
};

} // namespace tovix
