/*
 * Shows a programme's key art with the play control over it and registers the layout for that row.
 * configure() stores the theme, then refreshes the art, the play control and the inset for larger
 * text, in that order. Rows are reused, so the art and play steps also handle an absent value and
 * clear what an earlier programme left. Both outlets must be connected by then; a missing one ends
 * the program.
 */
#include "src/ios/Screens/Show/Cells/VelkShowHeroCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {
constexpr const char* kHeroCellLayout = "VelkShowHeroCell";
constexpr double largerTextLeadingInset = 60;
} // namespace

const std::string& VelkShowHeroCell::reuseIdentifier() {
    static const std::string id = ui::simpleTypeName<VelkShowHeroCell>() + "_Id";
    return id;
}

VelkShowHeroCell::VelkShowHeroCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowHeroCell::refreshHeroKeyartImage(const std::optional<platform::Url>& url) {
    auto& imageView = VELK_OUTLET(kHeroCellLayout, heroImageView);
    setBackgroundColor(theme().backgroundColor());
    setClipsToBounds(false);
    imageView.setBackgroundColor(theme().backgroundColor());
    // Keeps the art in its true colours when the system inverts the screen's colours.
    imageView.setAccessibilityIgnoresInvertColors(true);
    if (!url) {
        // Also drops a download still pending for an earlier programme.
        platform::imagecache::cancelImageLoad(imageView);
        imageView.setImage(nullptr);
        return;
    }
    platform::imagecache::setImage(heroImageView, url);
}

void VelkShowHeroCell::refreshHeroPlay(const std::optional<PlayDescription>& item, const TargetEvent& event) {
    auto& playView = VELK_OUTLET(kHeroCellLayout, heroPlayView);
    configurePlumePlayButton(playView, item, event);
    playView.setAccessibilityIdentifier(std::string(AccessibilityIds::Show::featurePlayButton));
    // Without something to play the whole row is hidden from assistive technology. It is set on
    // both outcomes, so a reused row that has a play item again becomes reachable.
    setAccessibilityElementsHidden(!item.has_value());
}

void VelkShowHeroCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    auto& playView = VELK_OUTLET(kHeroCellLayout, heroPlayView);
    // Made once: a constraint added at every configuration would pile up on a reused row.
    if (!largerTextLeading_)
        largerTextLeading_ = playView.leadingAnchor().constraintEqualTo(
            safeAreaLayoutGuide()->leadingAnchor(), largerTextLeadingInset);
    largerTextLeading_->setActive(true);
}

// The layout file: the key art fills the row, the play control sits on its lower leading corner.
void registerVelkShowHeroCellLayout() {
    ui::LayoutFactories::registerNib(kHeroCellLayout, [](void*) -> std::vector<std::shared_ptr<ui::View>> {
        auto cell = std::make_shared<VelkShowHeroCell>(ui::TableViewCell::CellStyle::default_,
                                                       VelkShowHeroCell::reuseIdentifier());
        // 390 × 9 / 16 is about 219, so the row starts out close to 16:9.
        cell->setFrame(ui::Rect{0, 0, 390, 219});
        auto image = ui::ImageView::create();
        image->setContentMode(ui::ContentMode::scaleAspectFill);
        auto play = PlumeVideoHeroPlayView::decode(ui::Coder{});
        cell->contentView()->addSubview(image);
        // Added after the image, so it is drawn above the art and receives the touches there.
        cell->contentView()->addSubview(play);
        image->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        play->makeConstraints([](ui::ConstraintMaker& m) {
            // In a 219-point row the control's bottom edge lies at 203 and, being 56 high, its top
            // at 147.
            m.bottom().equalToSuperview().offset(-16);
            m.height().equalTo(56);
        });
        cell->heroImageView = image;
        cell->heroPlayView = play;
        return {cell};
    });
}

void VelkShowHeroCell::configure(const Value& value, const TargetEvent& linkEvent) {
    // The theme must be in place first, since refreshHeroKeyartImage() paints the cell and image
    // backgrounds from theme().
    setPreferredTheme(value.theme);
    refreshHeroKeyartImage(value.keyartImageUrl);
    refreshHeroPlay(value.play, linkEvent);
    refreshAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(contentView()));
    setElementKey(value.key);
}

} // namespace tovix
