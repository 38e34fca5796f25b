#pragma once
// The colour theme of a category page or a show page. Records read their "theme" text and
// take `default_` for a missing, mistyped or unknown one.
#include <optional>
#include <string_view>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

enum class Theme { default_, light };
VELK_RAW_VALUES(Theme, {Theme::default_, "default"}, {Theme::light, "light"});

// The page theme of a record's "theme" key: never fails, `default_` for anything unusable.
inline Theme pageTheme(const platform::json::Decoder& record) {
    if (auto text = record.lenient<std::string_view>("theme"))
        return platform::fromRawValue<Theme>(*text).value_or(Theme::default_);
    return Theme::default_;
}

} // namespace restkit
