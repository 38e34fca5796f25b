#pragma once
// The broadcast rating of a programme, shown as a badge: its text as the catalogue sends it
// (matched exactly, case included), what a screen reader says for it and its badge image.
#include <string_view>

#include "platform/core/RawValue.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"

namespace tovix {

enum class VelkClassificationType { G, PG, M, MA, MA15, R };

VELK_RAW_VALUES(VelkClassificationType, {VelkClassificationType::G, "G"}, {VelkClassificationType::PG, "PG"},
                {VelkClassificationType::M, "M"}, {VelkClassificationType::MA, "MA"},
                {VelkClassificationType::MA15, "MA15"}, {VelkClassificationType::R, "R"});

// The spoken text; "MA" and "MA15" say the same, and the general rating ends with a blank.
constexpr std::string_view accessibilityText(VelkClassificationType type) {
    switch (type) {
    case VelkClassificationType::G:
        return "g for general ";
    case VelkClassificationType::PG:
        return "p g for Parental Guidance for people aged under 15 years";
    case VelkClassificationType::M:
        return "m recommended for people aged 15 years and older";
    case VelkClassificationType::MA:
    case VelkClassificationType::MA15:
        return "m a 15 plus, not suitable for people aged under 15 years";
    case VelkClassificationType::R:
        break;
    }
    return "r for Restricted to 18 years and older";
}

constexpr VelkImageAsset iconImageAsset(VelkClassificationType type) {
    switch (type) {
    case VelkClassificationType::G:
        return VelkImageAsset::classificationG;
    case VelkClassificationType::PG:
        return VelkImageAsset::classificationPG;
    case VelkClassificationType::M:
        return VelkImageAsset::classificationM;
    case VelkClassificationType::MA:
        return VelkImageAsset::classificationMA;
    case VelkClassificationType::MA15:
        return VelkImageAsset::classificationMA15;
    case VelkClassificationType::R:
        break;
    }
    return VelkImageAsset::classificationR;
}

} // namespace tovix
