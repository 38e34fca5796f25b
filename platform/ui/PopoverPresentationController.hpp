#pragma once
// The presentation controller of a popover: where it points (a source view and a rect in
// it, or a bar button item) and which ways its arrow may point. Records only.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/PresentationController.hpp"

namespace platform::ui {

class View;

struct PopoverArrowDirection {
    unsigned bits = 0;
    static constexpr unsigned upBit = 1, downBit = 2, leftBit = 4, rightBit = 8;
    static PopoverArrowDirection up() { return {upBit}; }
    static PopoverArrowDirection down() { return {downBit}; }
    static PopoverArrowDirection left() { return {leftBit}; }
    static PopoverArrowDirection right() { return {rightBit}; }
    static PopoverArrowDirection any() { return {upBit | downBit | leftBit | rightBit}; }
    bool operator==(const PopoverArrowDirection&) const = default;
};

class PopoverPresentationControllerDelegate : public AdaptivePresentationControllerDelegate {
public:
    // The style the popover takes in the given traits; absent keeps the platform's choice.
    virtual std::optional<ModalPresentationStyle> adaptivePresentationStyle(PresentationController&,
                                                                            const TraitCollection&) {
        return std::nullopt;
    }
};

class PopoverPresentationController : public PresentationController {
public:
    using PresentationController::PresentationController;

    // Held weakly, as on the platform.
    std::shared_ptr<View> sourceView() const { return sourceView_.lock(); }
    void setSourceView(const std::shared_ptr<View>& view) { sourceView_ = view; }
    Rect sourceRect{};
    std::shared_ptr<BarButtonItem> barButtonItem;
    PopoverArrowDirection permittedArrowDirections = PopoverArrowDirection::any();
    std::optional<Color> backgroundColor;
    bool canOverlapSourceViewRect = false;

    // A source view or a bar button item is set.
    bool isAnchored() const { return sourceView() != nullptr || barButtonItem != nullptr; }

    void setPopoverDelegate(const std::weak_ptr<PopoverPresentationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

private:
    std::weak_ptr<View> sourceView_;
};

} // namespace platform::ui
