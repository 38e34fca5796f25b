// The more-apps screen: only its own screen type, one controller, the standard header bar.
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace {

using namespace tovix;

struct Kind {
    const char* name;
    VelkScreenType screenType;
    bool makesOne;
};
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}
class MoreAppsKinds : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<Kind> {};
TEST_P(MoreAppsKinds, OnlyItsOwnScreenType) {
    installVelkMoreAppsCoordinatorMaker();
    EXPECT_EQ(VelkMoreAppsCoordinator::create(GetParam().screenType) != nullptr, GetParam().makesOne);
    EXPECT_EQ(GetParam().screenType.instantiateCoordinator() != nullptr, GetParam().makesOne);
    VelkCoordinatorMakers::reset();
}
INSTANTIATE_TEST_SUITE_P(ScreenTypes, MoreAppsKinds,
                         ::testing::Values(Kind{"more_apps", VelkScreenType::velkApps(), true},
                                           Kind{"splash", VelkScreenType::splash(), false},
                                           Kind{"search", VelkScreenType::search(), false},
                                           Kind{"home", VelkScreenType::home(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MoreAppsTest : public platform::ui::tests::UiTest {
protected:
    void TearDown() override {
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
};

TEST_F(MoreAppsTest, OneControllerAndStartChangesNothing) {
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rootViewController(), c->viewController());
    EXPECT_EQ(c->screenType(), VelkScreenType::velkApps());
    c->start();
    EXPECT_FALSE(c->viewController()->isViewLoaded());
    EXPECT_FALSE(c->delegate.lock());
}

TEST_F(MoreAppsTest, HeaderBarWithLogoAndSearchAndNoTitle) {
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    auto view = c->viewController()->view();
    ASSERT_TRUE(view);
    auto& item = c->viewController()->navigationItem();
    EXPECT_FALSE(item.title);
    // Left: menu and logo; right: profiles, spacer, search, spacer, cast.
    EXPECT_EQ(item.leftBarButtonItems.size(), 2u);
    EXPECT_EQ(item.rightBarButtonItems.size(), 5u);
}

TEST_F(MoreAppsTest, ContentComesFromItsLayoutFileWhenThereIsOne) {
    auto content = platform::ui::View::create({0, 0, 390, 844});
    content->setAccessibilityIdentifier("more apps content");
    platform::ui::LayoutFactories::registerNib("VelkMoreAppsViewController", [content](void*) {
        return std::vector<std::shared_ptr<platform::ui::View>>{content};
    });
    auto c = VelkMoreAppsCoordinator::create(VelkScreenType::velkApps());
    EXPECT_EQ(c->viewController()->view(), content);
}

} // namespace
