#pragma once
// One table section of the show page. Three cases carry the list they belong to (episodes or
// extras); the others carry nothing. Equal when the case and, where there is one, the list
// are the same.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "src/shared/EnumsOptionsSets/VelkShowSeriesType.hpp"

namespace tovix {

class VelkShowSectionType {
public:
    enum class Case {
        seriesTitle,
        series,
        loadMoreButton,
        productAlert,
        heroImage,
        statusTag,
        summary,
        mainVideo,
        banner,
        featureExtrasTitle,
        featureExtras,
        buyButton,
        moreLikeThis,
        showUnavailable,
    };

    static VelkShowSectionType seriesTitle(VelkShowSeriesType type) { return {Case::seriesTitle, type}; }
    static VelkShowSectionType series(VelkShowSeriesType type) { return {Case::series, type}; }
    static VelkShowSectionType loadMoreButton(VelkShowSeriesType type) {
        return {Case::loadMoreButton, type};
    }
    static VelkShowSectionType productAlert() { return {Case::productAlert, std::nullopt}; }
    static VelkShowSectionType heroImage() { return {Case::heroImage, std::nullopt}; }
    static VelkShowSectionType statusTag() { return {Case::statusTag, std::nullopt}; }
    static VelkShowSectionType summary() { return {Case::summary, std::nullopt}; }
    static VelkShowSectionType mainVideo() { return {Case::mainVideo, std::nullopt}; }
    static VelkShowSectionType banner() { return {Case::banner, std::nullopt}; }
    static VelkShowSectionType featureExtrasTitle() { return {Case::featureExtrasTitle, std::nullopt}; }
    static VelkShowSectionType featureExtras() { return {Case::featureExtras, std::nullopt}; }
    static VelkShowSectionType buyButton() { return {Case::buyButton, std::nullopt}; }
    static VelkShowSectionType moreLikeThis() { return {Case::moreLikeThis, std::nullopt}; }
    static VelkShowSectionType showUnavailable() { return {Case::showUnavailable, std::nullopt}; }

    Case kind() const { return case_; }
    bool is(Case c) const { return case_ == c; }
    // The list of seriesTitle, series and loadMoreButton; none for every other case.
    std::optional<VelkShowSeriesType> seriesType() const { return seriesType_; }
    // The reuse identifier of the cell class that draws the section: its name + "_Id".
    std::string cellId() const;
    // The cell class's name ("VelkShowHeroCell").
    std::string_view cellClassName() const;

    bool operator==(const VelkShowSectionType&) const = default;

private:
    VelkShowSectionType(Case c, std::optional<VelkShowSeriesType> type) : case_(c), seriesType_(type) {}
    Case case_;
    std::optional<VelkShowSeriesType> seriesType_;
};

// "seriesTitle(episodes)", "heroImage".
std::string describe(const VelkShowSectionType& type);
inline std::ostream& operator<<(std::ostream& os, const VelkShowSectionType& type) {
    return os << describe(type);
}
inline void PrintTo(const VelkShowSectionType& type, std::ostream* os) {
    *os << describe(type);
}

} // namespace tovix
