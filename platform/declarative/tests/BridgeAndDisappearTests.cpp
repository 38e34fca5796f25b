/*
 * Renders a small screen through a hosting controller and checks how a bridged toolkit view and
 * the appear and disappear actions behave as the tree changes. A test assigns a published
 * property, runs the main queue until idle so the render takes place, then reads the rendered tree
 * and two shared logs, one written by the bridge and one by the node handlers. The last test
 * exercises the effect view alone, without a host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/declarative/HostingController.hpp"
#include "platform/declarative/ViewRepresentable.hpp"
#include "platform/ui/VisualEffectView.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::declarative;

namespace {

class Switches : public ObservableObject {
public:
    Published<bool> blurred{*this, false};
    Published<bool> hidden{*this, false};
};

// Counts what the host asks of it.
struct Calls {
    int makes = 0;
    std::vector<std::optional<ui::VisualEffect>> updates;
};

// Each body() call builds a new value of this type, so the counts sit behind a shared pointer,
// while the effect is just that render's input.
struct Backdrop {
    using UIViewType = ui::VisualEffectView;
    std::optional<ui::VisualEffect> effect;
    std::shared_ptr<Calls> calls;
    std::string name() const { return "Backdrop"; }
    std::shared_ptr<ui::VisualEffectView> makeUIView() const {
        ++calls->makes;
        return ui::VisualEffectView::create();
    }
    void updateUIView(ui::VisualEffectView& view) const {
        // Logged even when the effect is absent, so the number of entries equals the number of
        // update calls.
        calls->updates.push_back(effect);
        view.setEffect(effect);
    }
};

struct Screen {
    std::shared_ptr<Switches> model;
    std::shared_ptr<Calls> calls;
    std::shared_ptr<std::vector<std::string>> events;
    std::string name() const { return "Screen"; }
    Node body(Context& context) const {
        // Without this, assigning a switch would not make the host render this screen again.
        context.observe(model);
        std::vector<Node> children;
        // Leaving the child out, not hiding it, is what takes its node off the tree.
        if (!model->hidden.get()) {
            auto effect = model->blurred.get()
                              ? std::optional(ui::VisualEffect::blur(ui::BlurEffectStyle::dark))
                              : std::nullopt;
            children.push_back(bridge(Backdrop{effect, calls})
                                   .onAppear([e = events] { e->push_back("backdrop appeared"); })
                                   .onDisappear([e = events] { e->push_back("backdrop disappeared"); })
                                   .identified("backdrop"));
        }
        // Without the backdrop this child moves from index 1 to 0. Its id keeps it the same node;
        // known by position and kind, it would seem to leave and come back.
        children.push_back(Verbatim("Close")
                               .onAppear([e = events] { e->push_back("close appeared"); })
                               .onDisappear([e = events] { e->push_back("close disappeared"); })
                               .identified("close"));
        return ZStack(std::move(children));
    }
};

class BridgeTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        controller = HostingController::of(Screen{model, calls, events});
        // The first render happens here, so a test can read the tree before it runs the queue.
        controller->loadViewIfNeeded();
    }
    const Node& tree() const { return *controller->renderedTree(); }
    const Node* backdrop() const { return tree().findKind("Backdrop"); }

    std::shared_ptr<Switches> model = std::make_shared<Switches>();
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<HostingController> controller;
};

TEST_F(BridgeTest, TheViewIsMadeOnceThenUpdatedAtEveryRender) {
    ASSERT_TRUE(backdrop());
    EXPECT_EQ(calls->makes, 1);
    ASSERT_EQ(calls->updates.size(), 1u) << "updated right after it was made";
    EXPECT_EQ(calls->updates[0], std::nullopt);
    // Holding the view keeps it alive, so the later equality check can't be met by a new view at a
    // reused address.
    auto view = std::dynamic_pointer_cast<ui::VisualEffectView>(backdrop()->bridgedView);
    ASSERT_TRUE(view);
    EXPECT_EQ(controller->bridgedView(backdrop()->path), view);
    EXPECT_FALSE(view->effect()) << "no effect: a plain view";

    model->blurred = true;
    runUntilIdle();
    EXPECT_EQ(calls->makes, 1);
    EXPECT_EQ(backdrop()->bridgedView, view) << "the same view across renders";
    EXPECT_EQ(view->effect(), ui::VisualEffect::blur(ui::BlurEffectStyle::dark));

    model->blurred = false;
    runUntilIdle();
    EXPECT_FALSE(view->effect()) << "an absent effect clears it";
}

TEST_F(BridgeTest, ANodeThatLeavesTheTreeDropsItsViewAndDisappears) {
    // Copied, because the node can't be looked up once it has left the tree.
    auto path = backdrop()->path;
    events->clear();
    model->hidden = true;
    runUntilIdle();
    EXPECT_FALSE(controller->bridgedView(path));
    // The exact match also shows that the close text, though now first, neither disappeared nor
    // appeared again.
    EXPECT_EQ(*events, std::vector<std::string>{"backdrop disappeared"});

    model->hidden = false;
    runUntilIdle();
    EXPECT_EQ(calls->makes, 2) << "a node that comes back gets a new view";
    EXPECT_EQ(events->back(), "backdrop appeared");
}

TEST_F(BridgeTest, LeavingTheSuperviewTakesTheTreeOffScreenUntilItIsBack) {
    auto container = ui::View::create();
    container->addSubview(controller->view());
    runUntilIdle();
    EXPECT_TRUE(controller->isOnScreen());
    EXPECT_EQ(*events, (std::vector<std::string>{"backdrop appeared", "close appeared"}))
        << "entering the first superview is no new appearance";

    events->clear();
    controller->view()->removeFromSuperview();
    // The queue is not run first: the state and the actions must have changed by the time the
    // removal returns.
    EXPECT_FALSE(controller->isOnScreen());
    EXPECT_EQ(*events, (std::vector<std::string>{"backdrop disappeared", "close disappeared"}));

    events->clear();
    model->hidden = true;
    // Run between the two assignments so that one render sees the backdrop gone; with a single run
    // at the end, the render would only see it present.
    runUntilIdle();
    model->hidden = false;
    runUntilIdle();
    EXPECT_TRUE(events->empty()) << "off screen: renders run no appear or disappear actions";

    container->addSubview(controller->view());
    runUntilIdle();
    EXPECT_EQ(*events, (std::vector<std::string>{"backdrop appeared", "close appeared"}));
}

TEST(VisualEffectViewTest, TheEffectIsARecordThatDescribeShows) {
    auto view = ui::VisualEffectView::create(ui::VisualEffect::blur(ui::BlurEffectStyle::dark));
    EXPECT_EQ(view->effect(), ui::VisualEffect::blur(ui::BlurEffectStyle::dark));
    EXPECT_NE(view->describe().find("effect blur dark"), std::string::npos) << view->describe();
    view->setEffect(std::nullopt);
    EXPECT_NE(view->describe().find("no effect"), std::string::npos) << view->describe();
}

} // namespace
