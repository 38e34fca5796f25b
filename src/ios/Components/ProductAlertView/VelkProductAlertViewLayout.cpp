// The layout file "VelkProductAlertView": the banner itself holding a top area (title, "Dismiss"
// and the chevron control) and a bottom area (message, link) that collapsing hides. "Dismiss"
// sits in the top area so that a collapsed alert can be dismissed too. The top area's distance
// from the banner's top edge is the topConstraint outlet.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::ConstraintMaker;

// A friend of the banner, so build() can fill the private outlet fields directly. It uses the
// plain constructor because create() would load this same layout again.
struct VelkProductAlertViewLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void*) {
        auto banner = std::make_shared<VelkProductAlertView>();
        banner->setFrame(ui::Rect{0, 0, 375, 160});
        auto top = ui::View::create();
        auto bottom = ui::View::create();
        auto title = plume::PlumeTextStyledLabel::create();
        title->setNumberOfLines(0);
        auto chevron = ui::ImageView::create();
        auto expand = ui::Button::create(ui::ButtonType::custom);
        auto message = plume::PlumeTextStyledLabel::create();
        message->setNumberOfLines(0);
        auto link = VelkLinkButton::create();
        auto dismiss = VelkLinkButton::create();

        banner->addSubview(top);
        banner->addSubview(bottom);
        // Above the expand control, which covers the whole top area.
        for (auto& view : std::initializer_list<std::shared_ptr<ui::View>>{title, chevron, expand, dismiss})
            top->addSubview(view);
        for (auto& view : std::initializer_list<std::shared_ptr<ui::View>>{message, link})
            bottom->addSubview(view);

        top->makeConstraints([&](ConstraintMaker& m) { m.left().right().equalToSuperview(); });
        // Made outside a makeConstraints block because the constraint itself is kept:
        // setTopPadding() changes its constant later.
        auto topConstraint = top->topAnchor().constraintEqualTo(banner->topAnchor());
        topConstraint->setActive(true);
        // Tied to the top area's lower edge, so a longer title or a larger top padding moves the
        // message and the link down too.
        bottom->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().bottom().equalToSuperview();
            m.top().equalTo(top->bottomAnchor());
        });
        // The insets above and below the title give the top area its height, the text's height
        // plus 32. On the right the title ends 8 points before "Dismiss" and so does not run under
        // it.
        title->makeConstraints([&](ConstraintMaker& m) {
            m.left().top().bottom().equalToSuperview().inset(16);
            m.right().equalTo(dismiss->leftAnchor()).offset(-8);
        });
        chevron->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(ui::Size{24, 24});
            m.right().equalToSuperview().offset(-16);
            m.centerY().equalToSuperview();
        });
        // The control lies over the title and the chevron, so taps on either reach it. "Dismiss"
        // was added after it and keeps its own taps.
        expand->makeConstraints([&](ConstraintMaker& m) { m.edges().equalToSuperview(); });
        message->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().equalToSuperview().inset(16);
            m.top().equalToSuperview();
        });
        // Closes the chain that sets the lower area's height: message, gap of 12, link, margin of
        // 16.
        link->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalToSuperview().offset(16);
            m.top().equalTo(message->bottomAnchor()).offset(12);
            m.bottom().equalToSuperview().offset(-16);
        });
        // Placed from the right edge inwards: at a width of 375 the chevron spans 335 to 359 and
        // "Dismiss" ends at 323.
        dismiss->makeConstraints([&](ConstraintMaker& m) {
            m.right().equalTo(chevron->leftAnchor()).offset(-12);
            m.centerY().equalToSuperview();
        });

        // The banner's setters and configureView() stop the program on a null outlet they need, so
        // the outlets are connected before the banner is returned.
        banner->topAreaContainer_ = top;
        banner->bottomAreaContainer_ = bottom;
        banner->expandCollapseButton_ = expand;
        banner->expandCollapseImageView_ = chevron;
        banner->titleLabel_ = title;
        banner->messageLabel_ = message;
        banner->linkButton_ = link;
        banner->dismissButton_ = dismiss;
        banner->topConstraint_ = topConstraint;
        return {banner};
    }
};

// The name has to match the one create() passes to loadView(), hence the same type name in both
// places.
void registerVelkProductAlertViewLayout() {
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkProductAlertView>(), &VelkProductAlertViewLayout::build);
}

} // namespace tovix
