#pragma once
// The search screen's models of raw hits: a programme or episode hit as a card (image, one or two
// text lines, a status badge, a duration or episode-count overlay) with what a tap needs (its
// canonical URL, the response's query id, the hit as received); a category or channel hit as a
// title and URL. A hit without a required key, or with a required value of another JSON type,
// gives no model. Built on the main thread: the image width follows the size class of the
// application delegate's window at that moment.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "src/shared/Components/CardView/VelkCardViewDataSource.hpp"

namespace tovix {

struct DisplayDuration {
    std::string shortText;
    std::string spoken;
};
// "1h 1m" / "duration, 1 hour 1 minute"; seconds only below five minutes, never with hours.
DisplayDuration displayDuration(std::int64_t seconds);

class VelkAlgoliaSearchResult : public VelkCardViewDataSource {
public:
    static std::optional<VelkAlgoliaSearchResult> make(const platform::AnyMap& dict,
                                                       std::optional<std::string> queryId);

    VelkBrandTheme theme() const override { return VelkBrandTheme::defaultTheme; }
    bool isVerticalLayout() const override { return true; }
    std::optional<TextStyleItem> primaryTextStyleItem() const override { return primary_; }
    std::optional<TextStyleItem> secondaryTextStyleItem() const override { return secondary_; }
    std::int64_t primaryTextNumberOfLines() const override { return primaryLines_; }
    std::int64_t secondaryTextNumberOfLines() const override { return secondaryLines_; }
    std::optional<VelkStatusTheme> statusItem() const override { return status_; }
    VelkRichMediaType richMediaOverlayType() const override { return overlay_; }
    using VelkCardViewDataSource::imagePath;
    std::optional<std::string> imagePath() const override { return imagePath_; }
    // What the hit stands for: an episode by its house number, a programme by its slug.
    std::string elementKey() const override;

    std::string canonicalURL;
    std::optional<std::string> queryId;
    platform::AnyMap rawDictionary;

private:
    VelkAlgoliaSearchResult() = default;
    std::optional<TextStyleItem> primary_, secondary_;
    std::int64_t primaryLines_ = 1, secondaryLines_ = 1;
    std::optional<VelkStatusTheme> status_;
    VelkRichMediaType overlay_ = VelkRichMediaType::none();
    std::optional<std::string> imagePath_;
};

struct VelkAlgoliaCategorySearchResult {
    static std::optional<VelkAlgoliaCategorySearchResult> make(const platform::AnyMap& dict,
                                                               std::optional<std::string> queryId);
    std::string title;
    std::string canonicalURL;
    std::optional<std::string> queryId;
    platform::AnyMap rawDictionary;
};

} // namespace tovix
