#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"

#include <algorithm>
#include <cmath>

#include "src/ios/Application/Core/VelkQuickActionType.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Screens/Player/AudioDescriptionChime.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"

namespace tovix {
namespace {

using restkit::PlaylistItem;
using ItemType = PlaylistItem::ItemType;

template <typename List> std::optional<typename List::value_type> safe(const List& list, std::int64_t at) {
    if (at < 0 || static_cast<std::uint64_t>(at) >= list.size())
        return std::nullopt;
    return list[static_cast<std::size_t>(at)];
}

std::int64_t toSigned(std::uint64_t value) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, static_cast<std::uint64_t>(INT64_MAX)));
}

} // namespace

std::shared_ptr<VelkPlayerViewModel> VelkPlayerViewModel::create(restkit::Video model, std::int64_t startTime,
                                                                 std::string token,
                                                                 std::shared_ptr<const VelkConfig> velkConfig,
                                                                 std::optional<analytics::LinkReferrer> linkReferrer) {
    return std::shared_ptr<VelkPlayerViewModel>(new VelkPlayerViewModel(
        std::move(model), startTime, std::move(token), std::move(velkConfig), std::move(linkReferrer)));
}

VelkPlayerViewModel::VelkPlayerViewModel(restkit::Video model, std::int64_t startTime, std::string token,
                                         std::shared_ptr<const VelkConfig> velkConfig,
                                         std::optional<analytics::LinkReferrer> linkReferrer)
    : localStorage(VelkLocalStorage::shared()), uiApplicationProtocol(std::make_shared<PlatformApplication>()),
      model_(std::move(model)), token_(std::move(token)),
      velkConfig_(velkConfig ? std::move(velkConfig) : VelkConfig::shared()),
      mainVideoStartTime_(std::max<std::int64_t>(startTime, 0)), linkReferrer_(std::move(linkReferrer)) {
    adjustStartTimeForMainVideoIfNeeded();
}

void VelkPlayerViewModel::adjustStartTimeForMainVideoIfNeeded() {
    if (auto duration = model_.duration()) {
        const auto limit = toSigned(*duration) - velkConfig_->playerTimeCloseToEndThreshold;
        if (limit < mainVideoStartTime_)
            mainVideoStartTime_ = 0;
    } else if (isLiveStream()) {
        // A live stream starts at the live edge; a video merely lacking a duration keeps its resume point.
        mainVideoStartTime_ = 0;
    }
}

void VelkPlayerViewModel::updateTokenAndStartTime(std::string token, std::optional<std::int64_t> startTime) {
    if (startTime)
        mainVideoStartTime_ = *startTime;
    token_ = std::move(token);
}

// ---- facts

std::int64_t VelkPlayerViewModel::mediaDuration() const { return toSigned(model_.duration().value_or(0)); }

std::string VelkPlayerViewModel::videoHouseNumber() const { return model_.houseNumber().value_or(""); }

std::optional<std::int64_t> VelkPlayerViewModel::showId() const {
    if (auto id = model_.showId())
        return toSigned(*id);
    return std::nullopt;
}

bool VelkPlayerViewModel::isLiveStream() const { return findPlaylist(ItemType::livestream).has_value(); }

// ---- items

std::vector<PlaylistItem> VelkPlayerViewModel::activePlayListItems() const {
    std::vector<PlaylistItem> out;
    const auto& playlist = model_.playlist();
    if (!playlist)
        return out;
    const bool resuming = velkConfig_->playerStartTimeRestartThreshold < mainVideoStartTime_;
    for (const auto& item : *playlist) {
        if (resuming ? (item.type == ItemType::program || item.type == ItemType::livestream)
                     : item.type != ItemType::rating)
            out.push_back(item);
    }
    return out;
}

std::vector<std::pair<PlaylistItem, std::string>> VelkPlayerViewModel::playableItems() const {
    std::vector<std::pair<PlaylistItem, std::string>> out;
    const bool high = localStorage->playVideoHighQuality();
    for (auto& item : activePlayListItems()) {
        auto rendition = getHlsStream(item.streams).url(high);
        if (!rendition)
            continue;
        if (auto url = generatePlayableURL(*rendition))
            out.emplace_back(std::move(item), url->absoluteString());
    }
    return out;
}

std::vector<std::string> VelkPlayerViewModel::authVideoUrls() const {
    std::vector<std::string> out;
    for (auto& [item, url] : playableItems())
        out.push_back(std::move(url));
    return out;
}

std::optional<ItemType> VelkPlayerViewModel::playlistItemType(std::int64_t at) const {
    if (auto entry = safe(playableItems(), at))
        return entry->first.type;
    return std::nullopt;
}

std::optional<ItemType> VelkPlayerViewModel::playlistItemType(const platform::Url& url) const {
    const auto& playlist = model_.playlist();
    if (!playlist)
        return std::nullopt;
    if (auto source = streamSource(url)) {
        const auto text = source->absoluteString();
        const auto holds = [&](const PlaylistItem& item) {
            const auto renditions = orderedList(getHlsStream(item.streams));
            return std::find(renditions.begin(), renditions.end(), text) != renditions.end();
        };
        for (const auto& item : activePlayListItems())
            if (holds(item))
                return item.type;
        for (const auto& item : *playlist)
            if (holds(item))
                return item.type;
    }
    const auto full = url.absoluteString();
    for (const auto& item : *playlist)
        for (const auto& rendition : orderedList(getHlsStream(item.streams)))
            if (!rendition.empty() && full.find(rendition) != std::string::npos)
                return item.type;
    return std::nullopt;
}

std::int64_t VelkPlayerViewModel::startTimeForPlaylistItem(std::int64_t at) const {
    auto type = playlistItemType(at);
    return type == ItemType::program ? mainVideoStartTime_ : 0;
}

std::optional<std::int64_t> VelkPlayerViewModel::durationTimeForPlaylistItem(std::int64_t at) const {
    auto duration = model_.duration();
    if (!duration || playlistItemType(at) != ItemType::program)
        return std::nullopt;
    return toSigned(*duration);
}

std::optional<std::string> VelkPlayerViewModel::warningText() const {
    if (auto rating = findPlaylist(ItemType::rating))
        return rating->warning;
    return std::nullopt;
}

std::optional<PlaylistItem> VelkPlayerViewModel::findPlaylist(ItemType type) const {
    if (const auto& playlist = model_.playlist())
        for (const auto& item : *playlist)
            if (item.type == type)
                return item;
    return std::nullopt;
}

// ---- stream URLs

const restkit::StreamInfo& VelkPlayerViewModel::getHlsStream(const restkit::Streams& streams) const {
    if (streams.hlsV4 && velkConfig_->hls4StreamEnabled())
        return *streams.hlsV4;
    return streams.hls;
}

std::vector<std::string> VelkPlayerViewModel::orderedList(const restkit::StreamInfo& info) {
    std::vector<std::string> out;
    for (const auto* rendition : {&info.hd1080, &info.hd720, &info.sd, &info.sdLow})
        if (*rendition)
            out.push_back(**rendition);
    return out;
}

StringMap VelkPlayerViewModel::activeQueryParams() const {
    return isLiveStream() ? velkConfig_->remotePlaylistQueryParamsLive() : velkConfig_->remotePlaylistQueryParamsVod();
}

std::optional<platform::Url> VelkPlayerViewModel::generatePlayableURL(const std::string& streamSource) const {
    auto components = platform::UrlComponents::parse(streamSource);
    if (!components)
        return std::nullopt;
    auto items = components->queryItems().value_or(std::vector<platform::UrlQueryItem>{});
    items.emplace_back(tokenQueryName, token_);
    for (const auto& [name, value] : activeQueryParams())
        items.emplace_back(name, value);
    components->setQueryItems(std::move(items));
    return components->url();
}

std::optional<platform::Url> VelkPlayerViewModel::streamSource(const platform::Url& url) const {
    auto components = platform::UrlComponents::fromUrl(url, true);
    if (!components)
        return std::nullopt;
    const auto params = activeQueryParams();
    if (auto items = components->queryItems()) {
        std::erase_if(*items, [&](const platform::UrlQueryItem& item) {
            return item.name == tokenQueryName || params.count(item.name) > 0;
        });
        components->setQueryItems(std::move(*items));
    }
    auto rebuilt = components->url();
    if (!rebuilt)
        return std::nullopt;
    auto text = rebuilt->absoluteString();
    if (!text.empty() && text.back() == '?') {
        text.pop_back();
        return platform::Url::parse(text);
    }
    return rebuilt;
}

std::optional<std::string> VelkPlayerViewModel::playlistItemVttCaptionUrlString(std::int64_t at) const {
    if (auto entry = safe(playableItems(), at))
        return entry->first.captionsSrcVtt;
    return std::nullopt;
}

// ---- display values

std::optional<std::string> VelkPlayerViewModel::seriesTitle() const { return model_.seriesTitle(); }

std::optional<std::string> VelkPlayerViewModel::videoTitle() const { return model_.title(); }

std::string VelkPlayerViewModel::seriesAndVideoTitle() const {
    if (isLiveStream())
        return seriesTitle().value_or("");
    return seriesTitle().value_or("") + " " + videoTitle().value_or("");
}

bool VelkPlayerViewModel::isSingleTitle() const {
    return isLiveStream() || model_.subtype() == restkit::TovixSubtype::feature;
}

std::string VelkPlayerViewModel::mediaTitle() const {
    return (isSingleTitle() ? videoTitle() : seriesTitle()).value_or("");
}

std::string VelkPlayerViewModel::mediaSubTitle() const {
    return isSingleTitle() ? std::string() : videoTitle().value_or("");
}

std::optional<VelkPlayerMediaInfo> VelkPlayerViewModel::mediaInfoItem(double screenWidth) const {
    return VelkPlayerMediaInfo{mediaTitle(), model_.videoDescription().value_or(""), keyImagePath(screenWidth),
                               platform::fromRawValue<VelkClassificationType>(model_.classification().value_or(""))};
}

std::string VelkPlayerViewModel::keyImagePath(double screenWidth) const {
    auto thumbnail = model_.thumbnail();
    if (!thumbnail)
        return "";
    return resizedImagePath(*thumbnail, static_cast<int>(std::trunc(screenWidth)), false);
}

ButtonItem VelkPlayerViewModel::mediaSelectionItem() const {
    return ButtonItem(std::nullopt, std::string(platform::rawValue(VelkIconAsset::subtitles)),
                      std::string(mediaSelectionAccessibilityText), true);
}

bool VelkPlayerViewModel::chimeEnabled() const {
    return AudioDescriptionChime().path.has_value() && localStorage->audioDescriptionTrack() &&
           velkConfig_->audioDescriptionEnabled() && model_.audioDescriptionAvailable();
}

std::optional<std::string> VelkPlayerViewModel::nextEpisodeTitle() const { return model_.nextEpisodeTitle(); }

std::optional<float> VelkPlayerViewModel::nextEpisodeCuePoint() const {
    if (auto cue = model_.nextVideoCuePoint())
        return static_cast<float>(*cue);
    return std::nullopt;
}

std::optional<double> VelkPlayerViewModel::doneCuePoint() const {
    if (auto cue = model_.doneCuePoint(); cue && *cue > 0)
        return static_cast<double>(*cue);
    const auto margin = velkConfig_->playerTimeCloseToEndThreshold;
    if (mediaDuration() > margin)
        return static_cast<double>(mediaDuration() - margin);
    return std::nullopt;
}

std::optional<VelkLink> VelkPlayerViewModel::nextEpisodeLink() const {
    auto href = model_.nextEpisodeHref();
    if (!href)
        return std::nullopt;
    std::optional<platform::AnyValue> info;
    if (linkReferrer_)
        info = platform::AnyValue::box(*linkReferrer_);
    return VelkLink::withUserInfo(*href, std::move(info));
}

std::string VelkPlayerViewModel::publisherId() const {
    if (const auto& analytics = model_.analytics())
        return analytics->oztamPublisherId.value_or("");
    return "";
}

// ---- quick action, live-stream record, demo rules

void VelkPlayerViewModel::update3DTouchQuickAction(std::optional<ItemType> playlistItemType) {
    if (playlistItemType != ItemType::program && playlistItemType != ItemType::livestream)
        return;
    auto subtype = model_.subtype();
    if (!subtype)
        return;
    auto title = *subtype == restkit::TovixSubtype::feature ? std::optional<std::string>(mediaTitle()) : seriesTitle();
    if (!title)
        return;
    auto deeplink = model_.deeplinkHref();
    if (!deeplink || videoHouseNumber().empty())
        return;
    const VelkQuickActionType kind = isLiveStream() ? VelkQuickActionType::live : VelkQuickActionType::vod;
    platform::ui::ApplicationShortcutItem item;
    item.type = kind.id();
    item.localizedTitle = *title;
    if (*subtype == restkit::TovixSubtype::episode)
        item.localizedSubtitle = videoTitle();
    const auto path =
        insertScheme(*deeplink, velkConfig_->tovixScheme) + VelkScreenType::playerQueryString(true, std::nullopt);
    item.userInfo = platform::AnyMap{{"path", platform::AnyValue(path)}};
    if (uiApplicationProtocol)
        uiApplicationProtocol->updateShorcutItemEntry(item);
}

void VelkPlayerViewModel::updateLiveStreamProgress(std::optional<ItemType> playlistItem) {
    auto show = showId();
    if (playlistItem != ItemType::livestream || !show)
        return;
    std::shared_ptr<VelkQuilloInteractable> manager = userManager ? *userManager : VelkUserManager::shared();
    if (!manager)
        return;
    manager->addLivestream(videoHouseNumber())
        .replaceError({})
        .sink([](const std::vector<restkit::SavedData>&) {})
        .store(cancellables_);
    manager->updateVideoProgress(videoHouseNumber(), *show, 0, true, [](auto) {});
}

bool VelkPlayerViewModel::eligibleForAppleDemoPlayback() const {
    const auto code = model_.classification().value_or("");
    return code != "M" && code != "MA" && code != "MA15" && code != "R";
}

bool VelkPlayerViewModel::appleDemoPlaybackLimitExceeded(double seconds) const {
    return seconds >= static_cast<double>(velkConfig_->playerAppleDemoModePlaybackLimit);
}

// ---- stream failure recovery

std::optional<platform::Url> VelkPlayerViewModel::refreshStreamURL(const platform::Url& problemURL) const {
    auto source = streamSource(problemURL);
    if (!source)
        return std::nullopt;
    return generatePlayableURL(source->absoluteString());
}

bool VelkPlayerViewModel::didRetryStreamURL(const platform::Url& problemURL) const {
    auto source = streamSource(problemURL);
    if (!source)
        return true;
    const auto text = source->absoluteString();
    return std::find(retriedUnauthorisedStreams_.begin(), retriedUnauthorisedStreams_.end(), text) !=
           retriedUnauthorisedStreams_.end();
}

void VelkPlayerViewModel::updateRetriedUnauthorisedStream(const platform::Url& problemURL) {
    if (auto source = streamSource(problemURL))
        retriedUnauthorisedStreams_.push_back(source->absoluteString());
}

std::optional<platform::Url> VelkPlayerViewModel::nextQualityStreamURL(const platform::Url& problemURL,
                                                                       bool preferrHighQuality) const {
    auto type = playlistItemType(problemURL);
    if (!type)
        return std::nullopt;
    auto item = findPlaylist(*type);
    if (!item)
        return std::nullopt;
    auto source = streamSource(problemURL);
    if (!source)
        return std::nullopt;
    const auto text = source->absoluteString();
    const auto ladder = orderedList(getHlsStream(item->streams));
    auto at = std::find(ladder.begin(), ladder.end(), text);
    if (at == ladder.end())
        return std::nullopt;
    const auto position = static_cast<std::int64_t>(at - ladder.begin());
    const auto candidate = position + (preferrHighQuality ? 1 : -1);
    auto next = safe(ladder, candidate);
    if (!next || *next == text)
        return std::nullopt;
    return generatePlayableURL(*next);
}

} // namespace tovix
