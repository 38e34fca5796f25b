#pragma once
// A coloured horizontal line 4 points high between sections of the rails screen; invisible
// (clear) until its colour is written, and hidden from assistive technologies. Reuse does
// nothing. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

class AggregationViewHorizontalSeparatorCell : public platform::ui::TableViewCell {
public:
    explicit AggregationViewHorizontalSeparatorCell(CellStyle style = CellStyle::default_,
                                                    std::string reuseIdentifier = {});
    static std::shared_ptr<AggregationViewHorizontalSeparatorCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "AggregationViewHorizontalSeparatorCell"; }

    // "AggregationViewHorizontalSeparatorCell_Id", made once.
    static const std::string& reuseIdentifier();

    // The line's colour: the background of the line view (no storage of its own).
    virtual std::optional<platform::ui::Color> colour() const;
    virtual void setColour(std::optional<platform::ui::Color> colour);
    // As a list's row: a line of the given colour, no identifier and no accessibility element.
    void configure(const std::optional<platform::ui::Color>& lineColour);

    // The line, for reading the tree.
    const std::shared_ptr<platform::ui::View>& colourView() const { return colourView_; }

private:
    void configureCommonInit();
    std::shared_ptr<platform::ui::View> colourView_ = platform::ui::View::create();
};

} // namespace tovix
