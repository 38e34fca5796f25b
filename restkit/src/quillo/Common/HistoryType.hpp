#pragma once
// The kind of item in the article-history listing; its raw value is a path segment.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class HistoryType { article, video, audio };
VELK_RAW_VALUES(HistoryType, {HistoryType::article, "article"}, {HistoryType::video, "video"},
                {HistoryType::audio, "audio"});

} // namespace restkit
