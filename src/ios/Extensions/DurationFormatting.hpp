#pragma once
// Durations, numbers and short texts as the screens show and speak them. The words are fixed
// English, never looked up. Pure functions: any thread. toParams and
// formatVideoProgressAccessible are in TextExtensions.hpp.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/IndexPath.hpp"

namespace tovix {

// Clock text: "MM:SS", or "H:MM:SS" when there is a whole hour (hours never capped).
std::string formatVideoTime(std::uint64_t seconds);
// "1 hour 2 minutes 3 seconds": singular for exactly 1, zero parts left out; 0 gives "".
std::string formatVideoTrackPositionAccessible(std::uint64_t seconds);
// "<h> hours, " when there is a whole hour (always plural), then "<m> minutes" (always plural).
std::string formatVideoCurrentTime(std::uint64_t seconds);

// The platform's decimal reading of an unsigned 64-bit number: digits with an optional leading
// "+"; none for an absent or empty text, any other character, a sign "-", or an overflow.
std::optional<std::uint64_t> uint64FromText(const std::optional<std::string>& text);

// Every character a Unicode decimal digit (category Nd); the empty text gives true.
bool isNumeric(std::string_view text);
// Without one leading "/".
std::string dropLeadingSlash(const std::string& text);
// The first length grapheme clusters followed by trailing when the text has more than length;
// else the text unchanged. A negative length counts as 0.
std::string trunc(const std::string& text, std::int64_t length, const std::string& trailing = "...");
// "1" for yes, "0" for no.
std::string asA11YValueString(bool value);
// "<section>_<row>".
std::string toString(const platform::ui::IndexPath& indexPath);

// Localisation keys.
namespace LocalizableKeys {
namespace Player::Recommendation {
inline constexpr std::string_view accept = "player.recommendation.accept";
inline constexpr std::string_view reject = "player.recommendation.reject";
inline constexpr std::string_view topLabel = "player.recommendation.topLabel";
inline constexpr std::string_view episodes = "player.recommendation.episodes";
} // namespace Player::Recommendation
namespace FeaturedCard {
inline constexpr std::string_view playButton = "featuredcard.playButton";
inline constexpr std::string_view playButtonHint = "featuredcard.playButton.hint";
} // namespace FeaturedCard
// English titles that are their own keys.
namespace playlistDetails {
inline constexpr std::string_view morePlaylistsTitle = "More Playlists";
inline constexpr std::string_view episodeSectionTitle = "Episodes In This Playlist";
} // namespace playlistDetails
} // namespace LocalizableKeys

} // namespace tovix
