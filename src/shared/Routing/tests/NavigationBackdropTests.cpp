// What a page of the app's navigation controller leaves visible behind it: a page whose own view
// paints nothing still covers what lies under the stack, except when the controller is presented
// over what is below it on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace {

using platform::ui::ModalPresentationStyle;
using tovix::VelkNavigationController;

struct BackdropRow {
    const char* name;
    std::optional<ModalPresentationStyle> presented; // none: the window's root
    bool covers;
};
void PrintTo(const BackdropRow& r, std::ostream* os) {
    *os << r.name;
}

class NavigationBackdrop : public platform::ui::tests::UiTest,
                           public ::testing::WithParamInterface<BackdropRow> {};

TEST_P(NavigationBackdrop, APageThatPaintsNothingCoversWhatIsBehindTheStack) {
    const auto& row = GetParam();
    auto window = platform::ui::Window::create();
    auto below = platform::ui::ViewController::create();
    auto first = platform::ui::ViewController::create();
    auto nav = VelkNavigationController::create(first);
    if (row.presented) {
        window->setRootViewController(below);
        window->makeKeyAndVisible();
        nav->modalPresentationStyle = *row.presented;
        below->present(nav, false, nullptr);
    } else {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    runUntilIdle();
    // The page pushed paints nothing of its own.
    nav->pushViewController(platform::ui::ViewController::create(), false);
    runUntilIdle();
    ASSERT_FALSE(nav->topViewController()->view()->backgroundColor());
    const auto backdrop = nav->view();
    const bool covers = backdrop->isOpaque() && backdrop->alpha() == 1 && backdrop->backgroundColor() &&
                        backdrop->backgroundColor()->alpha == 1;
    EXPECT_EQ(covers, row.covers);
    if (row.covers) {
        EXPECT_EQ(backdrop->backgroundColor(),
                  tovix::VelkBrandTheme(tovix::VelkBrandTheme::defaultTheme).backgroundColor());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NavigationBackdrop,
    ::testing::Values(BackdropRow{"WindowRoot", std::nullopt, true},
                      BackdropRow{"PresentedFullScreen", ModalPresentationStyle::fullScreen, true},
                      BackdropRow{"PresentedFormSheet", ModalPresentationStyle::formSheet, true},
                      BackdropRow{"PresentedOverFullScreen", ModalPresentationStyle::overFullScreen, false},
                      BackdropRow{"PresentedOverCurrentContext", ModalPresentationStyle::overCurrentContext,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
