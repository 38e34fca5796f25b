/*
 * Builds the notice as a tree of nodes whose look depends on three state flags, for line, badge
 * and advice. The row's appearance sets the first flag and schedules the changes of the others on
 * the main queue; a changed flag leads to a new body, in which the nodes carry their new trim,
 * opacity or background. The scheduled steps are kept in a PendingSteps shared between renders,
 * which the row's disappearance cancels. Cancelling leaves the flags as they are.
 */
#include "src/ios/Screens/Player/Local/Classification/ClassificationView.hpp"

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Text.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Player/Local/Classification/ClassificationBadge.hpp"
#include "src/ios/Screens/Player/Local/Classification/LineShape.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;
using platform::dispatch::DispatchQueue;
using platform::dispatch::DispatchWorkItem;

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();

// The steps scheduled by the appearances of one shown notice, so that leaving cancels them.
struct PendingSteps {
    std::vector<std::shared_ptr<DispatchWorkItem>> items;

    // The delay counts from this call, so steps scheduled together keep their distances. The item
    // is kept here as well as queued, since cancelAll needs it.
    void schedule(double delay, std::function<void()> step) {
        auto item = DispatchWorkItem::create(std::move(step));
        items.push_back(item);
        DispatchQueue::main()->asyncAfter(delay, item);
    }
    void cancelAll() {
        for (const auto& item : items) {
            item->cancel();
        }
        items.clear();
    }
};

// Takes and returns the node by value, so callers must use the result. Reduced motion sets an
// explicit "no animation" instead of leaving the modifier out.
Node animated(Node node, bool reduceMotion, double duration) {
    if (reduceMotion) {
        node.noAnimation();
    } else {
        node.animation("easeInOut", duration);
    }
    return node;
}
} // namespace

Node ClassificationView::gradient(bool drawLine) {
    if (!drawLine) {
        return ColorFill(platform::ui::Color::clear());
    }
    auto black = platform::ui::Color::black();
    // The stops run from bottom to top: clear at the row's lower edge, 0.6 black halfway, 0.8 at
    // the top.
    auto shade = LinearGradient({{black.withAlphaComponent(0), 0},
                                 {black.withAlphaComponent(0.6), 0.5},
                                 {black.withAlphaComponent(0.8), 1}},
                                "bottom", "top");
    shade.ignoresSafeArea();
    return shade;
}

Node ClassificationView::body(Context& context) const {
    const auto& sizeClass = context.environment().horizontalSizeClass;
    auto drawLine = context.state("drawLine", false);
    auto showImage = context.state("showImage", false);
    auto showText = context.state("showText", false);
    // Held as state so that each render gets the same list; with a new one per render, onDisappear
    // could cancel an empty list while the real steps still ran.
    auto pending = context.state("pendingSteps", std::make_shared<PendingSteps>()).get();
    // A local copy, because naming the member in the onAppear closure would capture this, which
    // may not outlive the body call.
    bool reduceMotion = isReduceMotionEnabled;

    auto line = LineShape().node();
    // Trimmed to 0 the line is invisible, to 1 complete; animating between them draws it from its
    // starting point.
    line.trim(0, drawLine.get() ? 1 : 0).stroke(declarativeColor(UIColor::tovixTovixPrimary()), 4);
    auto lineElement = animated(ZStack({std::move(line)}), reduceMotion, 0.6);
    lineElement.frame(4, std::nullopt).padding(16, Edge::leading).padding(0, Edge::trailing);

    std::vector<Node> columnChildren;
    if (auto badge = classificationBadge(viewModel.classification)) {
        auto image = Image(badge->name);
        image.resizable().renderingMode("original").frame(24, 24);
        image.frameLimits(std::nullopt, infinity, std::nullopt, std::nullopt, "leading").clipped();
        // Hidden by opacity, not left out, so the badge holds its place and the column does not
        // shift when it fades in.
        image.withOpacity(showImage.get() ? 1 : 0);
        image = animated(std::move(image), reduceMotion, 0.3);
        image.transition("opacity");
        columnChildren.push_back(std::move(image));
    }
    // Only absent advice is left out; an empty string still makes a text node.
    if (viewModel.classificationAdvice) {
        auto advice = embed(PlumeText(platform::uppercased(*viewModel.classificationAdvice),
                                      plume::PlumeTextStyleName::bodyBold, false));
        advice.foregroundColor(declarativeColor(platform::ui::Color::white()))
            .multilineTextAlignment("leading")
            .padding(0, Edge::leading)
            .frameLimits(std::nullopt, infinity, std::nullopt, std::nullopt, "leading")
            .withOpacity(showText.get() ? 1 : 0);
        advice = animated(std::move(advice), reduceMotion, 0.3);
        advice.transition("opacity");
        columnChildren.push_back(std::move(advice));
    }
    auto column = VStack(std::move(columnChildren), "leading", 12);
    column.animation("easeInOut", 0.3).frameLimits(std::nullopt, 328, std::nullopt, infinity);

    // A missing size class counts as not compact and gets the larger top inset, 40.
    bool compact = sizeClass && *sizeClass == platform::ui::UserInterfaceSizeClass::compact;
    auto row = HStack({std::move(lineElement), std::move(column), Spacer()}, "lastTextBaseline", 12);
    row.padding(100, Edge::bottom)
        .padding(compact ? 10 : 40, Edge::top)
        .fixedSize(false, true)
        .background(gradient(drawLine.get()))
        .onAppear([=] {
            if (reduceMotion) {
                drawLine.set(true);
                showImage.set(true);
                showText.set(true);
                pending->schedule(displaytime, [=] {
                    showText.set(false);
                    showImage.set(false);
                    drawLine.set(false);
                });
                return;
            }
            drawLine.set(true);
            // Each delay is the previous animation's end: the line takes 0.6 s, the badge 0.3 s,
            // so the advice starts at 0.9 s. Hiding mirrors this from displaytime: 10, 10.3 and
            // 10.6 s.
            pending->schedule(0.6, [=] { showImage.set(true); });
            pending->schedule(0.9, [=] { showText.set(true); });
            pending->schedule(displaytime, [=] { showText.set(false); });
            pending->schedule(displaytime + 0.3, [=] { showImage.set(false); });
            pending->schedule(displaytime + 0.6, [=] { drawLine.set(false); });
        })
        .onDisappear([pending] { pending->cancelAll(); });

    // The spacer takes the height left over and so keeps the row at the top.
    auto content = VStack({std::move(row), Spacer()});
    content.background(ColorFill(platform::ui::Color::clear()));
    return content;
}

} // namespace tovix
