#pragma once
// The social networks a show links to, and the catalogue icon of each ("facebook/24").
// Raw values match exactly, case included. Plain values: any thread.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace tovix {

enum class VelkSocialMediaCase { facebook, twitter, youtube, instagram };
VELK_RAW_VALUES(VelkSocialMediaCase, {VelkSocialMediaCase::facebook, "facebook"},
                {VelkSocialMediaCase::twitter, "twitter"}, {VelkSocialMediaCase::youtube, "youtube"},
                {VelkSocialMediaCase::instagram, "instagram"});

class VelkSocialMediaType {
public:
    using enum VelkSocialMediaCase;
    // The icon variants of the catalogue.
    enum class iconSize { ic16, ic24, ic32 };

    constexpr VelkSocialMediaType(VelkSocialMediaCase value) : value_(value) {}
    static std::optional<VelkSocialMediaType> fromRawValue(std::string_view raw);
    static constexpr std::array<VelkSocialMediaCase, 4> allCases{facebook, twitter, youtube, instagram};

    VelkSocialMediaCase value() const { return value_; }
    std::string_view rawValue() const { return platform::rawValue(value_); }
    // The raw value, "/", the size's raw value.
    std::string iconName(iconSize size = iconSize::ic24) const;

    bool operator==(const VelkSocialMediaType&) const = default;

private:
    VelkSocialMediaCase value_;
};

VELK_RAW_VALUES(VelkSocialMediaType::iconSize, {VelkSocialMediaType::iconSize::ic16, "16"},
                {VelkSocialMediaType::iconSize::ic24, "24"}, {VelkSocialMediaType::iconSize::ic32, "32"});

inline std::ostream& operator<<(std::ostream& os, const VelkSocialMediaType& t) {
    return os << t.rawValue();
}

} // namespace tovix

template <> struct std::hash<tovix::VelkSocialMediaType> {
    std::size_t operator()(const tovix::VelkSocialMediaType& t) const noexcept {
        return std::hash<int>()(static_cast<int>(t.value()));
    }
};
