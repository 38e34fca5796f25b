#pragma once
// The featured carousel as one adjustable VoiceOver element: "Featured", the reading of the
// card shown, and increment / decrement to page forwards and backwards (no wrap-around). It
// reads everything from its container, the carousel, when asked. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/IndexPath.hpp"

namespace tovix {

class VelkFeaturedRailView;
class VelkFeaturedRailViewCell;

class VelkFeaturedRailAccessibilityElement : public platform::ui::AccessibilityElement {
public:
    static constexpr const char* label = "Featured";

    static std::shared_ptr<VelkFeaturedRailAccessibilityElement>
    create(const std::shared_ptr<platform::ui::AccessibilityElement>& accessibilityContainer);
    explicit VelkFeaturedRailAccessibilityElement(const std::shared_ptr<platform::ui::AccessibilityElement>& container)
        : AccessibilityElement(container) {}
    const char* kindName() const override { return "VelkFeaturedRailAccessibilityElement"; }

    std::optional<std::string> accessibilityLabel() const override { return std::string(label); }
    // The current card's reading; the stored value without a current card on screen.
    std::optional<std::string> accessibilityValue() const override;
    platform::ui::AccessibilityTraits accessibilityTraits() const override {
        return platform::ui::AccessibilityTraits::adjustable();
    }
    void accessibilityIncrement() override { accessibilityScrollCollectionView(true); }
    void accessibilityDecrement() override { accessibilityScrollCollectionView(false); }

    // Whether the carousel moved.
    bool accessibilityScrollCollectionView(bool forwards);

private:
    std::shared_ptr<VelkFeaturedRailView> containerView() const;
    std::optional<platform::ui::IndexPath> currentIndexPath() const;
    std::shared_ptr<VelkFeaturedRailViewCell> currentCell() const;
};

} // namespace tovix
