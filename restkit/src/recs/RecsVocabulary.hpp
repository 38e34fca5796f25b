#pragma once
// Where a piece of recommended content comes from, and what kind it is. They appear
// only inside rids and context texts, never as JSON values of their own.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class RecsContentSource { tovix, coremedia };
VELK_RAW_VALUES(RecsContentSource, {RecsContentSource::tovix, "tovix"},
                {RecsContentSource::coremedia, "coremedia"});

enum class RecsContentType {
    audio,
    audioepisode,
    audiosegment,
    program,
    recipe,
    video,
    videoepisode,
    videosegment,
    article,
    channel,
    show,
    category,
};
VELK_RAW_VALUES(RecsContentType, {RecsContentType::audio, "audio"},
                {RecsContentType::audioepisode, "audioepisode"},
                {RecsContentType::audiosegment, "audiosegment"}, {RecsContentType::program, "program"},
                {RecsContentType::recipe, "recipe"}, {RecsContentType::video, "video"},
                {RecsContentType::videoepisode, "videoepisode"},
                {RecsContentType::videosegment, "videosegment"}, {RecsContentType::article, "article"},
                {RecsContentType::channel, "channel"}, {RecsContentType::show, "show"},
                {RecsContentType::category, "category"});

} // namespace restkit
