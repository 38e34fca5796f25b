// The card data sources of rails (ordinary, poster, view-all) and the heading data sources.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "platform/ui/Screen.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCardViewDataSource.hpp"
#include "src/ios/Components/HeadingView/VelkStandardHeadingViewDataSource.hpp"
#include "src/ios/Components/PosterView/PosterViewDataSource.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardViewDataSource.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using S = AggregationViewSection;

// Supplies one page that holds the section kinds a card data source is chosen from, so the cases
// differ in the index path they ask for.
class DataSources : public AggregationTest {
protected:
    // Section 0 is a standard rail of eight cards with a link, so item 8 is its view-all card.
    // Section 1 is a movie rail with one poster, section 2 a lone item and section 3 an items-only
    // collection. The cases address these by number, so a new section belongs at the end.
    std::shared_ptr<ViewModel> page() {
        auto poster = item("poster");
        // The "i" between the slashes is the segment that resizing replaces with a pixel width.
        // The poster has just the portrait picture and the card just the ordinary one, so a path
        // taken from the wrong field would come out absent.
        poster->portraitTitled = "/images/i/poster.jpg";
        auto card = item("card");
        card->thumb = "/images/i/thumb.jpg";
        auto vm = viewModel({rail(collection("Std", {card, item("b"), item("c"), item("d"), item("e"), item("f"),
                                                     item("g"), item("h")},
                                             "s", MixedCollectionType::standard, "/c/s")),
                             rail(collection("Mov", {poster}, "m", MixedCollectionType::movie, "/c/m")),
                             S::item(card), S::itemsOnlyCollection({card})});
        // The constructor sets the window width but no key window width, so it is added here for
        // the sizes the cases expect.
        vm->changeInputs([](auto& in) { in.keyWindowWidth = 375; });
        return vm;
    }
};

TEST_F(DataSources, ChosenByCardKindNewOnEveryCall) {
    auto vm = page();
    // Items 0 to 7 are the cards, so 8 is one past the last of them, where the view-all card
    // stands.
    EXPECT_TRUE(std::dynamic_pointer_cast<ViewAllCardViewDataSource>(vm->cardViewDataSource(IndexPath::forItem(8, 0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<PosterViewDataSource>(vm->cardViewDataSource(IndexPath::forItem(0, 1))));
    // An ordinary rail card, a lone item and an items-only card share one data source type; their
    // differences show in its answers.
    for (auto path : {IndexPath::forItem(0, 0), IndexPath::forItem(0, 2), IndexPath::forItem(0, 3)})
        EXPECT_TRUE(std::dynamic_pointer_cast<VelkAggregationCardViewDataSource>(vm->cardViewDataSource(path)))
            << path;
    // Both results live until the comparison ends, so their addresses can't coincide by reuse:
    // different pointers mean different objects.
    EXPECT_NE(vm->cardViewDataSource(IndexPath::forItem(0, 0)), vm->cardViewDataSource(IndexPath::forItem(0, 0)));
}

TEST_F(DataSources, CardInARailRow) {
    auto vm = page();
    auto card = std::dynamic_pointer_cast<VelkAggregationCardViewDataSource>(vm->cardViewDataSource(IndexPath::forItem(0, 0)));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVerticalLayout());
    EXPECT_FLOAT_EQ(card->horizontalMargin(), 0);
    EXPECT_FLOAT_EQ(card->preferredWidth(traits()), 161);
    // The height is optional, hence the plain comparison. 187.5625 is 187 and 9/16, which a float
    // holds exactly, so no tolerance is needed.
    EXPECT_EQ(card->preferredHeight(traits()), 187.5625f);
    EXPECT_EQ(card->primaryTextStyleItem()->text, "card");
    EXPECT_EQ(card->primaryTextStyleItem()->style, plume::PlumeTextStyleName::bodyBold);
    EXPECT_EQ(card->primaryTextStyleItem()->color, VelkBrandTheme(VelkBrandTheme::defaultTheme).primaryTextColor());
    // A missing subtitle still gives a text item, with empty text and its own colour, whereas the
    // poster source gives no secondary item.
    EXPECT_EQ(card->secondaryTextStyleItem()->text, "");
    EXPECT_EQ(card->secondaryTextStyleItem()->color, VelkBrandTheme(VelkBrandTheme::defaultTheme).secondaryTextColor());
    // The page has no progress model and no continue-watching rail.
    EXPECT_FALSE(card->progressPercentage());
}

TEST_F(DataSources, CardInATableRowOfItsOwn) {
    auto vm = page();
    for (auto path : {IndexPath::forItem(0, 2), IndexPath::forItem(0, 3)}) {
        auto card = vm->cardViewDataSource(path);
        // Outside a rail there is no fixed height to share with neighbours, so the source gives
        // none.
        EXPECT_FALSE(card->preferredHeight(traits())) << path;
        EXPECT_FLOAT_EQ(card->horizontalMargin(), 24) << path;
        EXPECT_FALSE(card->isVerticalLayout()) << path;
    }
    // An accessibility text size turns the same card from the horizontal to the vertical layout.
    vm->changeInputs([](auto& in) { in.contentSize = platform::ui::ContentSizeCategory::accessibilityLarge; });
    EXPECT_TRUE(vm->cardViewDataSource(IndexPath::forItem(0, 2))->isVerticalLayout());
}

TEST_F(DataSources, ImagesAreResizedForTheWidthClass) {
    auto vm = page();
    // Read from the screen so that the expected paths hold on any density: at scale 2 the compact
    // width of 256 becomes 512 in the path, and the regular width of 512 becomes 1024.
    double scale = platform::ui::Screen::main()->scale();
    auto card = vm->cardViewDataSource(IndexPath::forItem(0, 0));
    EXPECT_EQ(card->imagePath(), "/images/" + std::to_string(static_cast<int>(256 * scale)) + "/thumb.jpg");
    // The data source made before the change is asked again, which shows that it reads the view
    // model's inputs on each request instead of keeping the first answer.
    vm->changeInputs([](auto& in) { in.isRegularWidth = true; });
    EXPECT_EQ(card->imagePath(), "/images/" + std::to_string(static_cast<int>(512 * scale)) + "/thumb.jpg");
    // Item 1 has no thumbnail, so there is no path to resize.
    EXPECT_FALSE(vm->cardViewDataSource(IndexPath::forItem(1, 0))->imagePath());
}

TEST_F(DataSources, PosterForwardsToTheViewModel) {
    auto vm = page();
    auto poster = vm->cardViewDataSource(IndexPath::forItem(0, 1));
    double scale = platform::ui::Screen::main()->scale();
    EXPECT_FLOAT_EQ(poster->preferredWidth(traits()), 124);
    // The poster's own width of 124 decides the picture size, so at scale 2 the "i" segment
    // becomes 248.
    EXPECT_EQ(poster->imagePath(traits()), "/images/" + std::to_string(static_cast<int>(124 * scale)) + "/poster.jpg");
    EXPECT_FALSE(poster->imagePath()) << "the plain form keeps the contract's default";
    EXPECT_EQ(poster->primaryTextStyleItem()->text, "poster");
    EXPECT_EQ(poster->primaryTextNumberOfLines(), 2);
    EXPECT_FALSE(poster->secondaryTextStyleItem());
    // The theme changes after the source was made, and the existing source must follow it.
    vm->setPreferredTheme(VelkBrandTheme::light);
    EXPECT_EQ(poster->primaryTextStyleItem()->color, VelkBrandTheme(VelkBrandTheme::light).primaryTextColor());
}

TEST_F(DataSources, ViewAllCard) {
    auto vm = page();
    auto viewAll = vm->cardViewDataSource(IndexPath::forItem(8, 0));
    EXPECT_FLOAT_EQ(viewAll->preferredWidth(traits()), 105);
    // The same height as the ordinary cards of this rail, so the view-all card lines up with them.
    EXPECT_EQ(viewAll->preferredHeight(traits()), 187.5625f);
    EXPECT_FLOAT_EQ(viewAll->verticalMargin(), 13);
    EXPECT_FLOAT_EQ(viewAll->horizontalMargin(), 8);
    vm->changeInputs([](auto& in) { in.isRegularWidth = true; });
    EXPECT_FLOAT_EQ(viewAll->horizontalMargin(), 16) << "the width class the screen passed";
    // Put back so that the checks below run under the compact width again.
    vm->changeInputs([](auto& in) { in.isRegularWidth = false; });
    // Compared with the configuration first and then with the literal text, so both the origin of
    // the title and its default wording are pinned.
    EXPECT_EQ(viewAll->primaryTextStyleItem()->text, VelkConfig::shared()->viewAllTitle);
    EXPECT_EQ(viewAll->primaryTextStyleItem()->text, "View All");
    EXPECT_EQ(viewAll->primaryTextStyleItem()->style, plume::PlumeTextStyleName::bodyCardBold);
    EXPECT_EQ(viewAll->primaryTextStyleItem()->color, VelkBrandTheme(VelkBrandTheme::defaultTheme).accentAlternateColor());
    EXPECT_EQ(viewAll->backgroundColor(), platform::ui::Color::clear());
    // Built by hand at the place after the movie rail's single poster, so the check doesn't rest
    // on the view model choosing a view-all source there. The larger margin comes from the kind of
    // rail.
    auto movieViewAll = ViewAllCardViewDataSource(IndexPath::forItem(1, 1), vm);
    EXPECT_FLOAT_EQ(movieViewAll.verticalMargin(), 48);
}

// ---- headings ----

class Headings : public AggregationTest {
protected:
    // A heading view model whose answers the test sets.
    class HeadingVM : public ViewModel {
    public:
        // The initial value belongs to title alone; description starts absent.
        std::optional<std::string> title = "Rail", description;
        std::optional<plume::PlumeTextStyleName> buttonStyle;
        std::optional<VelkLink> buttonLink;
        std::optional<std::string> headingViewTitle(std::size_t) const override { return title; }
        std::optional<std::string> headingViewDescriptionText(std::size_t) const override { return description; }
        std::optional<plume::PlumeTextStyleName> headingViewButtonStyle(std::size_t) const override { return buttonStyle; }
        std::optional<VelkLink> headingViewButtonLink(std::size_t) const override { return buttonLink; }
        // A value unlike the other margins, so that a heading returning 3 must have asked the view
        // model.
        float headingViewTopMargin(std::size_t) const override { return 3; }
    };
    // Made while the fixture is constructed, after the base constructor has prepared the folder
    // but before SetUp runs. The section list holds one heading, though the overrides above ignore
    // the section index.
    std::shared_ptr<HeadingVM> vm = viewModel<HeadingVM>({S::heading(VelkLink::withTitle("/c", "Rail"))});
    TargetEvent event() {
        // The handler does nothing, because the cases check that an event is present and don't
        // fire it.
        return TargetEvent::make(std::static_pointer_cast<void>(vm), "tap", [](const std::shared_ptr<void>&, const Sender&) {});
    }
};

TEST_F(Headings, TitleAndDescription) {
    // One heading object serves the whole case while the view model's fields change under it, so
    // each later check also shows that nothing was cached.
    VelkStandardHeadingViewDataSource heading(0, false, vm);
    EXPECT_EQ(heading.primaryTextStyle().text, "Rail");
    EXPECT_EQ(heading.primaryTextStyle().style, plume::PlumeTextStyleName::headlineSmall);
    vm->title.reset();
    EXPECT_EQ(heading.primaryTextStyle().text, "") << "an absent title is the empty text";
    EXPECT_FALSE(heading.secondaryTextStyle());
    vm->description = "More";
    vm->setPreferredTheme(VelkBrandTheme::light);
    ASSERT_TRUE(heading.secondaryTextStyle());
    EXPECT_EQ(heading.secondaryTextStyle()->style, plume::PlumeTextStyleName::bodyCard);
    EXPECT_EQ(heading.secondaryTextStyle()->color, UIColor::tovixWhite70()) << "white at 70 % on the light theme too";
    // The heading's own field replaces the default headlineSmall; the view model has no part in
    // it.
    heading.primaryTextStyleName = plume::PlumeTextStyleName::headlineXSmall;
    EXPECT_EQ(heading.primaryTextStyle().style, plume::PlumeTextStyleName::headlineXSmall);
    EXPECT_FLOAT_EQ(heading.horizontalMargin(), 24);
    EXPECT_FLOAT_EQ(heading.topMargin(), 3);
    EXPECT_FLOAT_EQ(heading.bottomMargin(), 0);
    EXPECT_EQ(heading.primaryTextLineNumber(), 0);
}

TEST_F(Headings, ButtonNeedsLinkAndEvent) {
    VelkStandardHeadingViewDataSource heading(0, false, vm);
    // The link alone is not enough. The case then adds the event, swaps the style and takes the
    // link away, which removes the button although the event is still set.
    vm->buttonLink = VelkLink::withTitle("/c", "Rail");
    EXPECT_FALSE(heading.buttonLinkItem()) << "no link button until the screen set its handler";
    heading.setButtonTargetEvent(event());
    ASSERT_TRUE(heading.buttonLinkItem());
    EXPECT_EQ(heading.buttonLinkItem()->style, plume::PlumeTextStyleName::button);
    // A style from the view model wins over the default button style.
    vm->buttonStyle = plume::PlumeTextStyleName::utility;
    EXPECT_EQ(heading.buttonLinkItem()->style, plume::PlumeTextStyleName::utility);
    vm->buttonLink.reset();
    EXPECT_FALSE(heading.buttonLinkItem());
}

TEST_F(Headings, HighlightAndVerticalLayout) {
    // The second argument is the highlight switch, and the two headings differ in nothing else.
    VelkStandardHeadingViewDataSource highlighted(0, true, vm), plain(0, false, vm);
    EXPECT_EQ(highlighted.backgroundColor(), UIColor::tovixTovixLegacyGrey());
    EXPECT_EQ(plain.backgroundColor(), UIColor::tovixDarkCharcoal());
    EXPECT_FALSE(plain.isVerticalLayout());
}

TEST_F(Headings, LargeTitle) {
    // Takes its title and theme directly and needs no view model or section.
    VelkLargeTitleHeadingDatasource title("Category", VelkBrandTheme::defaultTheme);
    EXPECT_EQ(title.primaryTextStyle().text, "Category");
    EXPECT_EQ(title.primaryTextStyle().style, plume::PlumeTextStyleName::headlineLarge) << "no window: not regular";
    EXPECT_FLOAT_EQ(title.topMargin(), 10);
    EXPECT_FLOAT_EQ(title.bottomMargin(), 0);
    EXPECT_FLOAT_EQ(title.horizontalMargin(), 24);
    EXPECT_FALSE(title.isVerticalLayout());
    EXPECT_FALSE(title.buttonLinkItem());
    EXPECT_EQ(title.backgroundColor(), VelkBrandTheme(VelkBrandTheme::defaultTheme).cellOpenBackgroundColor());
}

} // namespace
