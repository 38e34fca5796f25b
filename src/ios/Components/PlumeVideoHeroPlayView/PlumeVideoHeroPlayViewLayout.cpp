// The layout file "PlumeVideoHeroPlayView": a root view holding the brand-coloured main button
// (pinned to all edges, so it takes every tap) and, over it, the play icon, the two titles
// and the progress bar, none of which takes touches.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;

// A friend of the view class, so build() can fill its private outlets. Each call makes a fresh
// tree and returns its root as the one top-level object, so two views share no subviews.
struct PlumeVideoHeroPlayViewLayout {
    static std::vector<std::shared_ptr<platform::ui::View>> build(void* owner) {
        auto root = platform::ui::View::create(platform::ui::Rect{0, 0, 343, 56});
        auto button = platform::ui::Button::create(platform::ui::ButtonType::custom);
        button->layer()->setCornerRadius(4);
        button->setClipsToBounds(true);
        auto icon = platform::ui::ImageView::create();
        auto primary = plume::PlumeTextStyledLabel::create();
        auto secondary = plume::PlumeTextStyledLabel::create();
        auto progress = platform::ui::ProgressView::create(platform::ui::ProgressViewStyle::bar);
        // The button must come first, because later subviews lie over earlier ones. The
        // constraints below also need these views to have their superview already.
        for (auto view : std::initializer_list<std::shared_ptr<platform::ui::View>>{button, icon, primary,
                                                                                   secondary, progress})
            root->addSubview(view);
        for (auto view :
             std::initializer_list<std::shared_ptr<platform::ui::View>>{icon, primary, secondary, progress})
            view->setUserInteractionEnabled(false);

        button->makeConstraints([&](ConstraintMaker& m) { m.edges().equalToSuperview(); });
        icon->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(platform::ui::Size{32, 32});
            m.left().equalToSuperview().offset(12);
            m.centerY().equalToSuperview();
        });
        // Both titles start at 12 + 32 + 8 = 52 points. The right edge is a limit, not a fixed
        // position: in the 343-point root a long title may reach 331, while a short one keeps its
        // own width.
        primary->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(icon->rightAnchor()).offset(8);
            m.right().lessThanOrEqualToSuperview().offset(-12);
            // The titles meet at the middle line: in a 56-point root the first ends at y 28 and
            // the second starts there.
            m.bottom().equalTo(root->centerYAnchor());
        });
        secondary->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(primary);
            m.right().lessThanOrEqualToSuperview().offset(-12);
            m.top().equalTo(primary->bottomAnchor());
        });
        progress->makeConstraints([&](ConstraintMaker& m) {
            m.left().right().bottom().equalToSuperview();
            m.height().equalTo(4);
        });

        // The cast from void* is unchecked, so the owner must be handed over as a pointer to this
        // very class. With a null owner the tree is still built, but no outlet is connected.
        if (auto view = static_cast<PlumeVideoHeroPlayView*>(owner)) {
            view->mainButton_ = button;
            view->primaryTitleLabel_ = primary;
            view->secondaryTitleLabel_ = secondary;
            view->playIconImageView_ = icon;
            view->progressView_ = progress;
        }
        return {root};
    }
};

void registerPlumeVideoHeroPlayViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<PlumeVideoHeroPlayView>(),
                                               &PlumeVideoHeroPlayViewLayout::build);
}

} // namespace tovix
