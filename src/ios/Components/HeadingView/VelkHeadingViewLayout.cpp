// The layout file "VelkHeadingView": the main stack inset by the four margin constraints holds
// the labels stack (title above description) and the link button.
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"

namespace tovix {

// Builds the heading's view tree in code and fills the outlets that configureHeading() later
// relies on. It is a friend of the heading view because those outlets are private. The main
// stack's axis is left to configuration, while the labels stack is fixed as vertical here. The
// function below registers the builder under the heading's type name, which is how create() finds
// it.
struct VelkHeadingViewLayout {
    static std::vector<std::shared_ptr<platform::ui::View>> build(void*) {
        auto view = std::make_shared<VelkHeadingView>(platform::ui::Rect{0, 0, 375, 44});
        auto main = platform::ui::StackView::create();
        auto labels = platform::ui::StackView::create();
        labels->setAxis(platform::ui::LayoutAxis::vertical);
        auto primary = plume::PlumeTextStyledLabel::create();
        auto secondary = plume::PlumeTextStyledLabel::create();
        auto button = VelkLinkButton::create();
        view->addSubview(main);
        main->addArrangedSubview(labels);
        main->addArrangedSubview(button);
        labels->addArrangedSubview(primary);
        labels->addArrangedSubview(secondary);

        main->setTranslatesAutoresizingMaskIntoConstraints(false);
        view->marginLeading_ = main->leadingAnchor().constraintEqualTo(view->leadingAnchor());
        // Trailing and bottom run from the main stack to the view, the reverse of leading and top,
        // so a positive constant insets every side: 16 here puts the view's edge 16 beyond the
        // stack's.
        view->marginTrailing_ = view->trailingAnchor().constraintEqualTo(main->trailingAnchor());
        view->marginTop_ = main->topAnchor().constraintEqualTo(view->topAnchor());
        view->marginBottom_ = view->bottomAnchor().constraintEqualTo(main->bottomAnchor());
        platform::ui::LayoutConstraint::activate(
            {view->marginLeading_, view->marginTrailing_, view->marginTop_, view->marginBottom_});

        view->mainStackView_ = main;
        view->labelsStackView_ = labels;
        view->primaryLabel_ = primary;
        view->secondaryLabel_ = secondary;
        view->button_ = button;
        return {view};
    }
};

void registerVelkHeadingViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<VelkHeadingView>(),
                                               &VelkHeadingViewLayout::build);
}

} // namespace tovix
