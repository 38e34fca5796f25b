#pragma once
// A progress bar: a fraction from 0 to 1 (clamped), its tints and style. Records only.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/Image.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

enum class ProgressViewStyle { default_, bar };

class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(ProgressViewStyle style = ProgressViewStyle::default_);
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::default_);
    const char* kindName() const override { return "ProgressView"; }
    std::string describe() const override;

    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    // Whether the last change asked for animation.
    bool lastChangeAnimated() const { return lastAnimated_; }

    VELK_UI_PROPERTY(ProgressViewStyle, progressViewStyle, setProgressViewStyle, ProgressViewStyle::default_)
    VELK_UI_PROPERTY(std::optional<Color>, progressTintColor, setProgressTintColor)
    VELK_UI_PROPERTY(std::optional<Color>, trackTintColor, setTrackTintColor)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, progressImage, setProgressImage)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, trackImage, setTrackImage)

private:
    float progress_ = 0;
    bool lastAnimated_ = false;
};

} // namespace platform::ui
