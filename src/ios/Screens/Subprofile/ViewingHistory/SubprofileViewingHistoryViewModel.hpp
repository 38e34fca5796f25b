#pragma once
// The loaded history of one sub-profile: its name (for the clear confirmation) and one card
// per entry, in the service's order. A value fixed when made; no input or output. The cards
// show the thumbnail (160 wide), the title and the subtitle in white, each on as many lines
// as it needs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

class SubprofileViewingHistoryViewModelProtocol {
public:
    virtual ~SubprofileViewingHistoryViewModelProtocol() = default;
    virtual std::optional<std::string> displayName() const = 0;
    virtual std::size_t numberOfItems() const = 0;
    virtual bool isEmpty() const = 0;
    // None for an index out of range; a new card description on every call.
    virtual std::shared_ptr<const VelkCardViewDataSource> cardDataSource(std::ptrdiff_t index,
                                                                         bool isVerticalCellLayout) const = 0;
};

class SubprofileViewingHistoryViewModel final : public SubprofileViewingHistoryViewModelProtocol {
public:
    SubprofileViewingHistoryViewModel(std::vector<restkit::MixedItem> models, std::optional<std::string> displayName);

    std::optional<std::string> displayName() const override { return displayName_; }
    std::size_t numberOfItems() const override { return numberOfItems_; }
    bool isEmpty() const override { return isEmpty_; }
    std::shared_ptr<const VelkCardViewDataSource> cardDataSource(std::ptrdiff_t index,
                                                                 bool isVerticalCellLayout) const override;
    const std::vector<restkit::MixedItem>& models() const { return models_; }

private:
    std::optional<std::string> displayName_;
    std::size_t numberOfItems_;
    bool isEmpty_;
    std::vector<restkit::MixedItem> models_;
};

} // namespace tovix
