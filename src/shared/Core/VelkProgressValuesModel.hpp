#pragma once
// The viewer's progress for a set of videos (seconds watched and the done flag, by house
// number as the user-data service stored it) with the catalogue items of those videos.
// An immutable value: built where the facade's answer arrives, read anywhere.
//
// Lookups ignore letter case and walk the keys in their (byte-wise) order: when two keys
// differ only in case, the first of them in that order answers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"

namespace tovix {

struct ProgressValue {
    std::uint64_t progress = 0;
    bool isDone = false;
    bool operator==(const ProgressValue&) const = default;
};

using ProgressValues = std::map<std::string, ProgressValue>;

// Progress lookups by house number; adopted by the model and by the show page's view model.
class ProgressValuesProvider {
public:
    virtual ~ProgressValuesProvider() = default;
    virtual std::optional<std::uint64_t> progressTime(const std::optional<std::string>& houseNumber) const = 0;
    virtual std::optional<bool> progressIsDone(const std::optional<std::string>& houseNumber) const = 0;

    // For a VelkProgressValuesModel: its collection titled "Continue Watching", linking to the
    // continue-watching screen; for any other adopter none.
    std::optional<restkit::MixedCollection> asAggregationModel() const;
};

class VelkProgressValuesModel : public ProgressValuesProvider {
public:
    // None for items means no catalogue lookup was made (an empty history).
    VelkProgressValuesModel(ProgressValues progressValues,
                            std::optional<std::vector<restkit::MixedItem>> aggregationItems)
        : progressValues_(std::move(progressValues)), aggregationItems_(std::move(aggregationItems)) {}

    const ProgressValues& progressValues() const { return progressValues_; }
    const std::optional<std::vector<restkit::MixedItem>>& aggregationItems() const { return aggregationItems_; }

    std::optional<std::uint64_t> progressTime(const std::optional<std::string>& houseNumber) const override;
    std::optional<bool> progressIsDone(const std::optional<std::string>& houseNumber) const override;

    // The items, in order, as a locally built collection; none without items or with none.
    std::optional<restkit::MixedCollection> aggregationModel(const std::string& title,
                                                             const std::optional<std::string>& path) const;
    // The history filled a collection of `size` but the catalogue returned fewer items.
    bool hasExpiredContent(std::int64_t forCollectionTruncationSize) const;

    static constexpr const char* continueWatchingTitle = "Continue Watching";

private:
    const ProgressValue* find(const std::optional<std::string>& houseNumber) const;

    ProgressValues progressValues_;
    std::optional<std::vector<restkit::MixedItem>> aggregationItems_;
};

} // namespace tovix
