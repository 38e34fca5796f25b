/*
 * Turns a section value of the show page into text: the name of the cell class that draws it, the
 * reuse identifier built from that name, and a readable description. Two pairs of cases share a
 * cell class, so the mapping runs one way and a class name doesn't identify its section. The
 * switches list the cases without a default, and a value outside them ends in an empty result.
 */
#include "src/ios/Screens/Show/VelkShowSectionType.hpp"

namespace tovix {

std::string_view VelkShowSectionType::cellClassName() const {
    switch (case_) {
    case Case::seriesTitle:
    case Case::featureExtrasTitle:
        return "VelkShowSeriesTitleCell";
    case Case::series:
    case Case::featureExtras:
        return "VelkShowSeriesCell";
    case Case::loadMoreButton:
        return "VelkShowLoadMoreButtonCell";
    case Case::productAlert:
        return "VelkProductAlertTableCell";
    case Case::heroImage:
        return "VelkShowHeroCell";
    case Case::statusTag:
        return "VelkShowStatusTagCell";
    case Case::summary:
        return "VelkShowSummaryCell";
    case Case::mainVideo:
        return "VelkShowMainVideoCell";
    case Case::banner:
        return "VelkBannerTableCell";
    case Case::buyButton:
        return "VelkShowBuyButtonCell";
    case Case::moreLikeThis:
        return "VelkShowMoreContainerCell";
    case Case::showUnavailable:
        return "VelkShowUnavailableCell";
    }
    return {};
}

std::string VelkShowSectionType::cellId() const {
    // The view is copied into a string first because + doesn't join a string_view to a literal;
    // heroImage gives "VelkShowHeroCell_Id".
    return std::string(cellClassName()) + "_Id";
}

std::string describe(const VelkShowSectionType& type) {
    using Case = VelkShowSectionType::Case;
    std::string name;
    switch (type.kind()) {
    case Case::seriesTitle:
        name = "seriesTitle";
        break;
    case Case::series:
        name = "series";
        break;
    case Case::loadMoreButton:
        name = "loadMoreButton";
        break;
    case Case::productAlert:
        name = "productAlert";
        break;
    case Case::heroImage:
        name = "heroImage";
        break;
    case Case::statusTag:
        name = "statusTag";
        break;
    case Case::summary:
        name = "summary";
        break;
    case Case::mainVideo:
        name = "mainVideo";
        break;
    case Case::banner:
        name = "banner";
        break;
    case Case::featureExtrasTitle:
        name = "featureExtrasTitle";
        break;
    case Case::featureExtras:
        name = "featureExtras";
        break;
    case Case::buyButton:
        name = "buyButton";
        break;
    case Case::moreLikeThis:
        name = "moreLikeThis";
        break;
    case Case::showUnavailable:
        name = "showUnavailable";
        break;
    }
    // Only a section that carries a list gets the suffix, as in "series(episodes)". The call is
    // qualified because the local string hides the function called name.
    if (auto list = type.seriesType())
        name += "(" + std::string(tovix::name(*list)) + ")";
    return name;
}

} // namespace tovix
