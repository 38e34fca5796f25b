#pragma once
// The view of the small-breakpoint medium card, loaded from its nib: image with the media
// indicator in its corner, topic tag, heading and time stamp, with the constraints that close
// the space of a hidden part. Its outlets are connected by the nib; an operation that reaches a
// missing one stops the program. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"

namespace plume {

class MediumSmallAppliedCardView : public platform::ui::View {
public:
    explicit MediumSmallAppliedCardView(platform::ui::Rect frame = {}) : View(frame) {}
    const char* kindName() const override { return "MediumSmallAppliedCardView"; }

    // Outlets.
    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<platform::ui::LayoutConstraint> imageWideRatioConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> imageSquareRatioConstraint;
    std::shared_ptr<PlumeTextStyledLabel> headingLabel;
    std::shared_ptr<PlumeTextStyledLabel> timestampLabel;
    std::shared_ptr<platform::ui::ImageView> mediaIndicatorImageView;
    std::shared_ptr<platform::ui::Button> topicTagButton;
    std::shared_ptr<platform::ui::LayoutConstraint> topicTagHeightConstraint;
    std::shared_ptr<platform::ui::LayoutConstraint> headingPintToSuperView;
    std::shared_ptr<platform::ui::LayoutConstraint> imageViewHeight;
    std::shared_ptr<platform::ui::LayoutConstraint> timestampLabelHeight;
    std::shared_ptr<platform::ui::LayoutConstraint> timestampPintToHeading;

    void awakeFromNib() override;
    void setImageView(bool hidden);
    void setTopicTag(bool hidden);
    void setTimestampLabel(bool hidden);
    void setMediaIndicatorImage(std::shared_ptr<platform::ui::Image> image, std::optional<std::string> accessibilityHint);

    bool isAccessibilityElement() const override { return true; }
    std::optional<std::string> accessibilityHint() const override { return "Double tap to read"; }
    std::optional<std::string> accessibilityLabel() const override;

private:
    std::optional<std::string> mediaIndicatorAccessibilityHint_;
};

// A missing outlet of a card view's nib: the library's own fault.
template <typename T> T& outlet(const std::shared_ptr<T>& value, const char* source) {
    if (!value)
        platform::fatal(std::string("Unexpectedly found nil while implicitly unwrapping an Optional value: file ") + source);
    return *value;
}

} // namespace plume
