#pragma once
// A spinner. While hidesWhenStopped (the default), stopping hides it and starting shows it;
// a new spinner is stopped, and so hidden. Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

enum class ActivityIndicatorStyle { medium, large };

class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView>
    create(ActivityIndicatorStyle style = ActivityIndicatorStyle::medium);
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::medium);
    const char* kindName() const override { return "ActivityIndicatorView"; }
    std::string describe() const override;

    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool value);

    VELK_UI_PROPERTY(ActivityIndicatorStyle, style, setStyle, ActivityIndicatorStyle::medium)
    VELK_UI_PROPERTY(std::optional<Color>, color, setColor)

private:
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

} // namespace platform::ui
