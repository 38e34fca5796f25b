/*
 * Builds a table cell around one title label and keeps the four constraints that pin it to the
 * content view. Construction installs the label and the pins once. Each refresh then replaces the
 * text and rewrites the margins on those same constraints, so a recycled cell takes new content
 * without new layout. configure() runs that refresh first, then sets the element key, the
 * selection style and the traits.
 */
#include "src/ios/Components/BasicTableCell/VelkBasicTableCell.hpp"

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"

namespace tovix {

VelkBasicTableCell::VelkBasicTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    configureCommonInit();
}

std::shared_ptr<VelkBasicTableCell> VelkBasicTableCell::decode(const platform::ui::Coder&) {
    return std::make_shared<VelkBasicTableCell>();
}

const std::string& VelkBasicTableCell::reuseIdentifier() {
    static const std::string identifier = platform::ui::simpleTypeName<VelkBasicTableCell>() + "_Id";
    return identifier;
}

BasicCellMargins VelkBasicTableCell::defaultMargin() const {
    const float side = velkConfig->appMargin();
    return {16, side, 4, side};
}

void VelkBasicTableCell::configureCommonInit() {
    setBackgroundColor(platform::ui::Color::clear());
    contentView()->setBackgroundColor(platform::ui::Color::clear());
    contentView()->addSubview(titleLabel_);
    auto content = contentView();
    titleLabel_->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        // Priority 999 sits one below required, so when the table imposes a height the title
        // cannot fit, this pin gives way instead of conflicting.
        topConstraint_ = m.top().equalTo(content->topAnchor()).priority(999).constraint();
        leadingConstraint_ = m.leading().equalTo(content->leadingAnchor()).constraint();
        bottomConstraint_ = m.bottom().equalTo(content->bottomAnchor()).constraint();
        trailingConstraint_ = m.trailing().equalTo(content->trailingAnchor()).constraint();
    });
}

void VelkBasicTableCell::refreshAttribString(
    const std::optional<platform::ui::AttributedString>& attributedString,
    const std::optional<BasicCellMargins>& preferredMargins) {
    platform::ui::requireMainThread(kindName(), "refreshAttribString");
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAttributedText(attributedString);
    // Margins are taken whole, never merged side by side: with an app margin of 20 and none given,
    // the result is 16, 20, 4, 20.
    const auto margins = preferredMargins.value_or(defaultMargin());
    if (topConstraint_)
        topConstraint_->updateOffset(margins.top);
    if (leadingConstraint_)
        leadingConstraint_->updateOffset(margins.left);
    // Trailing and bottom take insets, not offsets, so a positive margin moves the label's edge
    // inwards on these sides too.
    if (trailingConstraint_)
        trailingConstraint_->updateInset(margins.right);
    if (bottomConstraint_)
        bottomConstraint_->updateInset(margins.bottom);
}

void VelkBasicTableCell::refreshAccessibility(
    const std::optional<platform::ui::AccessibilityTraits>& traits) {
    // Replaces the traits outright, so a call after configure() also drops the button trait.
    setAccessibilityTraits(traits.value_or(platform::ui::AccessibilityTraits::none()));
}

void VelkBasicTableCell::configure(const Value& value) {
    refreshAttribString(value.text, value.margins);
    setElementKey(value.key);
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
    setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

} // namespace tovix
