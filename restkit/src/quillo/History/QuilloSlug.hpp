#pragma once
// The list a history or saved-item call works on; its raw value enters paths and queries.
#include "platform/core/RawValue.hpp"

namespace restkit {

enum class QuilloSlug { watchlist, feed };
VELK_RAW_VALUES(QuilloSlug, {QuilloSlug::watchlist, "watchlist"}, {QuilloSlug::feed, "feed"});

} // namespace restkit
