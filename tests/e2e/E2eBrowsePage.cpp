// The browse page on the real start-up: the app launched by the device shell in virtual time on
// the in-process services, signed in, its menu fetched; then a browse page is made from the menu
// the app holds, laid out and tapped the way the search screen will embed it. One launch per
// suite (ctest runs each suite alone).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Window.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseCells.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseViewController.hpp"
#include "testing/MainQueuePump.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

namespace ui = platform::ui;

// Const and shared by both suites: each test copies it and appends its own avatar tap, which
// decides whose menu is fetched.
const std::vector<std::string> kSignIn = e2e::signIn("family@example.org", "sample-family");

class RecordingDelegate final : public tovix::VelkBrowseViewControllerDelegate {
public:
    // Both callbacks append to this one list, so a test can check the order between them as well
    // as the calls themselves.
    std::vector<std::string> calls;
    void browseViewControllerDidTap(const tovix::VelkLink& link) override { calls.push_back("link " + link.path); }
    void browseViewRequestDismissKeyboard() override { calls.push_back("dismiss keyboard"); }
};

// What the page showed, read from its tree.
struct Page {
    std::optional<std::string> header;
    std::vector<std::string> channels;     // accessibility labels
    // A tile with no image load adds nothing here, so this list can be shorter than channels and
    // its indexes then no longer match.
    std::vector<std::string> logos;        // the logo loads the tiles started
    std::vector<std::string> categories;   // names drawn
    std::vector<std::string> dramaTap;     // what a tap on "Drama" reported
};

// Needs the app already running with its menu fetched, since the page takes no menu from here.
// Every cast that finds no view of the expected type is skipped, so something missing shows up as
// an absent entry, not a crash.
Page readPage() {
    Page page;
    auto screen = tovix::VelkBrowseViewController::create();
    // The local pointer keeps the recorder alive through the tap and until its calls are copied
    // out.
    auto delegate = std::make_shared<RecordingDelegate>();
    screen->delegate = delegate;
    // The height leaves room for both sections without scrolling, as the loops below read only the
    // cells the list can hand out.
    auto window = ui::Window::create(ui::Rect{0, 0, 375, 3000});
    window->setRootViewController(screen);
    window->layoutIfNeeded();
    // Work queued on the main queue by the layout has to run before the tree is read.
    testing::MainQueuePump::runUntilIdle();
    auto list = screen->collectionView();
    if (auto header = std::dynamic_pointer_cast<tovix::VelkBrowseHeaderView>(
            list->supplementaryView(ui::CollectionView::elementKindSectionHeader, ui::IndexPath::forItem(0, 0))))
        page.header = header->titleLabel()->text();
    for (std::size_t i = 0; i < list->numberOfItems(0); ++i)
        if (auto tile = std::dynamic_pointer_cast<tovix::VelkBrowseChannelCell>(list->cellForItem(ui::IndexPath::forItem(i, 0)))) {
            page.channels.push_back(tile->accessibilityLabel().value_or("?"));
            if (auto token = platform::imagecache::currentToken(*tile->imageView()))
                page.logos.push_back(token->url().absoluteString());
        }
    // Only the index is noted in the loop; the tap waits until every category name is read, so its
    // effects can't disturb the reading. With no "Drama" tile nothing is tapped and dramaTap stays
    // empty.
    std::optional<std::size_t> drama;
    for (std::size_t i = 0; i < list->numberOfItems(1); ++i)
        if (auto tile = std::dynamic_pointer_cast<tovix::VelkBrowseCategoryCell>(list->cellForItem(ui::IndexPath::forItem(i, 1)))) {
            page.categories.push_back(tile->titleLabel()->text().value_or("?"));
            if (page.categories.back() == "Drama")
                drama = i;
        }
    if (drama)
        list->tapItem(ui::IndexPath::forItem(*drama, 1));
    page.dramaTap = delegate->calls;
    window->setRootViewController(nullptr);
    return page;
}

// The page is read inside the callback, while the launched app is still up. If the callback never
// runs, the returned page is empty and the caller's expectations fail.
Page launchAndRead(const std::string& name, const std::vector<std::string>& script, std::string& output) {
    e2e::appLaunchedInThisProcess = true;
    Page page;
    e2e::StateFolder state(name);
    auto run = e2e::playInThisProcess(state.path(), script, [&](const std::string&) { page = readPage(); });
    output = run.output;
    // ASSERT_EQ can't be used in a function that returns a value, so a failed run is recorded and
    // the page still goes back to the caller.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    return page;
}

TEST(E2eBrowsePageAdult, ShowsEveryChannelWithItsLogoAndTheCategoriesInMenuOrder) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string output;
    auto script = kSignIn;
    script.insert(script.end(), {"tap fran-avatar-2-image", "wait 5"});
    auto page = launchAndRead("browse-adult", script, output);
    EXPECT_EQ(page.header, "Browse") << output;
    EXPECT_EQ(page.channels,
              (std::vector<std::string>{"Tovix One", "Tovix Two", "Tovix Kids", "Tovix News", "Zinnet"}));
    // Stops the test here on a wrong count, because the loop below indexes logos by position.
    ASSERT_EQ(page.logos.size(), 5u) << "every channel tile loads its logo";
    // In the same order as the channel names above: "velk4kids" at index 2 is the logo of "Tovix
    // Kids".
    const std::vector<std::string> ids{"tovix1", "tovix2", "velk4kids", "news", "velk3"};
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_NE(page.logos[i].find("channel-" + ids[i]), std::string::npos) << page.logos[i];
    EXPECT_EQ(page.categories, (std::vector<std::string>{"Drama", "Comedy", "Documentary", "News", "Arts & Culture",
                                                         "Lifestyle"}));
    EXPECT_EQ(page.dramaTap, (std::vector<std::string>{"dismiss keyboard", "link /category/drama"}));
}

TEST(E2eBrowsePageChild, KitSeesOnlyTheChildrensChannel) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string output;
    auto script = kSignIn;
    script.insert(script.end(), {"tap kit-avatar-5-image", "wait 5"});
    auto page = launchAndRead("browse-child", script, output);
    // Compares the whole list, so one extra channel fails the test just as a missing one does.
    EXPECT_EQ(page.channels, (std::vector<std::string>{"Tovix Kids"})) << output;
    ASSERT_EQ(page.logos.size(), 1u);
    EXPECT_NE(page.logos[0].find("channel-velk4kids"), std::string::npos)
        << page.logos[0];
}

} // namespace
