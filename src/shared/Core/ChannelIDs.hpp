/*
 * Maps each channel to its catalogue text, its display name and its recommendation module id. The
 * table covers the text, and two constexpr switches cover the others, both answering with views of
 * string literals. The module function overloads the one for categories, so the argument's enum
 * type picks between them.
 */
#pragma once
// The broadcaster's channels, by the text ids the catalogue and recommendations services use.
#include <optional>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace tovix {

// The catalogue texts do not follow these names: zinnet is "velk3" and kestra is "news", which is
// also the slug of a category.
enum class ChannelIDs { orrin, maleo, kestra, zinnet, tumbo, pellan, unknown };
VELK_RAW_VALUES(ChannelIDs, {ChannelIDs::orrin, "velk1"}, {ChannelIDs::maleo, "velk2"},
                {ChannelIDs::kestra, "news"}, {ChannelIDs::zinnet, "velk3"}, {ChannelIDs::tumbo, "velk4kids"},
                {ChannelIDs::pellan, "velkarts"}, {ChannelIDs::unknown, "unknown"});

// The channel's display name; none for unknown.
constexpr std::optional<std::string_view> channelName(ChannelIDs channel) {
    switch (channel) {
    case ChannelIDs::orrin:
        return "Orrin";
    case ChannelIDs::maleo:
        return "Maleo";
    case ChannelIDs::kestra:
        return "Kestra";
    case ChannelIDs::zinnet:
        return "Zinnet";
    case ChannelIDs::tumbo:
        return "Tumbo";
    case ChannelIDs::pellan:
        return "Pellan";
    case ChannelIDs::unknown:
        break;
    }
    return std::nullopt;
}

// The channel's recommendation module; none for unknown.
constexpr std::optional<std::string_view> recommendationsModuleId(ChannelIDs channel) {
    switch (channel) {
    case ChannelIDs::orrin:
        return "AzYsKIEBERi3YwAIAy9B";
    case ChannelIDs::maleo:
        return "brguKIEBti7lYNaE1yVj";
    case ChannelIDs::kestra:
        // The same module id as the news category, so changing one leaves the two out of step.
        return "SDozKIEBLZPy1gf2Lt4A";
    case ChannelIDs::zinnet:
        return "dpOU8X8BXebPDaYFF9fU";
    case ChannelIDs::tumbo:
        return "cmWR8X8BVrmWvJyx2xJF";
    case ChannelIDs::pellan:
        // Shared with the arts category in the same way.
        return "YsoxKIEBAB7ILFkxSQ_B";
    case ChannelIDs::unknown:
        break;
    }
    return std::nullopt;
}

} // namespace tovix
