/*
 * Checks the classification notice by hosting the view, moving time forward and reading the
 * rendered node tree rather than pixels. A global environment first installs an app package with
 * badge images, which the view needs to find any badge. The fixture shows a notice and condenses
 * the tree into a Seen value; the parameterized tests compare it at given times, or check content
 * and insets, and single tests cover render counts, animations and cancelled steps. The line's
 * path is tested on its own, without a host.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/bundle/Bundle.hpp"
#include "platform/ui/Image.hpp"

#include "platform/core/Text.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Player/Local/Classification/ClassificationView.hpp"
#include "src/ios/Screens/Player/Local/Classification/LineShape.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/DeclarativeTestSupport.hpp"
#include "testing/ProcessWide.hpp"

namespace tovix::tests {
namespace {

using namespace platform::declarative;
using platform::ui::EnvironmentPreset;

// Not in capitals, so the content cases can tell that the view upper-cases it.
const std::string kAdvice = "Strong horror violence, blood and gore";

// An app package with five of the six badges: "classification_pg" is missing.
class BadgePackage : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("velk-badges-" + std::to_string(::getpid()));
        auto resources = folder_ / "Resources";
        std::filesystem::create_directories(resources);
        // One plain image serves for all badges, since the tests tell them apart by asset name and
        // not by picture.
        auto png = platform::ui::Image::solid(platform::ui::Color::fromHex(0xE40521), {24, 24})->pngData();
        for (const char* name : {"classification_g", "classification_m", "classification_ma",
                                 "classification_ma15", "classification_r"}) {
            std::ofstream(resources / (std::string(name) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        }
        // The files are written before the package becomes the main bundle, so no lookup can meet
        // a half-filled folder.
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    void TearDown() override {
        // The main bundle is put back before its folder is deleted.
        bundle_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
};
// Registered while globals are initialised, because gtest wants environments added before the
// tests run. gtest takes ownership and deletes the object, so nothing here may.
[[maybe_unused]] auto* const badgePackage = ::testing::AddGlobalTestEnvironment(new BadgePackage);

// What the notice shows at one moment.
struct Seen {
    // The defaults make Seen{} mean that nothing is shown.
    bool line = false, shade = false, badge = false, advice = false;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "line " << s.line << " shade " << s.shade << " badge " << s.badge << " advice " << s.advice;
}

// Hosts one notice per test. The accessors search the current tree on each call, so call them
// again after time has moved instead of keeping their nodes.
class NoticeTest : public DeclarativeTest {
protected:
    void showNotice(VelkClassificationInfoViewModel model, bool reduceMotion) {
        controller = HostingController::of(ClassificationView(std::move(model), reduceMotion));
        container->addSubview(controller->view());
        // Lets the row's appearance take effect, so tests start with the line drawn and the later
        // steps scheduled; times in advance() count from here.
        runUntilIdle();
    }
    const Node& root() const { return *controller->renderedTree(); }
    const Node& row() const {
        const auto* node = root().findKind("HStack");
        EXPECT_TRUE(node);
        return *node;
    }
    // The line's node is in the tree even while undrawn, so seen() can read its trim without a
    // check. Badge and advice may be absent and give null.
    const Node* line() const { return root().findKind("Shape"); }
    const Node* badge() const { return root().findKind("Image"); }
    const Node* advice() const { return root().findKind("PlumeText"); }
    // Reads the values the nodes are set to, not how far an animation has come: a badge counts as
    // shown from the moment its opacity becomes 1, though its fade takes 0.3 s more.
    Seen seen() const {
        Seen s;
        s.line = number(*line(), "trim", "to") == 1;
        // The row has a background at all times; only the gradient counts as shade, the clear fill
        // that replaces it does not.
        s.shade = row().backgroundNode && row().backgroundNode->kind == "LinearGradient";
        s.badge = badge() && badge()->opacity == 1;
        s.advice = advice() && advice()->opacity == 1;
        return s;
    }

    std::shared_ptr<platform::ui::View> container = platform::ui::View::create();
    std::shared_ptr<HostingController> controller;
};

// One moment of the sequence: at is in seconds after the appearance, and seen is what must show
// once the steps due by then have run.
struct StepCase {
    std::string name;
    bool reduceMotion;
    double at;
    Seen seen;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class NoticeTimelineTest : public NoticeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NoticeTimelineTest, ShowsWhatIsDue) {
    const auto& c = GetParam();
    showNotice({"MA", kAdvice}, c.reduceMotion);
    advance(c.at);
    EXPECT_EQ(seen(), c.seen);
}

// Times just before and exactly at a step pin its due time: at 0.59 the badge is still hidden, at
// 0.6 it shows, so a step due exactly now has run. At 10.3 the advice (10) and badge (10.3) are
// gone while line and shade wait for 10.6. With reduced motion, 9.99 and 10 are the only edge.
INSTANTIATE_TEST_SUITE_P(
    Steps, NoticeTimelineTest,
    ::testing::Values(StepCase{"LineAndShadeAtOnce", false, 0, {true, true, false, false}},
                      StepCase{"BadgeNotBefore0_6", false, 0.59, {true, true, false, false}},
                      StepCase{"BadgeAt0_6", false, 0.6, {true, true, true, false}},
                      StepCase{"AdviceAt0_9", false, 0.9, {true, true, true, true}},
                      StepCase{"AllShownUntil10", false, 9.99, {true, true, true, true}},
                      StepCase{"AdviceGoesAt10", false, 10, {true, true, true, false}},
                      StepCase{"BadgeGoesAt10_3", false, 10.3, {true, true, false, false}},
                      StepCase{"LineAndShadeGoAt10_6", false, 10.6, {false, false, false, false}},
                      StepCase{"ReducedAllAtOnce", true, 0, {true, true, true, true}},
                      StepCase{"ReducedStillAt9_99", true, 9.99, {true, true, true, true}},
                      StepCase{"ReducedAllGoAt10", true, 10, {false, false, false, false}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NoticeTest, ReducedMotionShowsAndHidesInOneUpdateWithoutAnimation) {
    controller = HostingController::of(ClassificationView({"MA", kAdvice}, true));
    // Builds the first tree without running the appearance, which showNotice would have done
    // already; this makes the state before it visible.
    controller->loadViewIfNeeded();
    EXPECT_EQ(seen(), (Seen{})) << "nothing before the row's appearance takes effect";
    auto renders = controller->renderCount();
    runUntilIdle();
    // Three flags are set in one step but cost one render, so no frame shows just some of the
    // elements. Hiding at 10 s adds one more, hence renders + 2 below.
    EXPECT_EQ(controller->renderCount(), renders + 1);
    EXPECT_EQ(seen(), (Seen{true, true, true, true}));
    // The animation modifier is present with a null curve, which is how switched-off animation
    // appears in the tree.
    EXPECT_EQ(modifier(*root().findKind("ZStack"), "animation")->values["curve"].isNull(), true);
    EXPECT_EQ(modifier(*advice(), "animation")->values["curve"].isNull(), true);
    advance(10);
    EXPECT_EQ(controller->renderCount(), renders + 2);
    EXPECT_EQ(seen(), (Seen{}));
}

TEST_F(NoticeTest, WithMotionEachElementHasItsOwnAnimation) {
    showNotice({"MA", kAdvice}, false);
    const auto* lineElement = root().findKind("ZStack");
    EXPECT_EQ(number(*lineElement, "animation", "duration"), 0.6);
    EXPECT_EQ(number(*lineElement, "frame", "width"), 4);
    EXPECT_EQ(padding(*lineElement, Edge::leading), 16);
    EXPECT_EQ(number(*line(), "stroke", "lineWidth"), 4);
    EXPECT_EQ(line()->color, UIColor::tovixTovixPrimary());
    EXPECT_EQ(number(*advice(), "animation", "duration"), 0.3);
    // The outer content is a VStack too, so the column is picked by its maximum width.
    const auto* column = root().find(
        [](const Node& n) { return n.kind == "VStack" && number(n, "frameLimits", "maxWidth") == 328; });
    ASSERT_TRUE(column);
    EXPECT_EQ(number(*column, "frameLimits", "maxWidth"), 328);
    EXPECT_EQ(number(*column, "animation", "duration"), 0.3);
    EXPECT_EQ(number(*column, "layout", "spacing"), 12);
    EXPECT_EQ(padding(row(), Edge::bottom), 100);
    EXPECT_EQ(number(row(), "layout", "spacing"), 12);
    EXPECT_EQ(modifier(row(), "layout")->values["alignment"].asString(), "lastTextBaseline");
    EXPECT_TRUE(modifier(*row().backgroundNode, "ignoresSafeArea"))
        << "the shade reaches under the safe areas";
}

// An absent shownAdvice means no advice node at all; an empty one means a node with empty text.
struct ContentCase {
    std::string name;
    std::string code;
    std::optional<std::string> advice;
    bool badge;
    std::optional<std::string> shownAdvice;
};
void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.name;
}

class NoticeContentTest : public NoticeTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(NoticeContentTest, BadgeOnlyForAKnownCodeAdviceWheneverPresent) {
    const auto& c = GetParam();
    showNotice({c.code, c.advice}, false);
    // One second is past the advice's step at 0.9 s and well before hiding starts, so whatever
    // exists must be fully opaque.
    advance(1);
    EXPECT_EQ(badge() != nullptr, c.badge) << root().outline();
    if (badge()) {
        EXPECT_EQ(badge()->opacity, 1);
        EXPECT_EQ(modifier(*badge(), "renderingMode")->values["mode"].asString(), "original")
            << "in its own colours";
        EXPECT_EQ(number(*badge(), "frame", "width"), 24);
        EXPECT_EQ(number(*badge(), "frame", "height"), 24);
        // The node's text is the asset name: code "MA15" gives "classification_ma15".
        EXPECT_EQ(badge()->text, "classification_" + platform::lowercased(c.code));
    }
    // An assertion, not an expectation, because the lines below dereference the advice node.
    ASSERT_EQ(advice() != nullptr, c.shownAdvice.has_value());
    if (c.shownAdvice) {
        EXPECT_EQ(advice()->children.at(0).text, c.shownAdvice);
        EXPECT_EQ(advice()->children.at(0).styleName, "bodyBold");
        EXPECT_EQ(advice()->color, platform::ui::Color::white());
        EXPECT_EQ(advice()->opacity, 1) << "the advice still fades in";
    }
    EXPECT_TRUE(seen().line);
}

// A badge can be missing for three reasons: "ma" differs in case, "X18" is unknown, and "PG" is
// known but has no image in the test package. In each case the advice is unaffected. Upper-casing
// may lengthen the text: "straße" becomes "STRASSE".
INSTANTIATE_TEST_SUITE_P(
    Content, NoticeContentTest,
    ::testing::Values(ContentCase{"MA", "MA", kAdvice, true, "STRONG HORROR VIOLENCE, BLOOD AND GORE"},
                      ContentCase{"LowerCaseCodeHasNoBadge", "ma", kAdvice, false,
                                  "STRONG HORROR VIOLENCE, BLOOD AND GORE"},
                      ContentCase{"UnknownCode", "X18", std::nullopt, false, std::nullopt},
                      ContentCase{"AdviceAbsent", "M", std::nullopt, true, std::nullopt},
                      ContentCase{"KnownCodeWhoseImageIsMissing", "PG", kAdvice, false,
                                  "STRONG HORROR VIOLENCE, BLOOD AND GORE"},
                      ContentCase{"AdviceEmpty", "G", "", true, ""},
                      ContentCase{"MixedCaseAdviceUpperCased", "MA15", "Sex scenes, straße", true,
                                  "SEX SCENES, STRASSE"}),
    [](const auto& info) { return info.param.name; });

struct InsetCase {
    std::string name;
    std::optional<EnvironmentPreset> preset; // none: no size class
    double top;
};
void PrintTo(const InsetCase& c, std::ostream* os) {
    *os << c.name;
}

class NoticeInsetTest : public NoticeTest, public ::testing::WithParamInterface<InsetCase> {};

// The environment is set before the notice is shown, so the first render already uses it.
TEST_P(NoticeInsetTest, TopInsetFollowsTheSizeClass) {
    if (GetParam().preset) {
        usePreset(*GetParam().preset);
    } else {
        // Starts from the tablet's metrics and clears only the size class, so the inset of 40 must
        // come from the missing class.
        auto metrics = platform::ui::EnvironmentMetrics::of(EnvironmentPreset::tablet);
        metrics.horizontalSizeClass = platform::ui::UserInterfaceSizeClass::unspecified;
        platform::ui::Environment::shared()->apply(metrics);
    }
    showNotice({"M", std::nullopt}, false);
    EXPECT_EQ(padding(row(), Edge::top), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, NoticeInsetTest,
                         ::testing::Values(InsetCase{"Compact", EnvironmentPreset::phonePortrait, 10},
                                           InsetCase{"Regular", EnvironmentPreset::tablet, 40},
                                           InsetCase{"Absent", std::nullopt, 40}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NoticeTest, ASecondAppearanceSchedulesASecondSet) {
    showNotice({"MA", kAdvice}, false);
    advance(5);
    controller->view()->removeFromSuperview();
    container->addSubview(controller->view());
    runUntilIdle();
    // The first set was cancelled when the view left; the second runs from now (t = 5).
    advance(5.5);
    EXPECT_EQ(seen(), (Seen{true, true, true, true})) << "the first set's 10 s step did not run";
    advance(5.1);
    EXPECT_EQ(seen(), (Seen{}));
}

// A notice removed early (the overlay replaces it) leaves no steps behind.
TEST_F(NoticeTest, LeavingThePlayerContainerCancelsThePendingSteps) {
    showNotice({"MA", kAdvice}, false);
    advance(0.7);
    // At 0.7 s the badge's step (0.6) has run and the advice's (0.9) has not, so there are steps
    // left to cancel.
    EXPECT_EQ(seen(), (Seen{true, true, true, false}));
    controller->view()->removeFromSuperview();
    auto renders = controller->renderCount();
    // Ends at 12.7 s, past every due time of the sequence. The flags keep their values from the
    // removal, so what is seen stays the same.
    advance(12);
    EXPECT_EQ(controller->renderCount(), renders) << "no step ran";
    EXPECT_EQ(seen(), (Seen{true, true, true, false}));
}

// Only the height, 80, reaches the path. An empty rectangle still gives two elements, both at 0,0,
// not an empty path.
TEST(LineShapeTest, RunsDownTheLeadingEdgeIgnoringOriginAndWidth) {
    EXPECT_EQ(LineShape().path({12, 30, 4, 80}),
              (ShapePath{{PathElement::Kind::move, {0, 0}}, {PathElement::Kind::line, {0, 80}}}));
    EXPECT_EQ(LineShape().path({0, 0, 0, 0}),
              (ShapePath{{PathElement::Kind::move, {0, 0}}, {PathElement::Kind::line, {0, 0}}}));
}

} // namespace
} // namespace tovix::tests
