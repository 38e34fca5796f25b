#pragma once
// Layer values as records: nothing is drawn. A view owns one backing layer; further
// layers (gradients, shapes) are sublayers the app adds. Animations added to a layer
// are recorded by key (see Animation.hpp). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/Transform.hpp"

namespace platform::ui {

class View;
class Animation;

// Which corners a corner radius rounds (all by default).
struct CornerMask {
    unsigned bits = 0xF;
    static constexpr unsigned minXMinY = 1, maxXMinY = 2, minXMaxY = 4, maxXMaxY = 8;
    bool operator==(const CornerMask&) const = default;
};

// A path as a record: the rect it was built from and how its corners were rounded.
struct BezierPath {
    enum class Kind { rect, roundedRect, oval, custom };
    Kind kind = Kind::rect;
    Rect rect;
    double cornerRadius = 0;
    CornerMask corners;
    std::string name; // custom paths name what they draw
    bool operator==(const BezierPath&) const = default;
};

class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> create();
    Layer() = default;
    virtual ~Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    virtual const char* kindName() const { return "Layer"; }

    VELK_UI_PROPERTY(std::string, name, setName)
    VELK_UI_PROPERTY(Rect, frame, setFrame)
    VELK_UI_PROPERTY(double, cornerRadius, setCornerRadius, 0)
    VELK_UI_PROPERTY(CornerMask, maskedCorners, setMaskedCorners)
    VELK_UI_PROPERTY(bool, masksToBounds, setMasksToBounds, false)
    VELK_UI_PROPERTY(double, borderWidth, setBorderWidth, 0)
    VELK_UI_PROPERTY(std::optional<Color>, borderColor, setBorderColor, Color::black())
    VELK_UI_PROPERTY(std::optional<Color>, backgroundColor, setBackgroundColor)
    VELK_UI_PROPERTY(std::optional<Color>, shadowColor, setShadowColor, Color::black())
    VELK_UI_PROPERTY(double, shadowOpacity, setShadowOpacity, 0)
    VELK_UI_PROPERTY(Size, shadowOffset, setShadowOffset, Size{0, -3})
    VELK_UI_PROPERTY(double, shadowRadius, setShadowRadius, 3)
    VELK_UI_PROPERTY(std::optional<BezierPath>, shadowPath, setShadowPath)
    VELK_UI_PROPERTY(double, zPosition, setZPosition, 0)
    VELK_UI_PROPERTY(Transform3D, transform, setTransform)
    VELK_UI_PROPERTY(double, opacity, setOpacity, 1)
    VELK_UI_PROPERTY(Point, anchorPoint, setAnchorPoint, Point{0.5, 0.5})
    VELK_UI_PROPERTY(bool, isHidden, setHidden, false)
    VELK_UI_PROPERTY(bool, shouldRasterize, setShouldRasterize, false)

    Rect bounds() const { return {Point{}, frame().size}; }

    // The view this layer backs, if any.
    std::shared_ptr<View> delegateView() const { return view_.lock(); }

    // Sublayers in order, the last on top. Adding a layer that has a superlayer moves it.
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void removeFromSuperlayer();

    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);

    // Recorded animations by key (Animation.hpp); adding under a key replaces the one
    // there, and a replaced or removed animation stops unfinished in a later turn.
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& key);
    std::shared_ptr<Animation> animation(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();

private:
    friend class View;
    friend class Animation;
    // Removes without telling the animation (it ended by itself).
    void dropAnimation(const std::string& key);
    static void stopLater(std::shared_ptr<Animation> animation);
    std::weak_ptr<View> view_;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::shared_ptr<Layer> mask_;
    std::vector<std::pair<std::string, std::shared_ptr<Animation>>> animations_;
};

class GradientLayer : public Layer {
public:
    enum class Type { axial, radial, conic };
    static std::shared_ptr<GradientLayer> create() { return std::make_shared<GradientLayer>(); }
    const char* kindName() const override { return "GradientLayer"; }

    VELK_UI_PROPERTY(std::vector<Color>, colors, setColors)
    VELK_UI_PROPERTY(std::optional<std::vector<double>>, locations, setLocations)
    VELK_UI_PROPERTY(Point, startPoint, setStartPoint, Point{0.5, 0})
    VELK_UI_PROPERTY(Point, endPoint, setEndPoint, Point{0.5, 1})
    VELK_UI_PROPERTY(Type, type, setType, Type::axial)
};

class ShapeLayer : public Layer {
public:
    enum class LineCap { butt, round, square };
    static std::shared_ptr<ShapeLayer> create() { return std::make_shared<ShapeLayer>(); }
    const char* kindName() const override { return "ShapeLayer"; }

    VELK_UI_PROPERTY(std::optional<BezierPath>, path, setPath)
    VELK_UI_PROPERTY(std::optional<Color>, fillColor, setFillColor, Color::black())
    VELK_UI_PROPERTY(std::optional<Color>, strokeColor, setStrokeColor)
    VELK_UI_PROPERTY(double, lineWidth, setLineWidth, 1)
    VELK_UI_PROPERTY(std::vector<double>, lineDashPattern, setLineDashPattern)
    VELK_UI_PROPERTY(LineCap, lineCap, setLineCap, LineCap::butt)
    VELK_UI_PROPERTY(double, strokeStart, setStrokeStart, 0)
    VELK_UI_PROPERTY(double, strokeEnd, setStrokeEnd, 1)
};

} // namespace platform::ui
