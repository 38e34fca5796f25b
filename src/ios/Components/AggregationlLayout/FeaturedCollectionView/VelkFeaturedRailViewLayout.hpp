#pragma once
// The carousel's card layout for a width: small on phones and in narrow reduced windows on a
// tablet, medium in wider reduced windows, large when the app fills a tablet's screen; with
// the carousel's height, the image ratio and the image size to request. The orientation is
// read when a value is read. Main thread only.
#include "platform/ui/Geometry.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"

namespace tovix {

class VelkFeaturedRailViewLayout : public VelkDeviceAccessible {
public:
    enum class Kind { small, medium, large };

    static VelkFeaturedRailViewLayout small(double width) { return {Kind::small, width}; }
    static VelkFeaturedRailViewLayout medium(double width) { return {Kind::medium, width}; }
    static VelkFeaturedRailViewLayout large(double width) { return {Kind::large, width}; }
    // Phones (every kind but a tablet) small; a tablet filling the screen large; a reduced
    // window (no window counts as one) small below 507 points and medium from 507.
    static VelkFeaturedRailViewLayout layout(double width);

    VelkFeaturedRailViewLayout(const VelkFeaturedRailViewLayout&) = default;
    VelkFeaturedRailViewLayout& operator=(const VelkFeaturedRailViewLayout&) = default;

    Kind kind() const { return kind_; }
    bool isSmall() const { return kind_ == Kind::small; }
    double width() const { return width_; }
    double viewHeightRatio() const;
    double minimumHeight() const;
    double viewHeight() const;
    // One item-overflow wider than the carousel, at the image ratio.
    platform::ui::Size imageSize() const;

    bool operator==(const VelkFeaturedRailViewLayout& other) const {
        return kind_ == other.kind_ && width_ == other.width_;
    }

private:
    VelkFeaturedRailViewLayout(Kind kind, double width) : kind_(kind), width_(width) {}
    double imageRatio() const { return kind_ == Kind::small ? 1.5 : 0.5625; }

    Kind kind_;
    double width_;
};

void PrintTo(const VelkFeaturedRailViewLayout& layout, std::ostream* os);

} // namespace tovix
