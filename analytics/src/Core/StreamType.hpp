#pragma once
// Live or on-demand; travels in media contexts as the value itself.
#include <cstddef>
#include <functional>

namespace analytics {

enum class StreamType { live, vod };

} // namespace analytics
