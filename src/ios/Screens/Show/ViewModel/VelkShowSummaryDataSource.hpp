#pragma once
// What the show page's summary cell reads of the summary view model: the table width it was
// made for and its display values, each computed when read. VelkShowSummaryViewModel is the
// real one; the cell depends on this face only (its suite feeds fixed values through it).
#include <optional>
#include <string>

#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/ViewModels/VelkShowVideoItemViewModel.hpp"

namespace tovix {

// The director line.
struct VelkShowSummaryDirectorItem {
    std::string title;
    std::string name;
    std::optional<std::string> accessibilityText;
    bool operator==(const VelkShowSummaryDirectorItem&) const = default;
};

// The cast line.
struct VelkShowSummaryCastsItem {
    std::string title;
    std::string names;
    std::optional<std::string> accessibilityText;
    bool operator==(const VelkShowSummaryCastsItem&) const = default;
};

// The show more / show less control.
struct VelkShowMoreLessItem {
    std::string title;
    std::string iconName;
    std::string accessibilityText;
    bool operator==(const VelkShowMoreLessItem&) const = default;
};

class VelkShowSummaryDataSource {
public:
    virtual ~VelkShowSummaryDataSource() = default;

    virtual double tableViewFrameWidth() const = 0;
    // The show's title, read from the show page's view model.
    virtual std::optional<std::string> summaryShowTitle() const = 0;
    virtual std::optional<std::string> summaryShowAccessibilityTitle() const = 0;
    virtual std::string summaryContextualPhrases() const = 0;
    virtual std::optional<std::string> summaryContextualPhrasesAccessibilityText() const = 0;
    virtual std::optional<std::string> summaryDescriptionText() const = 0;
    virtual std::optional<VelkLink> summaryWatchlistLink() const = 0;
    virtual std::optional<VelkLink> summaryShareLink() const = 0;
    virtual bool isWatchlistButtonHidden() const = 0;
    virtual std::optional<ClassificationDescription> summaryClassification() const = 0;
    virtual std::optional<std::string> movieClassificationAdvice() const = 0;
    virtual std::optional<BadgeDescription> summaryClosedCaption() const = 0;
    virtual std::optional<BadgeDescription> summaryAudioDescription() const = 0;
    virtual std::optional<std::string> summaryAudioDescriptionInfo() const = 0;
    virtual std::optional<std::string> summaryAvailableText() const = 0;
    virtual std::optional<VelkShowSummaryDirectorItem> summaryDirector() const = 0;
    virtual std::optional<VelkShowSummaryCastsItem> summaryCasts() const = 0;
    virtual std::optional<VelkShowLinksItem> summaryRelated() const = 0;
    virtual std::optional<VelkShowLinksItem> summaryFindUs() const = 0;
    virtual std::optional<VelkShowMoreLessItem> summaryShowMoreLessButton() const = 0;
    virtual bool isSummaryDarkenBackgroundVisible() const = 0;
    virtual std::optional<std::string> availableInfoAccessibilityText() const = 0;
};

} // namespace tovix
