/*
 * Turns loaded history entries into card descriptions, one index at a time. The constructor takes
 * over the entries and fixes their count and emptiness beside them. A card request first checks
 * the index, then builds a fresh card that copies its texts, key and image path out of the entry.
 * A finished card therefore keeps no reference to the view model or to the entry it came from.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryViewModel.hpp"

#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace {

// One history entry as a card.
class CardViewDataSource final : public VelkCardViewDataSource {
public:
    // A missing title or subtitle becomes an empty string, so both text items exist for any entry.
    // Without a thumbnail, imagePath_ stays empty and the card has no picture.
    CardViewDataSource(const restkit::CollectionItem& model, bool isVerticalLayout)
        : isVerticalLayout_(isVerticalLayout),
          primary_{model.displayTitle().value_or(""), plume::PlumeTextStyleName::bodyBold, platform::ui::Color::white()},
          secondary_{model.displaySubtitle().value_or(""), plume::PlumeTextStyleName::utility,
                     platform::ui::Color::white()},
          key_(keys::ofItem(model)) {
        if (auto thumbnail = model.thumbnail()) {
            imagePath_ = resizedImagePath(*thumbnail, 160);
        }
    }

    using VelkCardViewDataSource::imagePath;
    VelkBrandTheme theme() const override { return VelkBrandTheme::defaultTheme; }
    bool isVerticalLayout() const override { return isVerticalLayout_; }
    bool ignoreTopReservedPaddingForStatus() const override { return true; }
    bool hideLabelStackTopSpacer() const override { return true; }
    std::optional<TextStyleItem> primaryTextStyleItem() const override { return primary_; }
    std::int64_t primaryTextNumberOfLines() const override { return 0; }
    std::optional<TextStyleItem> secondaryTextStyleItem() const override { return secondary_; }
    std::int64_t secondaryTextNumberOfLines() const override { return 0; }
    std::optional<std::string> imagePath() const override { return imagePath_; }
    std::string elementKey() const override { return key_; }

private:
    bool isVerticalLayout_;
    TextStyleItem primary_;
    TextStyleItem secondary_;
    std::optional<std::string> imagePath_;
    std::string key_;
};

} // namespace

// Members are initialised in declaration order, so the count and emptiness are read while models
// is still full. Declaring models_ before them would make them describe a moved-from vector.
SubprofileViewingHistoryViewModel::SubprofileViewingHistoryViewModel(std::vector<restkit::MixedItem> models,
                                                                     std::optional<std::string> displayName)
    : displayName_(std::move(displayName)), numberOfItems_(models.size()), isEmpty_(models.empty()),
      models_(std::move(models)) {}

std::shared_ptr<const VelkCardViewDataSource>
SubprofileViewingHistoryViewModel::cardDataSource(std::ptrdiff_t index, bool isVerticalCellLayout) const {
    // The range tests come before the null test because that one indexes the vector. With two
    // entries, -1 and 2 stop early.
    if (index < 0 || static_cast<std::size_t>(index) >= models_.size() || !models_[index]) {
        return nullptr;
    }
    return std::make_shared<CardViewDataSource>(*models_[index], isVerticalCellLayout);
}

} // namespace tovix
