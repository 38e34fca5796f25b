/*
 * Wraps one heading view in a table row and lets it fill the content view. The heading is created
 * with the cell and lives as long as it does, while its content arrives through configure(), which
 * hands over the source, the event and the identifier.
 */
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

VelkHeadingTableCell::VelkHeadingTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), headingView_(VelkHeadingView::create()) {
    configureCommonInit();
}

std::shared_ptr<VelkHeadingTableCell> VelkHeadingTableCell::decode(const platform::ui::Coder&) {
    return std::make_shared<VelkHeadingTableCell>();
}

const std::string& VelkHeadingTableCell::reuseIdentifier() {
    static const std::string identifier = platform::ui::simpleTypeName<VelkHeadingTableCell>() + "_Id";
    return identifier;
}

void VelkHeadingTableCell::configureCommonInit() {
    contentView()->addSubview(headingView_);
    headingView_->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
    setShouldGroupAccessibilityChildren(false);
}

void VelkHeadingTableCell::configure(const Value& value, const TargetEvent& linkEvent) {
    // Store the event before configuring the heading: the heading reads it back from the source
    // during that call, both for the link button and for the accessibility action.
    if (value.source)
        value.source->setButtonTargetEvent(linkEvent);
    // A null source is passed on as null, which makes the heading clear its texts.
    heading()->configureHeading(value.source.get(), value.identifier);
    // A heading names its section.
    setElementKey(value.source ? keys::word(value.source->primaryTextStyle().text) : std::string());
    setAccessibilityIdentifier(value.identifier);
    setIsAccessibilityElement(false);
}

} // namespace tovix
