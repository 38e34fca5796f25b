// The layout file "VelkPopoverView", loaded with the selector as owner: a root view holding
// the main button (the whole control), the title at a leading inset (titleLeadingConstraint),
// the chevron on the right and, under the button, the anchor an action sheet points at.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::ConstraintMaker;

struct VelkPopoverViewLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void* owner) {
        auto root = ui::View::create(ui::Rect{0, 0, 200, 44});
        auto button = ui::Button::create(ui::ButtonType::custom);
        auto title = plume::PlumeTextStyledLabel::create();
        auto chevron = ui::ImageView::create();
        auto anchor = ui::View::create();
        for (auto& view : std::initializer_list<std::shared_ptr<ui::View>>{button, title, chevron, anchor})
            root->addSubview(view);
        title->setUserInteractionEnabled(false);
        chevron->setUserInteractionEnabled(false);
        anchor->setUserInteractionEnabled(false);

        button->makeConstraints([&](ConstraintMaker& m) { m.edges().equalToSuperview(); });
        auto leading = title->leadingAnchor().constraintEqualTo(root->leadingAnchor(), VelkPopoverView::titleLeadingInset);
        leading->setActive(true);
        title->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalToSuperview();
            m.right().equalTo(chevron->leftAnchor()).offset(-8);
        });
        chevron->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(ui::Size{32, 32});
            m.right().equalToSuperview().offset(-6);
            m.centerY().equalToSuperview();
        });
        anchor->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().bottom().equalToSuperview();
            m.height().equalTo(1);
        });

        if (auto view = static_cast<VelkPopoverView*>(owner)) {
            view->mainButton_ = button;
            view->titleLabel_ = title;
            view->chevronImageView_ = chevron;
            view->titleLeadingConstraint_ = leading;
            view->popoverAnchor_ = anchor;
        }
        return {root};
    }
};

void registerVelkPopoverViewLayout() {
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkPopoverView>(), &VelkPopoverViewLayout::build);
}

} // namespace tovix
