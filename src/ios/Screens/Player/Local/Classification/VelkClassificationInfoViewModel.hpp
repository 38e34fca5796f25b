#pragma once
// The classification of the playing video: its code ("G", "PG", "M", "MA", "MA15", "R"; any other
// text shows no badge) and its consumer advice, when it has one. A plain, immutable value.
#include <optional>
#include <string>

namespace tovix {

struct VelkClassificationInfoViewModel {
    std::string classification;
    std::optional<std::string> classificationAdvice;

    bool operator==(const VelkClassificationInfoViewModel&) const = default;
};

} // namespace tovix
