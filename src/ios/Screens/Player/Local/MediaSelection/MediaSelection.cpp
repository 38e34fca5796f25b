/*
 * Builds the picker's node tree from the sections the model holds at each render. The body picks
 * one of two layouts by width class, and both use the same helpers for the close button and the
 * sections. Taps travel back through closures that call the model's didTapCloseButton or
 * didSelect, so the view itself changes nothing.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelection.hpp"

#include <algorithm>
#include <limits>

#include "src/ios/Screens/Player/Local/MediaSelection/CloseButton.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSection.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/VisualEffectView.hpp"

namespace tovix {

using namespace platform::declarative;

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();

Node closeButton(const std::shared_ptr<MediaSelectionViewModel>& model) {
    // The closure holds the model weakly, so the node tree does not keep it alive; a tap after the
    // model is gone does nothing.
    std::weak_ptr<MediaSelectionViewModel> weak = model;
    return embed(CloseButton{[weak] {
        if (auto m = weak.lock()) {
            m->didTapCloseButton();
        }
    }});
}

Node section(const std::shared_ptr<MediaSelectionViewModel>& model,
             const std::shared_ptr<MediaSelectionSectionViewModel>& sectionModel) {
    std::weak_ptr<MediaSelectionViewModel> weak = model;
    // The section's random id is its identity, so a rebuilt section counts as a new view and its
    // buttons start with fresh state, even under the same key.
    return embed(MediaSelectionSection{sectionModel,
                                       [weak](const MediaSelectionButtonViewModel::State& state) {
                                           if (auto m = weak.lock()) {
                                               m->didSelect(state);
                                           }
                                       }})
        .identified(sectionModel->viewId().uuidString())
        .keyed(sectionModel->key());
}

Node vertical(const std::shared_ptr<MediaSelectionViewModel>& model) {
    std::vector<Node> children;
    children.push_back(closeButton(model).padding(4, Edge::leading));
    for (const auto& sectionModel : model->sections.get()) {
        children.push_back(
            section(model, sectionModel).padding(64, Edge::bottom).padding(20, Edge::horizontal));
    }
    return ScrollView(VStack(std::move(children), "leading", 20), "vertical", true);
}

Node horizontal(const std::shared_ptr<MediaSelectionViewModel>& model) {
    // One copy of the list serves the count, the loop and the search, so the positions below
    // belong to the same sections.
    auto sections = model->sections.get();
    auto count = static_cast<double>(sections.size());
    std::vector<Node> children;
    // Higher priorities are read first. With two sections the close button gets 3, the first
    // section 2 and the second 1.
    children.push_back(closeButton(model)
                           .accessibilitySortPriority(count + 1)
                           .padding(56, Edge::trailing)
                           .padding(40, Edge::leading)
                           .padding(24, Edge::top));
    for (const auto& sectionModel : sections) {
        // Sections compare by identity, so two with the same title and entries still find their
        // own positions.
        auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const auto& candidate) { return *candidate == *sectionModel; });
        auto position = found == sections.end() ? 0 : static_cast<double>(found - sections.begin());
        children.push_back(
            section(model, sectionModel).accessibilitySortPriority(count - position).padding(40, Edge::top));
    }
    return ScrollView(HStack(std::move(children), "top", 0), "vertical", true);
}
} // namespace

Node MediaSelection::body(Context& context) const {
    // The model the identity first rendered with, as a state object keeps it.
    auto model = context.state("viewModel", viewModel).get();
    // Observes the kept model, not the member, so the object drawn and the one that triggers
    // renders are the same.
    context.observe(model);
    const auto& sizeClass = context.environment().horizontalSizeClass;
    // A missing size class counts as not compact and gives the side-by-side layout.
    bool compact = sizeClass && *sizeClass == platform::ui::UserInterfaceSizeClass::compact;
    auto content = compact ? vertical(model) : horizontal(model);

    auto shade = ColorFill(platform::ui::Color::black());
    shade.withOpacity(0.9).ignoresSafeArea();
    auto backdrop = ZStack(
        {std::move(shade),
         bridge(VisualEffectView{platform::ui::VisualEffect::blur(platform::ui::BlurEffectStyle::dark)})});
    backdrop.ignoresSafeArea();
    // The unlimited maximum sizes stretch the content over the space offered, pinned to the top
    // leading corner. The background comes after the frame so that it covers that whole area, not
    // just the sections.
    content.frameLimits(std::nullopt, infinity, std::nullopt, infinity, "topLeading")
        .background(std::move(backdrop));
    return content;
}

} // namespace tovix
