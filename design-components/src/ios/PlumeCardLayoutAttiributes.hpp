#pragma once
// The layout attributes of one content card: the platform's attributes plus the card's type,
// every content variant offered for it and the variant the layout chose. Copies made with
// copy() and equality leave the three card fields out, as the platform's do. Main thread only.
#include <optional>
#include <vector>

#include "design-components/src/ios/ContentCard/PlumeContentCardType.hpp"
#include "design-components/src/ios/PlumeReadContent.hpp"
#include "platform/ui/CollectionViewLayout.hpp"

namespace plume {

class PlumeCardLayoutAttiributes : public platform::ui::CollectionViewLayoutAttributes {
public:
    PlumeCardLayoutAttiributes() = default;

    // Cell attributes for the index path with the card fields set; the frame is the caller's.
    static PlumeCardLayoutAttiributes attributes(platform::ui::IndexPath forCellWith,
                                                 std::vector<PlumeReadContent> withContentRule,
                                                 std::optional<PlumeReadContent> chossenContent,
                                                 PlumeContentCardType andCardType);

    const std::optional<PlumeContentCardType>& cardType() const { return cardType_; }
    const std::optional<std::vector<PlumeReadContent>>& cardContents() const { return cardContents_; }
    const std::optional<PlumeReadContent>& chosenContent() const { return chosenContent_; }

    // The tallest variant no taller than the frame (the earliest of equals); else the stored
    // chosen variant, which may be none. Without a variant list, the chosen variant.
    std::optional<PlumeReadContent> bestFittedContentForHeight() const;

    // The platform's copy: the base attributes only.
    PlumeCardLayoutAttiributes copy() const;
    bool operator==(const PlumeCardLayoutAttiributes& other) const {
        return static_cast<const CollectionViewLayoutAttributes&>(*this) ==
               static_cast<const CollectionViewLayoutAttributes&>(other);
    }

private:
    std::optional<PlumeContentCardType> cardType_;
    std::optional<std::vector<PlumeReadContent>> cardContents_;
    std::optional<PlumeReadContent> chosenContent_;
};

} // namespace plume
