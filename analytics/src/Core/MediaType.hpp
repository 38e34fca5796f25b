#pragma once
// Kinds of content and of referring modules, as link referrers and render contexts
// name them.
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class MediaType {
    Article,
    Video,
    Audio,
    Game,
    Show,
    VideoEpisode,
    InlineVideo,
    InlineAudio,
    Collection
};

VELK_RAW_VALUES(MediaType, {MediaType::Article, "Article"}, {MediaType::Video, "Video"},
                {MediaType::Audio, "Audio"}, {MediaType::Game, "Game"}, {MediaType::Show, "Show"},
                {MediaType::VideoEpisode, "VideoEpisode"}, {MediaType::InlineVideo, "InlineVideo"},
                {MediaType::InlineAudio, "InlineAudio"}, {MediaType::Collection, "Collection"});

enum class ModuleType { Screen, Button, SearchIndex };

VELK_RAW_VALUES(ModuleType, {ModuleType::Screen, "screen"}, {ModuleType::Button, "button"},
                {ModuleType::SearchIndex, "searchindex"});

} // namespace analytics
