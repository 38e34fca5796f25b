#pragma once
// The card contract: everything a card view, a poster or a view-all card may ask of the item
// it shows. Every member has a default a card model may replace, except theme, which each
// model supplies. Members are read during one configuration only; the views keep nothing.
//
// The trait-collection forms share their names with the plain forms (preferredWidth,
// preferredHeight, imagePath): a model that replaces one form brings the others into scope
// with `using VelkCardViewDataSource::preferredWidth;` (and so on).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Components/CardView/PreviewVideoId.hpp"
#include "src/shared/Components/CardView/VelkRichMediaType.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"

namespace tovix {

// One line of text: text, style and colour, present or absent as a whole.
using TextStyleItem = TovixTextValues;

struct CardClassification {
    std::shared_ptr<platform::ui::Image> classificationImage;
    std::optional<std::string> accessibilityText;
};

struct CardClosedCaption {
    std::string iconName;
    std::optional<std::string> accessibilityText;
};

class VelkCardViewDataSource {
public:
    virtual ~VelkCardViewDataSource() = default;

    virtual VelkBrandTheme theme() const = 0;                                                  // 0
    virtual float preferredWidth() const { return 0; }                                         // 1
    virtual float preferredWidth(const platform::ui::TraitCollection&) const { return 0; }     // 2
    virtual bool isVerticalLayout() const { return false; }                                    // 3
    virtual std::optional<float> preferredHeight() const { return std::nullopt; }              // 4
    virtual std::optional<float> preferredHeight(const platform::ui::TraitCollection&) const { // 5
        return std::nullopt;
    }
    virtual std::optional<TextStyleItem> primaryTextStyleItem() const { return std::nullopt; }   // 6
    virtual std::optional<TextStyleItem> secondaryTextStyleItem() const { return std::nullopt; } // 7
    virtual std::int64_t primaryTextNumberOfLines() const { return 1; }                          // 8
    virtual std::int64_t secondaryTextNumberOfLines() const { return 1; }                        // 9
    virtual std::optional<platform::ui::TextAlignment> primaryTextAlignment() const {            // 10
        return std::nullopt;
    }
    virtual std::optional<platform::ui::TextAlignment> secondaryTextAlignment() const { // 11
        return std::nullopt;
    }
    virtual std::optional<VelkStatusTheme> statusItem() const { return std::nullopt; }               // 12
    virtual VelkRichMediaType richMediaOverlayType() const { return VelkRichMediaType::none(); }     // 13
    virtual std::string kickerTitle() const { return ""; }                                           // 14
    virtual std::optional<TextStyleItem> kickerTextStyleItem() const { return std::nullopt; }        // 15
    virtual std::optional<TextStyleItem> shortSynopsisTextStyleItem() const { return std::nullopt; } // 16
    virtual std::optional<TextStyleItem> descriptionTextStyleItem() const { return std::nullopt; }   // 17
    virtual std::optional<std::string> imagePath() const { return std::nullopt; }                    // 18
    virtual std::optional<std::string> imagePath(const platform::ui::TraitCollection&) const {       // 19
        return std::nullopt;
    }
    virtual std::optional<std::string> squareOneThumbnailImagePath() const { return std::nullopt; }    // 20
    virtual std::optional<std::string> squareTwoThumbnailImagePath() const { return std::nullopt; }    // 21
    virtual std::optional<platform::ui::Color> imageBackgroundColor() const { return std::nullopt; }   // 22
    virtual std::optional<double> imageCornerRadius() const { return std::nullopt; }                   // 23
    virtual std::optional<platform::ui::ContentMode> imageContentMode() const { return std::nullopt; } // 24
    virtual platform::ui::Color backgroundColor() const { return platform::ui::Color::clear(); }       // 25
    virtual float horizontalMargin() const { return 0; }                                               // 26
    virtual float verticalMargin() const { return 0; }                                                 // 27
    virtual std::optional<float> progressPercentage() const { return std::nullopt; }                   // 28
    virtual std::optional<std::uint64_t> progressSeconds() const { return std::nullopt; }              // 29
    virtual std::optional<std::string> preferredAccessibilityText() const { return std::nullopt; }     // 30
    virtual bool ignoreTopReservedPaddingForStatus() const { return false; }                           // 31
    virtual bool hideLabelStackTopSpacer() const { return false; }                                     // 32
    virtual std::optional<std::string> houseNumber() const { return std::nullopt; }                    // 33
    virtual std::optional<std::string> previewImagePath() const { return std::nullopt; }               // 34
    virtual std::optional<PreviewVideoId> previewVideoId() const { return std::nullopt; }              // 35
    virtual std::optional<std::string> titleTreatment() const { return std::nullopt; }                 // 36
    virtual std::optional<std::string> displayDuration() const { return std::nullopt; }                // 37
    virtual std::optional<std::string> displayDurationAccessible() const { return std::nullopt; }      // 38
    virtual std::optional<CardClassification> classification() const { return std::nullopt; }          // 39
    virtual std::optional<CardClosedCaption> closedCaption() const { return std::nullopt; }            // 40
    // The item the card shows as its element key (a video's house number, a programme's slug:
    // src/shared/Core/ElementKeys.hpp); empty: none.
    virtual std::string elementKey() const { return {}; }                                              // 41
};

} // namespace tovix
