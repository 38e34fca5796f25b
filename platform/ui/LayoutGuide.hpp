#pragma once
// A layout guide: a rectangle of a view that constraints can refer to. The safe-area
// and margins guides follow their view; a custom guide's frame is set by code.
// Main thread only.
#include <memory>
#include <string>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/LayoutAnchor.hpp"

namespace platform::ui {

class LayoutGuide : public std::enable_shared_from_this<LayoutGuide>, public NamedLayoutAnchors<LayoutGuide> {
public:
    enum class Kind { custom, safeArea, layoutMargins };
    static std::shared_ptr<LayoutGuide> create(Kind kind = Kind::custom);
    explicit LayoutGuide(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    std::shared_ptr<View> owningView() const { return owningView_.lock(); }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier);

    // In the owning view's bounds.
    Rect layoutFrame() const;
    void setLayoutFrame(Rect frame);

    LayoutAnchor anchor(LayoutAttribute attribute) { return {LayoutItem(shared_from_this()), attribute}; }

private:
    friend class View;
    Kind kind_;
    std::weak_ptr<View> owningView_;
    std::string identifier_;
    Rect frame_;
};

} // namespace platform::ui
