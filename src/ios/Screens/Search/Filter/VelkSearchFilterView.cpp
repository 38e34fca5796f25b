/*
 * Builds the filter sheet as a tree of nodes: a back button with the heading, one button per
 * filter row, and the apply button at the bottom. The view keeps no choice of its own. Taps go to
 * the view model, which the body observes, and the rows are read from it again each time the tree
 * is built.
 */
#include "src/ios/Screens/Search/Filter/VelkSearchFilterView.hpp"

#include <limits>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeImage.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;
using platform::ui::AccessibilityTraits;
using plume::PlumePalette;

namespace {
platform::ui::Color white() { return declarativeColor(PlumePalette(PlumePalette::white).color()); }

// The image trait is removed because the icon sits inside a button that has its own spoken label.
Node icon(const plume::PlumeImageAssetType& asset, platform::ui::Color color) {
    auto image = declarativeImage(asset);
    image.foregroundColor(color).frame(24, 24).accessibilityRemoveTraits(AccessibilityTraits::image());
    return image;
}
} // namespace

Node VelkSearchFilterButton::body(Context&) const {
    const auto& state = viewModel->state;
    auto check = ZStack({icon(state.selectedImage(), declarativeColor(state.selectedTintColor()))});
    // The 24-point icon gets a 44-point square, and the rectangular content shape makes the empty
    // margin around it respond to taps too.
    check.frame(44, 44).contentShape("rectangle");
    auto title = embed(PlumeText(state.displayTitle(), plume::PlumeTextStyleName::bodyBold));
    title.foregroundColor(white()).lineLimit(std::nullopt).multilineTextAlignment("leading")
        .accessibilityRemoveTraits(AccessibilityTraits::staticText());
    auto filter = ZStack({icon(state.filterImage(), white())});
    filter.frame(44, 38).contentShape("rectangle");
    // The closure can outlive this view value, so it holds a copy of the callback instead of
    // reaching through this.
    auto tapped = action;
    auto button = Button(HStack({std::move(check), std::move(title), std::move(filter)}, "center", 0), [tapped] {
        if (tapped)
            tapped();
    });
    button.keyed(elementKey(state.type))
        .accessibilityLabelText(state.accessibilityLabel())
        .accessibilityAddTraits(AccessibilityTraits::startsMediaSession());
    return button;
}

VelkSearchFilterView::VelkSearchFilterView(std::shared_ptr<VelkSearchFilterViewModel> model)
    : viewModel(std::move(model)) {
    // Runs for each view constructed, and is skipped when there is no cast manager. It passes the
    // member, as the parameter has already been moved from.
    if (auto castManager = VelkCastManaging::shared())
        castManager->setSearchFilterEmbeddedChromeCastMiniplayer(viewModel);
}

Node VelkSearchFilterView::body(Context& context) const {
    context.observe(viewModel);
    // The button closures hold the model weakly, so the tree does not keep it alive; a tap after
    // it is gone does nothing.
    std::weak_ptr<VelkSearchFilterViewModel> weak = viewModel;
    std::vector<Node> children;

    auto back = Button(ZStack({icon(plume::PlumeImageAsset::ChevronLeft::_24(),
                                    declarativeColor(plume::colorWithNetHex(0xFAFAFA)))})
                           .frame(44, 44)
                           .contentShape("rectangle"),
                       [weak] {
                           if (auto m = weak.lock())
                               m->didTapOnBackButton();
                       });
    back.keyed("back").accessibilityLabelText(LocalizedText{"Back", {}});
    auto heading = embed(PlumeText("Filter by", plume::PlumeTextStyleName::headlineLarge));
    heading.foregroundColor(white())
        .multilineTextAlignment("leading")
        .accessibilityAddTraits(AccessibilityTraits::staticText() | AccessibilityTraits::header())
        .padding(10, Edge::leading)
        .padding(5, Edge::top);
    children.push_back(HStack({std::move(back), std::move(heading)}, "top", 0));

    for (const auto& row : viewModel->filterTypes.get()) {
        // Copied into the closure, so a tap reports the state this row was showing even if the
        // list has been replaced since.
        auto state = row->state;
        // A screen reader hears each row as a button that starts a media session.
        auto node = embed(VelkSearchFilterButton{row, [weak, state] {
                              if (auto m = weak.lock())
                                  m->didSelectFilter(state);
                          }});
        // The identity comes from the row object, not the filter type. A new choice brings rows
        // with new identifiers, so their nodes count as new ones.
        node.identified(row->viewId.uuidString()).padding(40, Edge::leading);
        children.push_back(std::move(node));
    }
    // Takes up the free height, which keeps the apply button at the bottom edge.
    children.push_back(Spacer());

    // The order of modifiers matters: the first two paddings come before the background and widen
    // the coloured area, while the last comes after it and stays clear as an outer margin.
    auto applyLabel = embed(PlumeText("APPLY FILTERS", plume::PlumeTextStyleName::button));
    applyLabel.foregroundColor(declarativeColor(PlumePalette(PlumePalette::black).color()))
        .multilineTextAlignment("center")
        .padding(14, Edge::vertical)
        .padding(44, Edge::horizontal)
        .accessibilityAddTraits(AccessibilityTraits::staticText())
        .background(ColorFill(declarativeColor(PlumePalette::Brand::Tovix(PlumePalette::Brand::Tovix::primary).color())))
        .padding(44, Edge::horizontal);
    auto apply = Button(std::move(applyLabel), [weak] {
        if (auto m = weak.lock())
            m->didSelectApplyFilters();
    });
    apply.keyed("apply-filters").accessibilityLabelText(LocalizedText{"Apply Filters", {}});
    children.push_back(HStack({Spacer(), std::move(apply), Spacer()}, "center"));

    const double infinity = std::numeric_limits<double>::infinity();
    auto sheet = VStack(std::move(children), "leading", 10);
    // The infinite limits stretch the sheet over the space offered. The bottom inset is added
    // before the background, so the dark colour also fills the strip below the apply button.
    sheet.frameLimits(0, infinity, 0, infinity, "topLeading")
        .padding(viewModel->bottomInset.get(), Edge::bottom)
        .background(ColorFill(declarativeColor(PlumePalette(PlumePalette::darkCharcoal).color())));
    return sheet;
}

} // namespace tovix
