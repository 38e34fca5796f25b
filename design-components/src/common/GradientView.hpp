#pragma once
// The design library's two gradient views. GradientView's own layer is the gradient: a fixed
// fade from clear to 80 % black, top to bottom (from the top-left corner to the bottom centre)
// or left to right. VerticalGradientView keeps a gradient sublayer whose colours its owner sets
// at any time, spread evenly from top to bottom, and sized to the bounds at every layout pass.
// Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/View.hpp"

namespace plume {

class GradientView : public platform::ui::View {
public:
    enum class GradientDirection { topToBottom, leftToRight };
    using GradientStop = std::pair<platform::ui::Color, double>;

    static std::shared_ptr<GradientView> create(platform::ui::Rect frame = {});
    explicit GradientView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "GradientView"; }

    // Black at alpha 0 at 0.0, black at alpha 0.8 at 0.8.
    const std::vector<GradientStop> gradientInfo;

    // Colours and locations in list order, and the direction's start and end points. Does
    // nothing when the layer is not a gradient layer.
    void setupGradient(const std::vector<GradientStop>& with,
                       GradientDirection andDirection = GradientDirection::topToBottom);

protected:
    std::shared_ptr<platform::ui::Layer> makeLayer() const override;
};

class VerticalGradientView : public platform::ui::View {
public:
    static std::shared_ptr<VerticalGradientView> create(platform::ui::Rect frame = {});
    explicit VerticalGradientView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "VerticalGradientView"; }

    const std::vector<platform::ui::Color>& colours() const { return colours_; }
    // Recolours the gradient at once; an empty list clears it. Locations are never set.
    virtual void setColours(std::vector<platform::ui::Color> colours);

    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::GradientLayer>& gradientLayerForTesting() const {
        return gradientLayer_;
    }

private:
    void setup();
    std::shared_ptr<platform::ui::GradientLayer> gradientLayer_;
    std::vector<platform::ui::Color> colours_;
};

} // namespace plume
