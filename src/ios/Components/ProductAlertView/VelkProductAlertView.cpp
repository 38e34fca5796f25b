/*
 * Fills a collapsible alert banner from a data source, hosts it in a table row, and adapts a
 * catalogue alert to that data source. The host sets the collapsed flag first and calls
 * configureView() afterwards, because the chevron and its spoken label read the flag only there.
 * Taps leave through the target events passed in and do not change the flag, so the host has to
 * set it and configure again. The layout must be registered before the first banner or row is
 * made, since both load it by type name.
 */
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace ui = platform::ui;

// ---- the banner

VelkProductAlertView::VelkProductAlertView() : View(ui::Rect{0, 0, 0, 0}) {}

std::shared_ptr<VelkProductAlertView> VelkProductAlertView::create() {
    return loadView<VelkProductAlertView>(ui::simpleTypeName<VelkProductAlertView>(), nullptr);
}

// Gives a checked reference to an outlet; an unconnected one stops the program with its name
// instead of failing later at a null pointer.
template <class T> T& VelkProductAlertView::outlet(const std::shared_ptr<T>& value, const char* name) const {
    if (!value)
        platform::fatal(std::string("The layout file 'VelkProductAlertView' left the outlet ") + name +
                        " unconnected.");
    return *value;
}

// Needs the bottomAreaContainer outlet, so it works on a banner from create() but stops the
// program on one made with the bare constructor.
void VelkProductAlertView::setIsCollapsed(bool value) {
    isCollapsed_ = value;
    outlet(bottomAreaContainer(), "bottomAreaContainer").setHidden(value);
}

// The value becomes the gap between the banner's top edge and the top area: 24 moves the top area
// 24 points down.
void VelkProductAlertView::setTopPadding(double value) {
    topPadding_ = value;
    outlet(topConstraint(), "topConstraint").setConstant(value);
}

void VelkProductAlertView::configureView(const VelkProductAlertDataSource& dataSource,
                                         const TargetEvent& linkTargetEvent, const TargetEvent& dismissTargetEvent,
                                         const TargetEvent& expandCollapseTargetEvent) {
    ui::requireMainThread("VelkProductAlertView", "configureView");
    configureTitle(dataSource);
    configureExpandCollapseButton(dataSource, expandCollapseTargetEvent);
    configureMessage(dataSource);
    configureLink(dataSource, linkTargetEvent, dismissTargetEvent);
    // Runs after configureLink(), which has checked the buttons; configureAccessibility() uses
    // dismissButton() without a check and reads its hidden state.
    configureAccessibility();
    // Brings the lower area in line with the flag even if setIsCollapsed() was never called on
    // this banner.
    outlet(bottomAreaContainer(), "bottomAreaContainer").setHidden(isCollapsed());
    // The controls by their roles; the alert itself is keyed by what holds it (its row, or the
    // page it heads).
    if (auto button = expandCollapseButton())
        button->setElementKey("more-details");
    if (auto button = linkButton())
        button->setElementKey("link");
    if (auto button = dismissButton())
        button->setElementKey("dismiss");
}

void VelkProductAlertView::configureTitle(const VelkProductAlertDataSource& dataSource) {
    auto& label = outlet(titleLabel(), "titleLabel");
    auto title = dataSource.productAlertTitle();
    auto theme = dataSource.productAlertTheme();
    if (title)
        tovixText(label, {*title, theme.titleTextStyle(), theme.titleTextColor()});
    // Adds to the traits the label already has, so configuring again leaves them unchanged.
    label.setAccessibilityTraits(label.accessibilityTraits() | ui::AccessibilityTraits::header());
    // Without a title the label is only hidden; its former text and style stay in it.
    label.setHidden(!title);
}

void VelkProductAlertView::configureExpandCollapseButton(const VelkProductAlertDataSource& dataSource,
                                                         const TargetEvent& event) {
    auto& button = outlet(expandCollapseButton(), "expandCollapseButton");
    auto& chevron = outlet(expandCollapseImageView(), "expandCollapseImageView");
    registerTargetEvent(button, event, ui::ControlEvents::touchUpInside());
    // The chevron shows what a tap asks for: down to open a collapsed banner, up to close an open
    // one. The spoken label below follows the same choice.
    auto asset = isCollapsed() ? plume::PlumeImageAsset::ChevronDown::_24() : plume::PlumeImageAsset::ChevronUp::_24();
    chevron.setImage(asset.image());
    chevron.setTintColor(dataSource.productAlertTheme().expandCollapseButtonTintColor());
    button.setAccessibilityLabel(std::string(isCollapsed() ? moreDetailsLabel : hideDetailsLabel));
}

void VelkProductAlertView::configureMessage(const VelkProductAlertDataSource& dataSource) {
    auto& label = outlet(messageLabel(), "messageLabel");
    auto message = dataSource.productAlertMessage();
    auto theme = dataSource.productAlertTheme();
    if (message)
        tovixText(label, {*message, theme.messageTextStyle(), theme.messageTextColor()});
    label.setHidden(!message);
}

// Remembers the button's underline weakly and draws a new one only if the remembered bar is gone
// or no longer sits in this button. Without the check each configuration would add another bar.
void VelkProductAlertView::underlineOnce(ui::Button& button, std::weak_ptr<ui::View>& bar) {
    auto existing = bar.lock();
    if (existing && existing->superview().get() == &button)
        return;
    underlineButtonTitle(button, 1, UIColor::tovixTovixAccent(), 0);
    // Takes the last subview for the bar just drawn, so underlineButtonTitle() has to append it.
    // With no subviews nothing is remembered and the next call draws again.
    if (!button.subviews().empty())
        bar = button.subviews().back();
}

void VelkProductAlertView::configureLink(const VelkProductAlertDataSource& dataSource, const TargetEvent& linkEvent,
                                         const TargetEvent& dismissEvent) {
    auto link = linkButton();
    auto dismiss = dismissButton();
    // The results are dropped: these two calls only check the outlets, so the pointers can be used
    // below without further checks.
    outlet(link, "linkButton");
    outlet(dismiss, "dismissButton");
    auto theme = dataSource.productAlertTheme();
    auto alertLink = dataSource.productAlertLink();
    bool noLink = !alertLink;

    if (alertLink) {
        link->setPlumeTextStyleName(theme.linkButtonTextStyle());
        configure(*alertLink, link);
        registerTargetEvent(*link, linkEvent, ui::ControlEvents::primaryActionTriggered());
    } else {
        // Clears the title a former link may have left on the button.
        link->setTitle(std::string(), ui::ControlState::normal());
    }
    underlineOnce(*link, linkUnderline_);
    link->setHidden(noLink);

    dismiss->setPlumeTextStyleName(theme.linkButtonTextStyle());
    configure(VelkLink::withTitle("", std::string(dismissTitle)), dismiss);
    registerTargetEvent(*dismiss, dismissEvent, ui::ControlEvents::primaryActionTriggered());
    underlineOnce(*dismiss, dismissUnderline_);
    // An alert without a link can be dismissed all the same.
    dismiss->setHidden(false);
}

void VelkProductAlertView::configureAccessibility() {
    // The order here is the order given to the screen reader, with "Dismiss" last although the
    // layout places it in the top area. The link button stays in the list even while hidden.
    std::vector<std::shared_ptr<ui::AccessibilityElement>> elements{titleLabel(), expandCollapseButton(),
                                                                    messageLabel(), linkButton()};
    // Screen-reader users must be able to dismiss the alert too.
    if (!dismissButton()->isHidden())
        elements.push_back(dismissButton());
    setAccessibilityElements(std::move(elements));
}

// ---- the table row

const std::string& VelkProductAlertTableCell::reuseIdentifier() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::string id = ui::simpleTypeName<VelkProductAlertTableCell>() + "_Id";
    return id;
}

VelkProductAlertTableCell::VelkProductAlertTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)), alertView_(VelkProductAlertView::create()) {
    configureCommonInit();
}

void VelkProductAlertTableCell::configureCommonInit() {
    selectionStyle = ui::TableViewCellSelectionStyle::none;
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(UIColor::tovixAaAccessibleGrey());
    contentView()->addSubview(alertView_);
    // Needs the banner to be in the content view already, as the edges are tied to its superview.
    alertView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    setShouldGroupAccessibilityChildren(false);
    setAccessibilityElements(std::vector<std::shared_ptr<ui::AccessibilityElement>>{alertView_});
}

// ---- the catalogue data source

std::shared_ptr<VelkStandardProductAlertDataSource>
VelkStandardProductAlertDataSource::create(const std::optional<restkit::ProductAlert>& model,
                                           VelkProductAlertTheme theme) {
    // Absence is passed on as a null pointer, which the row's configure() accepts as a missing
    // source.
    if (!model)
        return nullptr;
    return std::make_shared<VelkStandardProductAlertDataSource>(*model, theme);
}

VelkStandardProductAlertDataSource::VelkStandardProductAlertDataSource(restkit::ProductAlert model,
                                                                       VelkProductAlertTheme theme)
    : model_(std::move(model)), theme_(theme) {}

// A link without a title counts as none, so configureLink() hides the button instead of showing it
// without text.
std::optional<VelkLink> VelkStandardProductAlertDataSource::productAlertLink() const {
    if (!model_.link || !model_.link->title)
        return std::nullopt;
    return VelkLink::withTitle(model_.link->href, model_.link->title);
}

void VelkProductAlertTableCell::configure(const Value& value, const Events& events) {
    // Set before configureView(), which picks the chevron and its label by this flag.
    alertView_->setIsCollapsed(value.isCollapsed);
    // Without a source the row still collapses or opens, but keeps its former texts, target events
    // and key.
    if (value.source) {
        alertView_->configureView(*value.source, events.link, events.dismiss, events.expandCollapse);
        setElementKey(keys::word(value.source->productAlertTitle()));
    }
    if (value.accessibility)
        value.accessibility->applyTo(*this);
}

} // namespace tovix
