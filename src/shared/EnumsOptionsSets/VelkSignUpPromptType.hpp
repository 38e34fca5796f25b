#pragma once
// Why the sign-up prompt shows; its screen path is "sign-prompt/" and the path component.
#include <optional>
#include <string_view>

namespace tovix {

enum class VelkSignUpPromptType { onboarding, addToWatchlist };

namespace detail {
struct PathComponent {
    static constexpr std::string_view onboarding = "onboarding";
    static constexpr std::string_view addToWatchlist = "add-to-watchlist";
};
} // namespace detail

constexpr std::string_view pathComponent(VelkSignUpPromptType type) {
    return type == VelkSignUpPromptType::onboarding ? detail::PathComponent::onboarding
                                                    : detail::PathComponent::addToWatchlist;
}
// The kind whose path component equals text exactly.
constexpr std::optional<VelkSignUpPromptType> fromPathComponent(std::string_view text) {
    for (auto type : {VelkSignUpPromptType::onboarding, VelkSignUpPromptType::addToWatchlist})
        if (pathComponent(type) == text)
            return type;
    return std::nullopt;
}

} // namespace tovix
