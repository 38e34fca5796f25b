/*
 * Answers progress questions from a map of house numbers and turns the catalogue items into a
 * collection. Both lookups go through find(), so the time and the done flag for a house number
 * come from the same entry. A missing house number or an unknown one gives none, which differs
 * from a stored progress of 0.
 */
#include "src/shared/Core/VelkProgressValuesModel.hpp"

#include "platform/core/Text.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

std::optional<restkit::MixedCollection> ProgressValuesProvider::asAggregationModel() const {
    // The cast gives null for any other adopter, such as a view model that only forwards lookups.
    auto model = dynamic_cast<const VelkProgressValuesModel*>(this);
    if (!model)
        return std::nullopt;
    return model->aggregationModel(VelkProgressValuesModel::continueWatchingTitle,
                                   VelkScreenType::continueWatching().toLink().path);
}

const ProgressValue* VelkProgressValuesModel::find(const std::optional<std::string>& houseNumber) const {
    // A linear walk, since the map's own find() would respect letter case.
    if (!houseNumber)
        return nullptr;
    // One routine for both lookups: the first key in order that equals ignoring case.
    for (const auto& [key, value] : progressValues_)
        if (platform::caseInsensitiveCompare(key, *houseNumber) == 0)
            return &value;
    return nullptr;
}

std::optional<std::uint64_t>
VelkProgressValuesModel::progressTime(const std::optional<std::string>& houseNumber) const {
    if (auto value = find(houseNumber))
        return value->progress;
    return std::nullopt;
}

std::optional<bool> VelkProgressValuesModel::progressIsDone(const std::optional<std::string>& houseNumber) const {
    if (auto value = find(houseNumber))
        return value->isDone;
    return std::nullopt;
}

std::optional<restkit::MixedCollection>
VelkProgressValuesModel::aggregationModel(const std::string& title, const std::optional<std::string>& path) const {
    if (!aggregationItems_ || aggregationItems_->empty())
        return std::nullopt;
    return restkit::MixedCollection(title, path, *aggregationItems_);
}

bool VelkProgressValuesModel::hasExpiredContent(std::int64_t forCollectionTruncationSize) const {
    if (!aggregationItems_)
        return false;
    const auto size = forCollectionTruncationSize;
    // With size 8, 8 entries and 6 items give true; 8 and 8, or 5 and 4, give false.
    return static_cast<std::int64_t>(progressValues_.size()) >= size &&
           static_cast<std::int64_t>(aggregationItems_->size()) < size;
}

} // namespace tovix
