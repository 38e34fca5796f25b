#pragma once
// The dynamic-type size buckets of the style tables, and the viewer's text size mapped onto
// them. Plain values: any thread.
#include <cstdint>

#include "platform/core/RawValue.hpp"
#include "platform/ui/ContentSizeCategory.hpp"

namespace plume {

enum class PlumeContentSize : std::uint8_t {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    AX1,
    AX2,
    AX3,
    AX4,
    AX5
};

VELK_RAW_VALUES(PlumeContentSize, {PlumeContentSize::xSmall, "xSmall"}, {PlumeContentSize::small, "small"},
                {PlumeContentSize::medium, "medium"}, {PlumeContentSize::large, "large"},
                {PlumeContentSize::xLarge, "xLarge"}, {PlumeContentSize::xxLarge, "xxLarge"},
                {PlumeContentSize::xxxLarge, "xxxLarge"}, {PlumeContentSize::AX1, "AX1"},
                {PlumeContentSize::AX2, "AX2"}, {PlumeContentSize::AX3, "AX3"},
                {PlumeContentSize::AX4, "AX4"}, {PlumeContentSize::AX5, "AX5"});

// The bucket of a text size; any size without a bucket (unspecified) reads as large.
PlumeContentSize plumeContentSize(platform::ui::ContentSizeCategory category);

} // namespace plume
