#pragma once
// A scroll view: content offset (its bounds origin), content size, insets, flags and a delegate
// held weakly. Every change of the offset tells the delegate (did scroll) when the offset
// really changed, and every offset observer on each set (observers get no initial value).
// The viewer's drag (drag()) runs the platform's callback order synchronously: will begin
// dragging, did scroll per move, will end dragging (the delegate may change the target),
// did end dragging (will decelerate when the target differs), then will begin decelerating,
// did scroll and did end decelerating. An animated offset change applies at once and tells
// did end scrolling animation 0.3 s later on the main queue (clock time).
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // targetContentOffset may be changed to where the content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

enum class ContentInsetAdjustmentBehavior { automatic, scrollableAxes, never, always };
enum class KeyboardDismissMode { none, onDrag, interactive };

// Ends its observation when destroyed or cancelled.
class [[nodiscard]] ContentOffsetObservation {
public:
    ContentOffsetObservation() = default;
    explicit ContentOffsetObservation(std::shared_ptr<void> token) : token_(std::move(token)) {}
    void cancel() { token_.reset(); }

private:
    std::shared_ptr<void> token_;
};

class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(Rect frame = {});
    explicit ScrollView(Rect frame = {});
    const char* kindName() const override { return "ScrollView"; }
    std::string describe() const override;

    Point contentOffset() const { return bounds().origin; }
    // The property: every assignment, the viewer's drags included.
    void setContentOffset(Point offset);
    // The call (a subclass may refuse or change a request; declare `using
    // ScrollView::setContentOffset;` beside an override to keep the property setter visible).
    virtual void setContentOffset(Point offset, bool animated);
    // The least change of offset that shows rect (in content coordinates), within the range.
    void scrollRectToVisible(Rect rect, bool animated);

    const Size& contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    const EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets inset);
    // The content inset plus the safe area where the adjustment behaviour adds it.
    EdgeInsets adjustedContentInset() const;
    // The range of resting offsets.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    VELK_UI_PROPERTY(ContentInsetAdjustmentBehavior, contentInsetAdjustmentBehavior,
                     setContentInsetAdjustmentBehavior, ContentInsetAdjustmentBehavior::automatic)
    VELK_UI_PROPERTY(EdgeInsets, scrollIndicatorInsets, setScrollIndicatorInsets)
    VELK_UI_PROPERTY(bool, isScrollEnabled, setScrollEnabled, true)
    VELK_UI_PROPERTY(bool, isPagingEnabled, setPagingEnabled, false)
    VELK_UI_PROPERTY(bool, bounces, setBounces, true)
    VELK_UI_PROPERTY(bool, alwaysBounceVertical, setAlwaysBounceVertical, false)
    VELK_UI_PROPERTY(bool, alwaysBounceHorizontal, setAlwaysBounceHorizontal, false)
    VELK_UI_PROPERTY(bool, showsVerticalScrollIndicator, setShowsVerticalScrollIndicator, true)
    VELK_UI_PROPERTY(bool, showsHorizontalScrollIndicator, setShowsHorizontalScrollIndicator, true)
    VELK_UI_PROPERTY(bool, scrollsToTop, setScrollsToTop, true)
    VELK_UI_PROPERTY(double, decelerationRate, setDecelerationRate, 0.998)
    VELK_UI_PROPERTY(KeyboardDismissMode, keyboardDismissMode, setKeyboardDismissMode,
                     KeyboardDismissMode::none)

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate);

    // Called with the old and new offset on every set, from the next set on.
    ContentOffsetObservation
    observeContentOffset(std::function<void(Point oldOffset, Point newOffset)> observer);

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The viewer drags through moves (offsets, as dragged), then lifts with velocity; the
    // content comes to rest at restingOffset, or where the last move left it, kept in range
    // and on a page when paging. Nothing happens when scrolling is off or the view cannot be
    // touched (something presented over it included). True when the drag ran.
    bool drag(const std::vector<Point>& moves, Point velocity = {}, std::optional<Point> restingOffset = {});

protected:
    // Where the content rests after a drag: within range, and on a page boundary when paging.
    // A list view asks its layout here.
    virtual Point restingOffset(Point proposed, Point velocity) const;

private:
    struct Observer {
        std::weak_ptr<void> alive;
        std::function<void(Point, Point)> call;
    };

    Size contentSize_;
    EdgeInsets contentInset_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<Observer> observers_;
    bool tracking_ = false, dragging_ = false, decelerating_ = false;
};

} // namespace platform::ui
