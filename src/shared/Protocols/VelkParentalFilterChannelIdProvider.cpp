/*
 * Turns a child sub-profile's list of channel ids into comma-joined text and a filter kind, and
 * parses stored text back into such a list. The first two ask the overridable getters again on
 * each call, so an adopter's change shows at the next read. The parser uses no instance state and
 * checks its pieces against the shared configuration.
 */
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"

#include <algorithm>
#include <string_view>

#include "platform/core/RawValue.hpp"
#include "src/shared/Core/ChannelIDs.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {
namespace {

bool contains(const std::vector<std::string>& ids, ChannelIDs channel) {
    return std::find(ids.begin(), ids.end(), platform::rawValue(channel)) != ids.end();
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<std::string> VelkParentalFilterChannelIdProvider::parentalFilterChannelId() const {
    const auto ids = parentalFilterChannelIds();
    if (!ids)
        return std::nullopt;
    std::string joined;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        // The comma goes before every id but the first. An empty list gives an empty string, not
        // none.
        if (i)
            joined.push_back(',');
        joined.append((*ids)[i]);
    }
    return joined;
}

VelkParentalFilterType VelkParentalFilterChannelIdProvider::parentalFilterType() const {
    const auto ids = parentalFilterChannelIds();
    // Comparing the optional with true sends both none and false to allChannels, even when ids are
    // present.
    if (isActiveSubprofileChild() != true || !ids || ids->empty())
        return VelkParentalFilterType::allChannels;
    const bool tumbo = contains(*ids, ChannelIDs::tumbo);
    const bool zinnet = contains(*ids, ChannelIDs::zinnet);
    if (tumbo && zinnet)
        return VelkParentalFilterType::zinnetAndTumboOnly;
    if (tumbo)
        return VelkParentalFilterType::tumboOnly;
    if (zinnet)
        return VelkParentalFilterType::zinnetOnly;
    return VelkParentalFilterType::tumboOnly;
}

std::optional<std::vector<std::string>>
VelkParentalFilterChannelIdProvider::validatedChanneldIds(const std::optional<std::string>& channelId) {
    if (!channelId)
        return std::nullopt;
    std::vector<std::string> kept;
    std::string_view rest = *channelId;
    while (true) {
        const auto comma = rest.find(',');
        // With no comma left, substr takes the whole remainder. The text " a, ,b" gives the pieces
        // "a", "" and "b", and each is kept only if the configuration lists it.
        const auto piece = std::string(trimSpacesAndTabs(rest.substr(0, comma)));
        const auto allowed = VelkConfig::shared()->childChannelIds();
        if (std::find(allowed.begin(), allowed.end(), piece) != allowed.end())
            kept.push_back(piece);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (kept.empty())
        return std::nullopt;
    return kept;
}

} // namespace tovix
