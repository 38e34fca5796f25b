/*
 * Pairs an enum of images with a string table and adds a hash, so a case can be a key in unordered
 * containers. The hash goes through the raw value, so the table is the one place where a name is
 * set.
 */
#pragma once
// The names of the images packaged in the app's own asset catalogue. A name is found only
// exactly as written (case included); equality and hashing follow the name.
#include <functional>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace tovix {

enum class VelkImageAsset {
    LogoHeader,
    IconPlay,
    IconClose,
    iconList,
    iconLive,
    classificationG,
    classificationPG,
    classificationM,
    classificationMA,
    classificationMA15,
    classificationR,
    playerPause,
    playerPlay,
    closedCaptions,
    tovixLogo,
    tovixLogoColor,
    brandShapeBottom,
    brandShapeTop,
};

// Names cannot be worked out from the cases: LogoHeader is header_logo, closedCaptions is
// Rating_Closed_Captions, and the brand shapes use hyphens where icon_play uses an underscore.
VELK_RAW_VALUES(VelkImageAsset, {VelkImageAsset::LogoHeader, "header_logo"},
                {VelkImageAsset::IconPlay, "icon_play"}, {VelkImageAsset::IconClose, "icon_close"},
                {VelkImageAsset::iconList, "icon_list"}, {VelkImageAsset::iconLive, "icon_live"},
                {VelkImageAsset::classificationG, "classification_g"},
                {VelkImageAsset::classificationPG, "classification_pg"},
                {VelkImageAsset::classificationM, "classification_m"},
                {VelkImageAsset::classificationMA, "classification_ma"},
                {VelkImageAsset::classificationMA15, "classification_ma15"},
                {VelkImageAsset::classificationR, "classification_r"},
                {VelkImageAsset::playerPause, "player_pause"}, {VelkImageAsset::playerPlay, "player_play"},
                {VelkImageAsset::closedCaptions, "Rating_Closed_Captions"},
                {VelkImageAsset::tovixLogo, "tovixLogo"},
                {VelkImageAsset::tovixLogoColor, "tovix_transparent"},
                {VelkImageAsset::brandShapeBottom, "brand-shape-bottom"},
                {VelkImageAsset::brandShapeTop, "brand-shape-top"});

} // namespace tovix

// Stands outside namespace tovix, because a specialisation of a std template has to be declared in
// a namespace that encloses it.
template <> struct std::hash<tovix::VelkImageAsset> {
    std::size_t operator()(tovix::VelkImageAsset asset) const noexcept {
        // Hashes the characters of the name, not the enum's number, so reordering the cases leaves
        // the hash input unchanged.
        return std::hash<std::string_view>{}(platform::rawValue(asset));
    }
};
