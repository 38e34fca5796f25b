/*
 * Reads a status tag from a JSON object, title before theme, so a record that lacks both fails on
 * its title.
 */
#include "restkit/src/tovix/Status/Status.hpp"

namespace restkit {

Status Status::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto title = d.required<std::string>("title");
    const auto themeText = d.required<std::string_view>("theme");
    return Status(std::move(title),
                  platform::fromRawValue<StatusTheme>(themeText).value_or(StatusTheme::default_));
}

} // namespace restkit
