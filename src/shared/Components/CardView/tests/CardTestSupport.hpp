/*
 * Feeds cards with models under full control of a test and lets the test decide when each picture
 * arrives. A test fills a CardModel, hands it to a card or to a Rail, then completes the recorded
 * image requests by index, counted from 0 in the order they were made. The model's overrides
 * return its fields as they are at the time of the call, so after changing a field a test
 * configures the card again.
 */
#pragma once
// What the card suites share: the toolkit fixture with the card's layout file registered and
// the recording image library installed, card models built from a table of fields, and a
// rail (a horizontal collection view with real reuse) that configures its cells from models.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"

namespace tovix::tests {

// A card model of plain fields; theme alone is what a bare model supplies.
struct CardModel : VelkCardViewDataSource {
    using VelkCardViewDataSource::imagePath;
    using VelkCardViewDataSource::preferredHeight;
    using VelkCardViewDataSource::preferredWidth;

    VelkBrandTheme themeValue = VelkBrandTheme::defaultTheme;
    float width = 0;
    // Absent leaves the card's height constraint inactive; a value activates it.
    std::optional<float> height;
    bool vertical = false;
    std::optional<TextStyleItem> primary, secondary;
    std::int64_t primaryLines = 1, secondaryLines = 1;
    VelkRichMediaType badge = VelkRichMediaType::none();
    // Two fields for the two imagePath overloads, so that a test can tell which one the card
    // reads.
    std::optional<std::string> path;
    std::optional<std::string> traitPath;
    // The bar is shown only when this is set. The seconds feed just its spoken label, so seconds
    // without progress are not spoken.
    std::optional<float> progress;
    std::optional<std::uint64_t> seconds;
    bool hideSpacer = false;
    bool ignoreStatusPadding = false;
    std::string key;

    VelkBrandTheme theme() const override { return themeValue; }
    // In C++ an override hides any other base overloads of the same name, so the using
    // declarations above keep those reachable on a CardModel.
    float preferredWidth(const platform::ui::TraitCollection&) const override { return width; }
    std::optional<float> preferredHeight(const platform::ui::TraitCollection&) const override {
        return height;
    }
    bool isVerticalLayout() const override { return vertical; }
    std::optional<TextStyleItem> primaryTextStyleItem() const override { return primary; }
    std::optional<TextStyleItem> secondaryTextStyleItem() const override { return secondary; }
    std::int64_t primaryTextNumberOfLines() const override { return primaryLines; }
    std::int64_t secondaryTextNumberOfLines() const override { return secondaryLines; }
    VelkRichMediaType richMediaOverlayType() const override { return badge; }
    std::optional<std::string> imagePath() const override { return path; }
    std::optional<std::string> imagePath(const platform::ui::TraitCollection&) const override {
        return traitPath;
    }
    std::optional<float> progressPercentage() const override { return progress; }
    std::optional<std::uint64_t> progressSeconds() const override { return seconds; }
    bool hideLabelStackTopSpacer() const override { return hideSpacer; }
    bool ignoreTopReservedPaddingForStatus() const override { return ignoreStatusPadding; }
    std::string elementKey() const override { return key; }
};

// Only the required member.
struct ThemeOnlyModel : VelkCardViewDataSource {
    // Nothing else is overridden, so a card configured with this shows the interface's own
    // defaults rather than those of CardModel's fields.
    VelkBrandTheme theme() const override { return VelkBrandTheme::light; }
};

inline TextStyleItem text(std::string value) {
    return {std::move(value), plume::PlumeTextStyleName::bodySmall, platform::ui::Color::white()};
}

// Tests compare the returned pointer to see which picture landed; another side gives a picture of
// another size.
inline std::shared_ptr<platform::ui::Image> picture(double side = 4) {
    return platform::ui::Image::solid(platform::ui::Color::rgb(1, 0, 0), {side, side});
}

// The layout has to be registered before a card or cell is created, so a derived SetUp must call
// this one first.
class CardFixture : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerVelkCardViewLayout();
        // Kept in an optional so that TearDown can end the installation at a chosen moment, not
        // whenever the fixture is destroyed.
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(images));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the downloader goes while the toolkit is still up.
        imagesScope_.reset();
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    // Created with the fixture, so it already exists when SetUp installs it.
    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
};

// A rail of card cells: 150 wide cards, two on screen; each shown item is configured from
// its model, as the rails screen does.
class Rail : public platform::ui::CollectionViewDataSource {
public:
    std::vector<std::shared_ptr<CardModel>> models;

    static std::shared_ptr<Rail> make(std::vector<std::shared_ptr<CardModel>> models) {
        auto rail = std::make_shared<Rail>();
        rail->models = std::move(models);
        auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
        layout->scrollDirection = platform::ui::ScrollDirection::horizontal;
        layout->itemSize = {150, 200};
        layout->minimumLineSpacing = 10;
        // With 150 wide items and gaps of 10, item 0 covers 0 to 150, item 1 covers 160 to 310,
        // and item 2 starts at 320, just outside the view. Tests that count the first requests
        // rely on this.
        rail->view = platform::ui::CollectionView::create({0, 0, 320, 200}, layout);
        // Registered before the data source is set, so that the first dequeue finds the class.
        rail->view->registerClass<VelkCardCollectionCell>(VelkCardCollectionCell::reuseIdentifier());
        rail->view->setDataSource(rail);
        return rail;
    }
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t) override { return models.size(); }
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItem(platform::ui::CollectionView& collection, const platform::ui::IndexPath& path) override {
        auto cell = collection.dequeueReusableCell<VelkCardCollectionCell>(
            VelkCardCollectionCell::reuseIdentifier(), path);
        // Every dequeued cell is configured, so a recycled one takes on its new item's model even
        // if that has no picture. The section is ignored: the item number indexes models directly.
        cell->card()->configureCard(*models[path.item], *cell);
        return cell;
    }
    // Null when the view gives no cell for the item, or one of another class, so check the result
    // before using it.
    std::shared_ptr<VelkCardCollectionCell> cell(std::size_t item) const {
        return std::dynamic_pointer_cast<VelkCardCollectionCell>(view->cellForItem({0, item}));
    }
    std::shared_ptr<platform::ui::CollectionView> view;
};

} // namespace tovix::tests
