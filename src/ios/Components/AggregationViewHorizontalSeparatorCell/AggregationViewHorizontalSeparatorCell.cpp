/*
 * Draws a thin coloured line as a table row by stretching one plain view over the cell's content
 * view. Both ways of making the cell end in the same constructor, which runs the shared set-up
 * once, and from then on only the line view's background changes. That background is also where
 * the colour is read back, so the two cannot disagree.
 */
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"

namespace tovix {

AggregationViewHorizontalSeparatorCell::AggregationViewHorizontalSeparatorCell(CellStyle style,
                                                                               std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    configureCommonInit();
}

// The coder is ignored: a decoded cell gets the default style and an empty reuse identifier, not
// the value of reuseIdentifier(), and starts clear like any other.
std::shared_ptr<AggregationViewHorizontalSeparatorCell>
AggregationViewHorizontalSeparatorCell::decode(const platform::ui::Coder&) {
    return std::make_shared<AggregationViewHorizontalSeparatorCell>();
}

const std::string& AggregationViewHorizontalSeparatorCell::reuseIdentifier() {
    static const std::string identifier =
        platform::ui::simpleTypeName<AggregationViewHorizontalSeparatorCell>() + "_Id";
    return identifier;
}

// Relies on colourView_ being filled by its member initialiser, which runs before the constructor
// body. The line view must be in the content view before its edges can be tied to the superview.
void AggregationViewHorizontalSeparatorCell::configureCommonInit() {
    setAccessibilityElementsHidden(true);
    contentView()->addSubview(colourView_);
    colourView_->setBackgroundColor(platform::ui::Color::clear());
    contentView()->setBackgroundColor(platform::ui::Color::clear());
    setBackgroundColor(platform::ui::Color::clear());
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
    colourView_->makeConstraints([](platform::ui::ConstraintMaker& m) {
        m.edges().equalToSuperview();
        // With all four edges tied to the content view, this height also sets the content's
        // height, so the row can size itself to 4 points.
        m.height().equalTo(4);
    });
}

std::optional<platform::ui::Color> AggregationViewHorizontalSeparatorCell::colour() const {
    return colourView_->backgroundColor();
}

void AggregationViewHorizontalSeparatorCell::setColour(std::optional<platform::ui::Color> colour) {
    colourView_->setBackgroundColor(std::move(colour));
}

// Overwrites the colour whatever it was, so a reused cell cannot keep the line of its former row;
// an empty optional removes the background colour.
void AggregationViewHorizontalSeparatorCell::configure(const std::optional<platform::ui::Color>& lineColour) {
    setColour(lineColour);
    setAccessibilityIdentifier(std::nullopt);
    setIsAccessibilityElement(false);
}

} // namespace tovix
