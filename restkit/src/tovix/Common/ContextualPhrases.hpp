#pragma once
// The short descriptive phrases of a show, grouped by kind. An absent list (missing or
// null) differs from an empty one; the texts keep the order of the JSON array.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct ContextualPhrases {
    using Phrases = std::optional<std::vector<std::string>>;

    Phrases channel;
    Phrases genre;
    Phrases subGenre;
    Phrases theme;
    Phrases mood;
    Phrases audience;
    Phrases need;
    Phrases other;

    ContextualPhrases(Phrases channel, Phrases genre, Phrases subGenre, Phrases theme, Phrases mood,
                      Phrases audience, Phrases need, Phrases other)
        : channel(std::move(channel)), genre(std::move(genre)), subGenre(std::move(subGenre)),
          theme(std::move(theme)), mood(std::move(mood)), audience(std::move(audience)),
          need(std::move(need)), other(std::move(other)) {}

    // Each key: missing or null is absent, an array of strings is the list, anything
    // else (a single string, an array holding a null) fails the whole record.
    static ContextualPhrases decode(const platform::json::Decoder& d);
};

} // namespace restkit
