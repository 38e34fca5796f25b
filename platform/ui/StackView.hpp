#pragma once
// A stack of arranged subviews along an axis. The arranged list is its own order (by index);
// every arranged view is also a subview. At layout the visible arranged views share the
// length along the axis by the distribution, with the spacing (or a custom spacing after a
// view) between them; a hidden arranged view collapses: it takes no length and no spacing, and
// sits with zero length where it would start. Natural lengths come from each view's
// systemLayoutSizeFitting (its override, the measurer or its intrinsic size), else its frame.
// Removing an arranged view from its superview also removes it from the arranged list;
// removeArrangedSubview keeps it as a subview.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform::ui {

enum class LayoutAxis { horizontal, vertical };
// equalCentering is laid out as equalSpacing.
enum class StackViewDistribution { fill, fillEqually, fillProportionally, equalSpacing, equalCentering };
// The baselines align as top and bottom.
enum class StackViewAlignment { fill, leading, top, firstBaseline, center, trailing, bottom, lastBaseline };

class StackView : public View {
public:
    static std::shared_ptr<StackView> create(std::vector<std::shared_ptr<View>> arranged = {});
    explicit StackView(Rect frame = {});
    const char* kindName() const override { return "StackView"; }

    const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
    // Appends (an arranged view moves to the end); also adds it as the last subview.
    void addArrangedSubview(const std::shared_ptr<View>& view);
    // An index past the end is a fatal error, as on the platform. An arranged view moves.
    void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
    void removeArrangedSubview(const std::shared_ptr<View>& view);

    LayoutAxis axis() const { return axis_; }
    void setAxis(LayoutAxis axis);
    StackViewDistribution distribution() const { return distribution_; }
    void setDistribution(StackViewDistribution distribution);
    StackViewAlignment alignment() const { return alignment_; }
    void setAlignment(StackViewAlignment alignment);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    // The spacing after one arranged view, in place of spacing.
    void setCustomSpacing(double spacing, const std::shared_ptr<View>& after);
    double customSpacing(const std::shared_ptr<View>& after) const;
    bool isLayoutMarginsRelativeArrangement() const { return marginsRelative_; }
    void setLayoutMarginsRelativeArrangement(bool value);

    void layoutSubviews() override;
    void willRemoveSubview(const std::shared_ptr<View>& subview) override;
    void subviewDidChangeHidden(View& subview) override;

private:
    std::vector<std::shared_ptr<View>> arranged_;
    std::map<const View*, double> customSpacing_;
    LayoutAxis axis_ = LayoutAxis::horizontal;
    StackViewDistribution distribution_ = StackViewDistribution::fill;
    StackViewAlignment alignment_ = StackViewAlignment::fill;
    double spacing_ = 0;
    bool marginsRelative_ = false;
};

} // namespace platform::ui
