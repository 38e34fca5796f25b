/*
 * Carries a card's type and content variants alongside the platform's layout attributes.
 * attributes() fills the card fields and the caller then sets the frame, which has to happen
 * before bestFittedContentForHeight(), since that chooses by the frame's height.
 */
#include "design-components/src/ios/PlumeCardLayoutAttiributes.hpp"

#include <cmath>

namespace plume {

PlumeCardLayoutAttiributes PlumeCardLayoutAttiributes::attributes(
    platform::ui::IndexPath forCellWith, std::vector<PlumeReadContent> withContentRule,
    std::optional<PlumeReadContent> chossenContent, PlumeContentCardType andCardType) {
    PlumeCardLayoutAttiributes a;
    // Assigning through the base reference writes just the platform part; the card fields are set
    // next.
    static_cast<CollectionViewLayoutAttributes&>(a) = CollectionViewLayoutAttributes::forCell(forCellWith);
    a.cardContents_ = std::move(withContentRule);
    a.cardType_ = andCardType;
    a.chosenContent_ = std::move(chossenContent);
    return a;
}

std::optional<PlumeReadContent> PlumeCardLayoutAttiributes::bestFittedContentForHeight() const {
    if (!cardContents_)
        return chosenContent_;
    const double target = frame.size.height;
    const PlumeReadContent* best = nullptr;
    double bestDistance = 0;
    for (const auto& variant : *cardContents_) {
        // For a frame 200 high and variants of 120, 180 and 260, the last is skipped and 180 wins,
        // 20 away.
        if (variant.height() > target)
            continue;
        const double distance = std::fabs(variant.height() - target);
        if (!best || distance < bestDistance) { // strictly nearer: the earliest of equals stays
            best = &variant;
            bestDistance = distance;
        }
    }
    return best ? std::optional<PlumeReadContent>(*best) : chosenContent_;
}

PlumeCardLayoutAttiributes PlumeCardLayoutAttiributes::copy() const {
    // A fresh object, so its card fields stay none.
    PlumeCardLayoutAttiributes a;
    static_cast<CollectionViewLayoutAttributes&>(a) =
        static_cast<const CollectionViewLayoutAttributes&>(*this);
    return a;
}

} // namespace plume
