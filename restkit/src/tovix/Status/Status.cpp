#include "restkit/src/tovix/Status/Status.hpp"

#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"

namespace restkit {

Status Status::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    auto title = d.required<std::string>("title");
    const auto themeText = d.required<std::string_view>("theme");
    return Status(std::move(title), platform::fromRawValue<StatusTheme>(themeText).value_or(StatusTheme::default_));
}

// The item face's shared answer needs the complete type, so it lives with it.
std::optional<Status> CollectionItem::status() const {
    return std::nullopt;
}

} // namespace restkit
