/*
 * Reads a style table key back into a name; plain and tumbo keys do not overlap, so lookup order
 * cannot matter.
 */
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"

namespace plume {

std::optional<PlumeTextStyleName> PlumeTextStyleName::style(std::string_view text) {
    if (auto plain = platform::fromRawValue<Plain>(text))
        return PlumeTextStyleName(*plain);
    if (auto children = platform::fromRawValue<TUMBO>(text))
        return tumbo(*children);
    return std::nullopt;
}

} // namespace plume
