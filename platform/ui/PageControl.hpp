#pragma once
// Page dots: a number of pages and the current one (kept within 0 … pages − 1). Setting the
// page in code sends nothing; the viewer's tap on a page selects it and sends value changed.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/Control.hpp"
#include "platform/ui/RecordProperty.hpp"

namespace platform::ui {

class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(Rect frame = {});
    explicit PageControl(Rect frame = {});
    const char* kindName() const override { return "PageControl"; }
    std::string describe() const override;

    long numberOfPages() const { return pages_; }
    // Negative counts as 0; the current page follows into range.
    void setNumberOfPages(long pages);
    long currentPage() const { return current_; }
    void setCurrentPage(long page);

    VELK_UI_PROPERTY(bool, hidesForSinglePage, setHidesForSinglePage, false)
    VELK_UI_PROPERTY(std::optional<Color>, pageIndicatorTintColor, setPageIndicatorTintColor)
    VELK_UI_PROPERTY(std::optional<Color>, currentPageIndicatorTintColor, setCurrentPageIndicatorTintColor)

    // Whether the dots show: not with a single page (or none) when hidesForSinglePage.
    bool showsIndicators() const { return !(hidesForSinglePage() && pages_ <= 1); }
    // The viewer taps the dot of page (kept within range): value changed when the page changes.
    bool selectPage(long page);

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    long pages_ = 0, current_ = 0;
};

} // namespace platform::ui
