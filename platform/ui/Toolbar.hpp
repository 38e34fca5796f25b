/*
 * Declares a bar that owns its items in display order; setItems and layoutSubviews both lead to
 * placeItems, which divides the current width among them.
 */
#pragma once
// A toolbar: a list of bar button items and its look. Records only.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

enum class BarStyle { default_, black };

class Toolbar : public View {
public:
    static std::shared_ptr<Toolbar> create(Rect frame = {});
    explicit Toolbar(Rect frame = {});
    const char* kindName() const override { return "Toolbar"; }
    std::string describe() const override;

    // Entries may be null: describe and placeItems pass over them.
    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    // The animated flag has no effect; the new list replaces the old one at once.
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    void layoutSubviews() override;

    VELK_UI_PROPERTY(BarStyle, barStyle, setBarStyle, BarStyle::default_)
    VELK_UI_PROPERTY(bool, isTranslucent, setTranslucent, true)
    VELK_UI_PROPERTY(std::optional<Color>, barTintColor, setBarTintColor)

private:
    void placeItems();
    std::vector<std::shared_ptr<BarButtonItem>> items_;
};

} // namespace platform::ui
