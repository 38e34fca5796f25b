/*
 * Keeps track of the active sub-profile and a short-lived cache of the account's list, and loads,
 * creates, changes and deletes sub-profiles through Quillo. A service result is moved to the main
 * queue before it touches the manager's fields, which these methods use without a lock. Successful
 * writes then update the cache, mark the list as changed so the next load goes to the service, and
 * emit an analytics event. Service callbacks hold the manager weakly, so an answer can arrive
 * after it is gone. Methods call shared_from_this, so a shared_ptr must own the manager.
 */
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

#include <algorithm>

#include "platform/core/Clock.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/core/Text.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Sources.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/ShownChannels.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/TovixQuilloContext.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"
#include "src/shared/Subprofiles/SubprofileValidator.hpp"
#include "src/shared/Subprofiles/UnstructuredEventParametersValues.hpp"

namespace tovix {

using restkit::QuilloError;
using restkit::Subprofile;

namespace {

// Guards sharedProvider() and sharedConfig(), which hand out references to statics. shared() takes
// it while holding the slot's mutex, so code that needs both must lock in that order or risk a
// deadlock.
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const GigyaUserContextProvider>& sharedProvider() {
    static std::shared_ptr<const GigyaUserContextProvider> p;
    return p;
}
std::shared_ptr<const VelkConfigProvider>& sharedConfig() {
    static std::shared_ptr<const VelkConfigProvider> c;
    return c;
}

void onMain(std::function<void()> block) {
    platform::dispatch::DispatchQueue::main()->async(std::move(block));
}

platform::AnyValue objectOf(const std::optional<Subprofile>& s) {
    return s ? platform::AnyValue::box(*s) : platform::AnyValue();
}

// Dated entries first, oldest first; undated ones after them in their received order.
void sortByCreation(std::vector<Subprofile>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Subprofile& a, const Subprofile& b) {
        // Two undated entries compare as equal both ways, so the stable sort leaves them as
        // received. Dates 30, none, 10 come out as 10, 30, none.
        if (a.created() && b.created())
            return *a.created() < *b.created();
        return a.created().has_value() && !b.created().has_value();
    });
}

std::string tumboId() {
    return std::string(platform::rawValue(ChannelIDs::tumbo));
}
std::string zinnetId() {
    return std::string(platform::rawValue(ChannelIDs::zinnet));
}

// What the shared manager's active sub-profile may be shown (ChildGate reads a manager the same way).
ShownChannels channelsShownBy(const SubprofilesManager& manager) {
    // An empty optional means no child is active: an adult is, or nobody. For a child the answer
    // is a list, even if an empty one, so the two states stay distinct.
    if (manager.isActiveSubprofileChild() != true)
        return std::nullopt;
    return manager.parentalFilterChannelIds().value_or(std::vector<std::string>{});
}

} // namespace

// ---- construction

namespace {

struct SharedSubprofilesManager {
    std::mutex mutex;
    std::shared_ptr<SubprofilesManager> manager;
};

SharedSubprofilesManager& sharedSubprofilesManager() {
    static SharedSubprofilesManager slot;
    return slot;
}

} // namespace

std::shared_ptr<SubprofilesManager> SubprofilesManager::shared() {
    auto& slot = sharedSubprofilesManager();
    // Held until the manager is stored, so two first callers at once can't each build one; the
    // second waits and gets the same pointer.
    std::lock_guard instanceLock(slot.mutex);
    if (slot.manager)
        return slot.manager;
    std::shared_ptr<SubprofilesManager> made;
    {
        std::lock_guard lock(sharedMutex());
        auto config = sharedConfig();
        if (!config)
            config = VelkConfig::shared();
        made = create(sharedProvider(), config);
    }
    // Every catalogue request, the search's filter and the shared gate read this manager from the
    // moment it exists: a child's request can never go out as nobody's.
    ShownChannelsSource::install([made] { return channelsShownBy(*made); });
    // Stored last: if creation or installation throws, the slot stays empty and the next call
    // starts over.
    slot.manager = made;
    return made;
}

void SubprofilesManager::resetShared() {
    std::shared_ptr<SubprofilesManager> dropped;
    {
        auto& slot = sharedSubprofilesManager();
        std::lock_guard lock(slot.mutex);
        // Moved out so that this reference is let go after the lock is released, not under it. The
        // closure installed by shared() holds a strong reference too, so replacing it below also
        // matters for the manager's lifetime.
        dropped = std::move(slot.manager);
    }
    // Nobody is active until the next shared manager is made.
    if (dropped)
        ShownChannelsSource::install({});
}

void SubprofilesManager::setSharedDefaults(std::shared_ptr<const GigyaUserContextProvider> provider,
                                           std::shared_ptr<const VelkConfigProvider> config) {
    // Takes effect only for a shared manager made afterwards; an existing one keeps what it was
    // built with. resetShared leaves these defaults in place.
    std::lock_guard lock(sharedMutex());
    sharedProvider() = std::move(provider);
    sharedConfig() = std::move(config);
}

std::shared_ptr<SubprofilesManager>
SubprofilesManager::create(std::shared_ptr<const GigyaUserContextProvider> gigyaUserContextProvider,
                           std::shared_ptr<const VelkConfigProvider> velkConfig) {
    return std::shared_ptr<SubprofilesManager>(
        new SubprofilesManager(std::move(gigyaUserContextProvider), std::move(velkConfig)));
}

SubprofilesManager::SubprofilesManager(std::shared_ptr<const GigyaUserContextProvider> provider,
                                       std::shared_ptr<const VelkConfigProvider> config)
    : provider_(std::move(provider)), velkConfig_(std::move(config)) {}

SubprofilesManager::~SubprofilesManager() = default;

// ---- active sub-profile

void SubprofilesManager::setActiveSubprofileWithSegment(std::optional<SubprofileUserWithSegment> value) {
    // The pair is stored before the call below, which reads the sub-profile from it. Clearing the
    // pair clears the active sub-profile as well.
    activeSubprofileWithSegment_ = std::move(value);
    setActiveSubprofile(activeSubprofileWithSegment_ ? std::optional(activeSubprofileWithSegment_->subprofile)
                                                     : std::nullopt);
}

void SubprofilesManager::setActiveSubprofile(std::optional<Subprofile> subprofile) {
    // The previous sub-profile is kept for the comparison in the queued block. The channel filter
    // is refreshed before that block is queued, so an observer that reads it doesn't find the
    // previous one's filter.
    std::optional<Subprofile> old = std::move(activeSubprofile_);
    activeSubprofile_ = std::move(subprofile);
    updateParentalFilterChanelIdIfApplicable();
    // The strong reference keeps the manager alive until the notification is out. The block reads
    // the active sub-profile when it runs, not the one given when it was queued.
    onMain([self = shared_from_this(), old = std::move(old)] {
        const auto& current = self->activeSubprofile_;
        if (self->userUpdater_)
            self->userUpdater_->updateUser(current);
        // Equality goes by uid, so the channel filter is compared separately. A new display name
        // for the same uid posts ReassignedActiveSubprofile, while the same uid with another
        // filter posts ActiveSubprofileChanged, as does a different uid or a switch to nobody.
        const bool samePerson = current == old;
        const bool sameFilter = (current ? current->channelFilter() : std::nullopt) ==
                                (old ? old->channelFilter() : std::nullopt);
        const char* name = samePerson && sameFilter ? SubprofileNotifications::ReassignedActiveSubprofile
                                                    : SubprofileNotifications::ActiveSubprofileChanged;
        platform::notifications::NotificationCenter::defaultCenter()->post(name, objectOf(current));
    });
}

std::optional<bool> SubprofilesManager::isActiveSubprofileChild() const {
    if (!activeSubprofile_)
        return std::nullopt;
    return activeSubprofile_->isChild();
}

std::vector<std::string> SubprofilesManager::childChannelIds() const {
    // The cast also fails for a null config, so a manager with another kind of provider, or with
    // none, falls back to the two built-in ids.
    if (auto config = std::dynamic_pointer_cast<const VelkConfig>(velkConfig_))
        return config->childChannelIds();
    return {zinnetId(), tumboId()};
}

void SubprofilesManager::updateParentalFilterChanelIdIfApplicable() {
    // The field holds a list only while a child is active; an adult or nobody leaves it empty. It
    // is derived from activeSubprofile_, so it has to be recomputed whenever that field is
    // assigned.
    if (!activeSubprofile_ || !activeSubprofile_->isChild()) {
        parentalFilterChannelIds_.reset();
        return;
    }
    // A child is never unfiltered: without a usable filter it gets the children's channels.
    auto ids = validatedChanneldIds(activeSubprofile_->channelFilter());
    parentalFilterChannelIds_ = ids ? *ids : childChannelIds();
}

std::optional<SubprofileLandingScreen> SubprofilesManager::landingScreenForActiveSubprofile() const {
    if (!activeSubprofile_)
        return std::nullopt;
    // A segmented home is worked out first but used only for the filter types that otherwise open
    // a channel. It needs the config switch, a stored pair and segments in that pair.
    std::optional<SubprofileLandingScreen> segmentHome;
    if (velkConfig_ && velkConfig_->childSegmentedHome() && activeSubprofileWithSegment_ &&
        activeSubprofileWithSegment_->segments) {
        std::vector<std::string> names;
        // The enum values are turned into names because the config's categories and modules are
        // looked up by string, so a spelling here must match the config key exactly.
        for (auto audience : activeSubprofileWithSegment_->segments->activeAudiences) {
            switch (audience) {
            case restkit::DRAVOActiveAudiences::tovixGenreFavourite180DTumbo:
                names.emplace_back("tovixGenreFavourite180DTumbo");
                break;
            case restkit::DRAVOActiveAudiences::trendingWimbit:
                names.emplace_back("trendingWimbit");
                break;
            case restkit::DRAVOActiveAudiences::trendingPreSchool:
                names.emplace_back("trendingPreSchool");
                break;
            case restkit::DRAVOActiveAudiences::trendingLowerPrimary:
                names.emplace_back("trendingLowerPrimary");
                break;
            case restkit::DRAVOActiveAudiences::trendingUpperPrimary:
                names.emplace_back("trendingUpperPrimary");
                break;
            }
        }
        // The order of the config's categories decides, not that of the audiences. With audiences
        // trendingWimbit and trendingPreSchool, and categories that reach trendingPreSchool first,
        // the latter's category wins and the loop ends.
        for (const auto& [key, category] : velkConfig_->childSegmentedHomeCategories()) {
            if (std::find(names.begin(), names.end(), key) == names.end())
                continue;
            const auto modules = velkConfig_->childSegmentedHomeRecsModuleIDs();
            auto module = modules.find(key);
            // A category without a module id still gives a home screen, just with no module passed
            // along.
            segmentHome = SubprofileLandingScreen::home(
                category, module == modules.end() ? std::nullopt : std::optional(module->second));
            break;
        }
    }
    // allChannels ignores the segmented home. For the other types it replaces the channel page,
    // and without it the combined filter opens tumbo.
    switch (parentalFilterType()) {
    case VelkParentalFilterType::allChannels:
        return SubprofileLandingScreen::home();
    case VelkParentalFilterType::zinnetOnly:
        return segmentHome ? *segmentHome : SubprofileLandingScreen::channel(zinnetId());
    case VelkParentalFilterType::tumboOnly:
    case VelkParentalFilterType::zinnetAndTumboOnly:
        return segmentHome ? *segmentHome : SubprofileLandingScreen::channel(tumboId());
    }
    return SubprofileLandingScreen::home();
}

std::optional<std::string> SubprofilesManager::homeScreenUEtModuleIDForActiveSubprofile() const {
    if (!activeSubprofileWithSegment_)
        return std::nullopt;
    const auto value = ueHomeScreenParametersValues(*activeSubprofileWithSegment_, parentalFilterType());
    return value ? std::optional(std::string(platform::rawValue(*value))) : std::nullopt;
}

std::optional<std::string>
SubprofilesManager::navButtonUEForActiveSubprofile(const std::string& linkPath) const {
    if (!activeSubprofileWithSegment_)
        return std::nullopt;
    // A link that can't be resolved, or no resolver at all, gives no value; the resolver is tested
    // before the call since it may be unset.
    const auto destination = linkResolver_ ? linkResolver_(linkPath) : std::nullopt;
    if (!destination)
        return std::nullopt;
    const auto value = tovix::navButtonUEForActiveSubprofile(*destination, *activeSubprofileWithSegment_,
                                                             parentalFilterType());
    return value ? std::optional(std::string(platform::rawValue(*value))) : std::nullopt;
}

bool SubprofilesManager::isMainSubprofile(const Subprofile& subprofile) const {
    // The main sub-profile is the one whose uid equals the account's own. Without a provider or an
    // account uid nothing matches and the answer is false.
    const auto uid = provider_ ? provider_->uid() : std::nullopt;
    return uid && *uid == subprofile.uid();
}

// ---- cache

void SubprofilesManager::setCachedSubprofiles(std::optional<std::vector<Subprofile>> list) {
    cachedSubprofiles_ = std::move(list);
    // List and time stamp are set and cleared together, as load needs both. Storing a list
    // restarts the freshness interval, also for the single-entry changes below, and the monotonic
    // clock keeps changes to the device's time from stretching or cutting it.
    if (cachedSubprofiles_)
        lastCachedSubprofilesUpdate_ = platform::Clock::shared()->monotonicNow();
    else
        lastCachedSubprofilesUpdate_.reset();
}

void SubprofilesManager::addSubprofileToCache(const Subprofile& s) {
    // Without a cache this starts a list holding just the new entry. That may not be the full
    // list, so create also sets the changed flag, which makes the next load ask the service.
    auto list = cachedSubprofiles_.value_or(std::vector<Subprofile>{});
    list.push_back(s);
    setCachedSubprofiles(std::move(list));
}

void SubprofilesManager::updateSubprofileInCache(const Subprofile& s) {
    if (!cachedSubprofiles_)
        return;
    auto list = *cachedSubprofiles_;
    // Finds the old entry by uid, so the match works although other fields have changed, and the
    // assignment brings in the new ones. An uncached sub-profile is not added, and the time stamp
    // then stays as it was.
    auto it = std::find(list.begin(), list.end(), s);
    if (it == list.end())
        return;
    *it = s;
    setCachedSubprofiles(std::move(list));
}

void SubprofilesManager::removeSubprofileFromCache(const Subprofile& s) {
    if (!cachedSubprofiles_) {
        setCachedSubprofiles(std::nullopt);
        return;
    }
    auto list = *cachedSubprofiles_;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    setCachedSubprofiles(std::move(list));
}

// ---- loading

SubprofilesManager::Publisher<std::vector<Subprofile>>
SubprofilesManager::loadSubprofiles(std::optional<std::string> preferredUid, bool includePrivateData,
                                    bool includeFamilyData) {
    using Out = std::vector<Subprofile>;
    // Weak, so a publisher that is kept around doesn't keep the manager alive; if it is gone when
    // the closure runs, the stream fails with kSelfDeallocated.
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    return Publisher<Out>::create([weak, preferredUid, includePrivateData, includeFamilyData](
                                      platform::reactive::Emitter<Out, SubprofilesError> emitter) {
        auto self = weak.lock();
        if (!self) {
            emitter.fail(SubprofilesError::unknown(std::string(SubprofilesError::kSelfDeallocated)));
            return std::function<void()>();
        }
        self->load(preferredUid, includePrivateData, includeFamilyData, [emitter](auto result) {
            if (!result)
                return emitter.fail(result.error());
            // Success without a list means the manager went away during the load. The stream then
            // finishes without having sent a value, so subscribers can't count on one.
            if (result.value())
                emitter.send(*result.value());
            emitter.finish();
        });
        return std::function<void()>();
    });
}

void SubprofilesManager::load(std::optional<std::string> preferredUid, bool includePrivateData,
                              bool includeFamilyData, LoadCompletion completion) {
    using R = platform::Result<std::optional<std::vector<Subprofile>>, SubprofilesError>;
    // The cache answers only if it is young enough, the caller wants family data and the changed
    // flag is clear. The age test is strict: with an interval of 10 and a list stored at 100, a
    // call at 109 is served and one at 110 goes to the service. A hit completes before load
    // returns; a service answer comes later on the main queue.
    if (cachedSubprofiles_ && lastCachedSubprofilesUpdate_ &&
        *lastCachedSubprofilesUpdate_ + quilloWriteReadInterval_ >
            platform::Clock::shared()->monotonicNow() &&
        includeFamilyData && !subprofileListHasChangedSinceLastLoad_) {
        completion(R::success(*cachedSubprofiles_));
        return;
    }
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    // Each list is sorted, then cached and delivered on the main queue.
    auto deliver = [weak, includeFamilyData, completion](std::vector<Subprofile> list) {
        sortByCreation(list);
        auto self = weak.lock();
        if (!self)
            return completion(R::success(std::nullopt)); // dropped: the manager is gone
        // Only a list requested with family data is cached, because the cache answers only such
        // requests.
        if (includeFamilyData)
            self->setCachedSubprofiles(list);
        self->subprofileListHasChangedSinceLastLoad_ = false;
        completion(R::success(std::move(list)));
    };
    // Captured by the service callback below though it isn't read there, so the context lives as
    // long as that callback; the other service calls do the same.
    auto context = std::make_shared<const TovixQuilloContext>(preferredUid);
    restkit::Quillo::shared()->getSubprofiles(
        context, includePrivateData, includeFamilyData,
        [weak, deliver, completion, context](platform::Result<std::vector<Subprofile>, QuilloError> result) {
            onMain([weak, deliver, completion, result = std::move(result)] {
                if (result)
                    return deliver(result.value());
                auto self = weak.lock();
                if (!self)
                    return completion(R::failure(
                        SubprofilesError::unknown(std::string(SubprofilesError::kSelfDeallocated))));
                // A missing dataset is the one error that isn't passed on: it is treated as an
                // account with no sub-profile yet, so the first one is created and delivered as
                // the list.
                if (!result.error().is(QuilloError::Kind::datasetDoesNotExist))
                    return completion(R::failure(SubprofilesError::quilloError(result.error())));
                const auto name = self->provider_ ? self->provider_->displayName() : std::nullopt;
                if (!name)
                    return completion(R::failure(
                        SubprofilesError::linkedAccountError(SubprofilesError::kNoLinkedAccountName)));
                // By the time deliver runs, create has added the entry to the cache and set the
                // changed flag. With family data deliver replaces the cache with this one-entry
                // list, and it clears the flag.
                self->createFirstSubprofile(*name, [deliver, completion](auto created) {
                    if (!created)
                        return completion(R::failure(created.error()));
                    deliver(created.value());
                });
            });
        });
}

void SubprofilesManager::createFirstSubprofile(std::string accountDisplayName, ListCompletion completion) {
    using R = platform::Result<std::vector<Subprofile>, SubprofilesError>;
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    // The avatars come first and create second, so the in-flight check applies only at the second
    // step: if another create is running by then, this fails with kCreateInFlight.
    loadAvatarList([weak, accountDisplayName, completion](auto avatars) {
        auto self = weak.lock();
        if (!self)
            return completion(R::failure(SubprofilesError::unknown(std::string())));
        // No avatar list: the first sub-profile is made without one rather than not at all.
        std::optional<restkit::Image> avatar;
        // Asks for an avatar that isn't a child's, to match the isChild value written below; no
        // ids are excluded beyond those used in the cache.
        if (avatars)
            avatar = self->getNextAvailableAvatar(avatars.value(), false, {});
        restkit::DatasetMap dataset;
        dataset.emplace("displayName", restkit::DatasetValue::text(accountDisplayName));
        // Keys without a value are left out of the dataset. The accessibility text is used only
        // when there is no alternative text.
        if (avatar) {
            if (avatar->url)
                dataset.emplace("avatar", restkit::DatasetValue::text(*avatar->url));
            if (auto id = avatar->id ? subprofiles::parseInteger(*avatar->id) : std::nullopt)
                dataset.emplace("avatarId", restkit::DatasetValue::integer(*id));
            if (auto text = avatar->altText ? avatar->altText : avatar->accessibilityText)
                dataset.emplace("avatarAccessibilityText", restkit::DatasetValue::text(*text));
        }
        dataset.emplace("isChild", restkit::DatasetValue::boolean(false));
        // Passes false for autoSelect, so making the first sub-profile doesn't change who is
        // active.
        self->create(std::move(dataset), false, [completion](auto created) {
            if (!created)
                return completion(R::failure(created.error()));
            completion(R::success({created.value()}));
        });
    });
}

bool SubprofilesManager::isChildAvatar(const restkit::Image& image) {
    const auto& tags = image.tags;
    // One of the two channel ids among the tags is enough to mark an image as a child's; an
    // untagged image counts as an adult one.
    return std::find(tags.begin(), tags.end(), tumboId()) != tags.end() ||
           std::find(tags.begin(), tags.end(), zinnetId()) != tags.end();
}

std::optional<restkit::Image>
SubprofilesManager::getNextAvailableAvatar(const std::vector<restkit::Image>& fromList,
                                           bool forChildSubprofile,
                                           const std::vector<std::int64_t>& excludedAvatarIds) const {
    // Takes the first image in list order that suits the audience and whose id is free. With
    // suitable images 4, 7 and 9, where a cached sub-profile uses 4 and 7 is excluded, the result
    // is 9. When all are taken the result is empty; nothing is reused.
    std::vector<std::int64_t> used;
    if (cachedSubprofiles_)
        for (const auto& s : *cachedSubprofiles_)
            if (auto id = s.avatarId())
                used.push_back(*id);
    used.insert(used.end(), excludedAvatarIds.begin(), excludedAvatarIds.end());
    for (const auto& image : fromList) {
        if (isChildAvatar(image) != forChildSubprofile || !image.id)
            continue;
        // An id that isn't an integer can't be compared with the used ones, so such an image is
        // passed over like one without an id.
        auto id = subprofiles::parseInteger(*image.id);
        if (id && std::find(used.begin(), used.end(), *id) == used.end())
            return image;
    }
    return std::nullopt;
}

void SubprofilesManager::loadAvatarList(
    std::function<void(platform::Result<std::vector<restkit::Image>, SubprofilesError>)> completion) {
    using R = platform::Result<std::vector<restkit::Image>, SubprofilesError>;
    TovixAPIContext context;
    auto resource = restkit::Endpoint::Avatars(context);
    if (!resource) {
        // This failure completes before the method returns, while the loader's answers come later
        // on the main queue, so callers must cope with both.
        completion(
            R::failure(SubprofilesError::unknown(std::string(SubprofilesError::kAvatarLoaderUnavailable))));
        return;
    }
    resource->load([completion](platform::Result<std::vector<restkit::Image>, restkit::LoaderError> result) {
        onMain([completion, result = std::move(result)] {
            if (result)
                return completion(R::success(result.value()));
            completion(R::failure(SubprofilesError::avatarsUnavailable(platform::Error(result.error()))));
        });
    });
}

SubprofilesManager::Publisher<std::vector<restkit::Image>> SubprofilesManager::loadAvatars() {
    using Out = std::vector<restkit::Image>;
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    return Publisher<Out>::create([weak](platform::reactive::Emitter<Out, SubprofilesError> emitter) {
        auto self = weak.lock();
        if (!self) {
            emitter.fail(SubprofilesError::unknown(std::string(SubprofilesError::kSelfDeallocated)));
            return std::function<void()>();
        }
        self->loadAvatarList([emitter](auto result) {
            if (!result)
                return emitter.fail(result.error());
            emitter.send(result.value());
            emitter.finish();
        });
        return std::function<void()>();
    });
}

void SubprofilesManager::loadAvatars(
    std::function<void(platform::Result<std::vector<restkit::Image>, SubprofilesError>)> completionHandler) {
    loadAvatarList(std::move(completionHandler));
}

// ---- writing

SubprofilesManager::Publisher<Subprofile> SubprofilesManager::createSubprofile(
    std::string displayName, bool isChild, std::optional<std::int64_t> birthYear,
    std::optional<std::string> channelFilter, std::optional<std::int64_t> avatarId,
    std::optional<std::string> avatarURL, std::optional<std::string> avatarAccessibilityText,
    bool autoSelect) {
    // Built up front so the publisher's closure holds its own copy of the values. Optional fields
    // that are absent leave their key out instead of storing a blank.
    restkit::DatasetMap dataset;
    dataset.emplace("displayName", restkit::DatasetValue::text(displayName));
    if (avatarURL)
        dataset.emplace("avatar", restkit::DatasetValue::text(*avatarURL));
    if (avatarId)
        dataset.emplace("avatarId", restkit::DatasetValue::integer(*avatarId));
    if (avatarAccessibilityText)
        dataset.emplace("avatarAccessibilityText", restkit::DatasetValue::text(*avatarAccessibilityText));
    dataset.emplace("isChild", restkit::DatasetValue::boolean(isChild));
    if (birthYear)
        dataset.emplace("birthYear", restkit::DatasetValue::integer(*birthYear));
    if (channelFilter)
        dataset.emplace("channelFilter", restkit::DatasetValue::text(*channelFilter));
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    return Publisher<Subprofile>::create(
        [weak, dataset = std::move(dataset),
         autoSelect](platform::reactive::Emitter<Subprofile, SubprofilesError> emitter) {
            auto self = weak.lock();
            if (!self) {
                emitter.fail(SubprofilesError::unknown(std::string(SubprofilesError::kSelfDeallocated)));
                return std::function<void()>();
            }
            self->create(dataset, autoSelect, [emitter](auto result) {
                if (!result)
                    return emitter.fail(result.error());
                emitter.send(result.value());
                emitter.finish();
            });
            return std::function<void()>();
        });
}

void SubprofilesManager::create(restkit::DatasetMap dataset, bool autoSelect, CreateCompletion completion) {
    using R = platform::Result<Subprofile, SubprofilesError>;
    // Allows one create at a time per manager, whichever path it came from. A second one fails at
    // once and is not queued.
    if (createInFlight_) {
        completion(R::failure(SubprofilesError::unknown(std::string(SubprofilesError::kCreateInFlight))));
        return;
    }
    createInFlight_ = true;
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    auto context = std::make_shared<const TovixQuilloContext>();
    restkit::Quillo::shared()->createSubprofile(
        context, std::move(dataset),
        [weak, autoSelect, completion, context](platform::Result<Subprofile, QuilloError> result) {
            onMain([weak, autoSelect, completion, result = std::move(result)] {
                auto self = weak.lock();
                // Cleared before the result is examined, so a failure frees the next create too,
                // and a completion handler may start another one. If the manager is gone, the
                // caller still gets the service's result.
                if (self)
                    self->createInFlight_ = false;
                if (!result)
                    return completion(R::failure(SubprofilesError::quilloError(result.error())));
                const Subprofile& created = result.value();
                if (self) {
                    if (autoSelect)
                        self->setActiveSubprofile(created);
                    // Must be in the cache before the event is built, because userConsent lists
                    // the cached sub-profiles as the account's users. With autoSelect the new one
                    // is also the event's current user.
                    self->addSubprofileToCache(created);
                    self->emitSubprofileModuleEvent(created, "add", "Add", self->userConsent());
                    // Set before the completion runs: on the first-create path that completion
                    // ends in deliver, which resets the flag. The reverse order would leave it set
                    // and force another load.
                    self->subprofileListHasChangedSinceLastLoad_ = true;
                }
                completion(R::success(created));
            });
        });
}

void SubprofilesManager::updateSubprofile(
    const std::shared_ptr<EditedSubprofile>& editedSubprofile,
    std::function<void(platform::Result<Subprofile, QuilloError>)> completionHandler) {
    using R = platform::Result<Subprofile, QuilloError>;
    if (!editedSubprofile || !editedSubprofile->subprofile())
        return;
    const Subprofile stored = *editedSubprofile->subprofile();
    auto dataset = editedSubprofile->pendingDataset();
    // Nothing to write counts as success with the stored sub-profile, and the service isn't
    // called.
    if (!editedSubprofile->hasPendingChanges() || !dataset) {
        completionHandler(R::success(stored));
        return;
    }
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    auto context = std::make_shared<const TovixQuilloContext>(stored.uid());
    restkit::Quillo::shared()->updateSubprofile(
        context, std::move(*dataset), [weak, completionHandler, context](R result) {
            onMain([weak, completionHandler, result = std::move(result)] {
                if (!result)
                    return completionHandler(result);
                const Subprofile& updated = result.value();
                if (auto self = weak.lock()) {
                    self->updateSubprofileInCache(updated);
                    // Only an edit of the active sub-profile is announced. setActiveSubprofile
                    // refreshes the filter now but queues its own notification, so
                    // EditedActiveSubprofile is posted before ReassignedActiveSubprofile or
                    // ActiveSubprofileChanged.
                    if (self->activeSubprofile_ && self->activeSubprofile_->uid() == updated.uid()) {
                        self->setActiveSubprofile(updated);
                        platform::notifications::NotificationCenter::defaultCenter()->post(
                            SubprofileNotifications::EditedActiveSubprofile,
                            objectOf(self->activeSubprofile_));
                    }
                    self->subprofileListHasChangedSinceLastLoad_ = true;
                    // Passes false, so with nobody active the event names no current sub-profile,
                    // where the add and remove events can fall back to the main one.
                    self->emitSubprofileModuleEvent(updated, "modify", "Modify", self->consent(false));
                }
                completionHandler(result);
            });
        });
}

void SubprofilesManager::deleteSubprofile(
    const Subprofile& subprofile,
    std::function<void(platform::Result<Unit, SubprofilesError>)> completionHandler) {
    using R = platform::Result<Unit, SubprofilesError>;
    // The refusal comes before any request, and the handler then runs before this method returns.
    if (isMainSubprofile(subprofile)) {
        completionHandler(R::failure(SubprofilesError::mainSubprofileNotDeletable()));
        return;
    }
    std::weak_ptr<SubprofilesManager> weak = shared_from_this();
    auto context = std::make_shared<const TovixQuilloContext>(subprofile.uid());
    restkit::Quillo::shared()->deleteSubprofile(
        context, [weak, subprofile, completionHandler, context](platform::Result<Unit, QuilloError> result) {
            onMain([weak, subprofile, completionHandler, result = std::move(result)] {
                if (!result)
                    return completionHandler(R::failure(SubprofilesError::quilloError(result.error())));
                if (auto self = weak.lock()) {
                    self->removeSubprofileFromCache(subprofile);
                    // The order shapes the event: the entry has already left the cached users, but
                    // if it was active it is still the current one, because the active sub-profile
                    // is cleared only afterwards.
                    self->emitSubprofileModuleEvent(subprofile, "remove", "Remove", self->userConsent());
                    if (self->activeSubprofile_ && *self->activeSubprofile_ == subprofile)
                        self->setActiveSubprofile(std::nullopt);
                    self->subprofileListHasChangedSinceLastLoad_ = true;
                }
                completionHandler(R::success(Unit{}));
            });
        });
}

void SubprofilesManager::emitSubprofileModuleEvent(const Subprofile& s, const char* action, const char* title,
                                                   const analytics::UserConsent& consent) const {
    // The interacted element combines this word with the action, so deleting a child's sub-profile
    // gives subprofile, kid and remove.
    const std::string kind = s.isChild() ? "kid" : "adult";
    analytics::ModuleEventContext::InteractArguments a{
        .interactedElement = analytics::InteractedElement::custom("subprofile", kind, action),
        .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::subprofile),
        .contentId = "accounts",
        .userConsent = consent,
        .screenType = "subprofile",
        .campaignName = "subprofile",
        .humanReadableTitle = title,
    };
    emitModuleEvent(analytics::Event::module::interact,
                    analytics::ModuleEventContext::interact(std::move(a)));
}

// ---- analytics consent

analytics::UserDetails::AccountType SubprofilesManager::analyticsAccountTYpe() const {
    const auto text = provider_ ? provider_->accountType() : std::nullopt;
    // Only the exact raw value of kid gives kid; a missing provider, a missing type or other text
    // counts as standard.
    if (text && *text == platform::rawValue(analytics::UserDetails::AccountType::kid))
        return analytics::UserDetails::AccountType::kid;
    return analytics::UserDetails::AccountType::standard;
}

std::optional<analytics::SubProfileUser>
SubprofilesManager::analyticsSubprofileUser(const std::optional<Subprofile>& s) const {
    if (!s)
        return std::nullopt;
    const auto accountUid = provider_ ? provider_->uid() : std::nullopt;
    const auto year = s->birthYear();
    // The second argument marks the main sub-profile by the same uid comparison as
    // isMainSubprofile. A missing birth year is passed on as unavailable and a missing name as
    // empty text.
    return analytics::SubProfileUser(s->uid(), accountUid && *accountUid == s->uid(), s->isChild(),
                                     year ? analytics::SubProfileUser::YearOfBirth::available(*year)
                                          : analytics::SubProfileUser::YearOfBirth::unavailable(),
                                     s->displayName().value_or(""));
}

analytics::UserConsent SubprofilesManager::consent(bool fallBackToMainSubprofile) const {
    // The order of the checks matters: without a provider or granted consent, tracking is off even
    // for someone not logged in. Only then do the login and the uid decide between a guest and a
    // full user.
    if (!provider_ || !provider_->isConsentGranted())
        return analytics::UserConsent::disableTracking();
    if (!provider_->isLoggedIn())
        return analytics::UserConsent::guest();
    const auto uid = provider_->uid();
    if (!uid)
        return analytics::UserConsent::guest();
    std::vector<analytics::SubProfileUser> users;
    if (cachedSubprofiles_)
        for (const auto& s : *cachedSubprofiles_)
            users.push_back(*analyticsSubprofileUser(s));
    std::optional<analytics::SubProfileUser> current;
    // An active sub-profile is the current user. Take cached uids A and B, with A the account's:
    // with nobody active, consent(true) picks A and consent(false) picks none; with B active both
    // pick B.
    if (activeSubprofile_) {
        current = analyticsSubprofileUser(activeSubprofile_);
    } else if (fallBackToMainSubprofile && cachedSubprofiles_ && !cachedSubprofiles_->empty()) {
        const auto account = provider_->uid();
        for (const auto& s : *cachedSubprofiles_)
            if (account && s.uid() == *account) {
                current = analyticsSubprofileUser(s);
                break;
            }
    }
    const auto accountType = analyticsAccountTYpe();
    return analytics::UserConsent::allowTracking(
        analytics::UserDetails(*uid, accountType, std::move(current), std::move(users), provider_->email()));
}

analytics::UserConsent SubprofilesManager::userConsent() const {
    return consent(true);
}

analytics::ContextDictionary
SubprofilesManager::addUserAnalyticContext(const analytics::ContextDictionary& toAnalyticsContext) const {
    return userConsent().addUserContext(toAnalyticsContext);
}

// ---- segments

namespace {
std::mutex& segmentsMutex() {
    static std::mutex m;
    return m;
}
// Empty until setSegmentsLoader is called with a loader; one loader serves all providers, and it
// is read or replaced only under segmentsMutex().
SegmentedSubprofileProviderProtocol::SegmentsLoader& segmentsLoader() {
    static SegmentedSubprofileProviderProtocol::SegmentsLoader loader;
    return loader;
}
} // namespace

void SegmentedSubprofileProviderProtocol::setSegmentsLoader(SegmentsLoader loader) {
    std::lock_guard lock(segmentsMutex());
    segmentsLoader() = std::move(loader);
}

platform::reactive::AnyPublisher<SubprofileUserWithSegment, platform::reactive::Never>
SegmentedSubprofileProviderProtocol::fetchDRAVOSegmentationIfNeeded(const Subprofile& subprofile) const {
    using Out = platform::reactive::AnyPublisher<SubprofileUserWithSegment, platform::reactive::Never>;
    SegmentsLoader loader;
    {
        // The loader is copied under the lock and called after it is released, so a slow loader
        // doesn't block others and one that calls setSegmentsLoader can't deadlock on this mutex.
        std::lock_guard lock(segmentsMutex());
        loader = segmentsLoader();
    }
    if (!loader)
        return Out(platform::reactive::Just<SubprofileUserWithSegment>(
            SubprofileUserWithSegment(std::nullopt, subprofile)));
    // A failed segment request yields the same pair without segments, as when no loader is set, so
    // missing segments never cost the caller the sub-profile.
    return loader(subprofile.uid())
        .map([subprofile](const restkit::DRAVOSegmentsModel& m) {
            return SubprofileUserWithSegment(m, subprofile);
        })
        .replaceError(SubprofileUserWithSegment(std::nullopt, subprofile));
}

} // namespace tovix
