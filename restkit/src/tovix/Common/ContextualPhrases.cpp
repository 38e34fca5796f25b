#include "restkit/src/tovix/Common/ContextualPhrases.hpp"

namespace restkit {

ContextualPhrases ContextualPhrases::decode(const platform::json::Decoder& d) {
    auto read = [&](std::string_view key) { return d.optional<std::vector<std::string>>(key); };
    // One statement per key keeps the reading order (and so the reported key) fixed.
    Phrases channel = read("channel");
    Phrases genre = read("genre");
    Phrases subGenre = read("subGenre");
    Phrases theme = read("theme");
    Phrases mood = read("mood");
    Phrases audience = read("audience");
    Phrases need = read("need");
    Phrases other = read("other");
    return ContextualPhrases(std::move(channel), std::move(genre), std::move(subGenre), std::move(theme),
                             std::move(mood), std::move(audience), std::move(need), std::move(other));
}

} // namespace restkit
