#pragma once
// The video a card previews: a trailer or a programme by its house number. No equality.
#include <string>
#include <utility>

namespace tovix {

class PreviewVideoId {
public:
    enum class Case { trailerId, houseNumber };

    static PreviewVideoId trailerId(std::string id) { return {Case::trailerId, std::move(id)}; }
    static PreviewVideoId houseNumber(std::string number) { return {Case::houseNumber, std::move(number)}; }

    Case kind() const { return case_; }
    bool isTrailerId() const { return case_ == Case::trailerId; }
    bool isHouseNumber() const { return case_ == Case::houseNumber; }
    // The payload of whichever case it holds.
    const std::string& raw() const { return raw_; }

private:
    PreviewVideoId(Case c, std::string raw) : case_(c), raw_(std::move(raw)) {}
    Case case_;
    std::string raw_;
};

} // namespace tovix
