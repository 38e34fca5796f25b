/*
 * Builds the poster card in code and fills it from a card data source, directly or through the
 * collection cell that hosts it. registerPosterViewLayout() has to run before the first
 * PosterView::create(), which loads the card by its type name; the cell's constructor calls
 * create() as well. After that, configurePoster() writes width, title, image and background into
 * the outlets the builder connected, and describes the card to the screen reader on the hosting
 * cell.
 */
#include "src/ios/Components/PosterView/PosterView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

namespace {

// Stops the program with the outlet's name when it is missing, so callers use the returned
// reference without a null check.
template <class T> T& requiredPosterOutlet(const std::shared_ptr<T>& outlet, const char* name) {
    if (!outlet)
        platform::fatal(std::string("The layout file 'PosterView' left the outlet ") + name +
                        " unconnected.");
    return *outlet;
}

std::vector<std::shared_ptr<platform::ui::View>> buildPosterView(void*) {
    // The image above the title; the width constraint on the poster itself.
    auto poster = std::make_shared<PosterView>(platform::ui::Rect{0, 0, 160, 280});
    auto image = platform::ui::ImageView::create();
    auto title = plume::PlumeTextStyledLabel::create();
    poster->addSubview(image);
    poster->addSubview(title);
    // The height follows the width: a poster 160 wide gets an image 240 high, and with the gap of
    // 8 the title starts at 248.
    image->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.top().leading().trailing().equalToSuperview();
        m.height().equalTo(image->widthAnchor()).multipliedBy(1.5);
    });
    title->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.top().equalTo(image->bottomAnchor()).offset(8);
        m.leading().trailing().equalToSuperview();
        // Only an upper bound, so a short title leaves room below it instead of being stretched to
        // the poster's edge.
        m.bottom().lessThanOrEqualToSuperview();
    });
    // Kept as an outlet because configurePoster() later changes its constant.
    poster->widthConstraint = poster->widthAnchor().constraintEqualToConstant(160);
    poster->widthConstraint->setActive(true);
    poster->primaryLabel = title;
    poster->imageView = image;
    return {poster};
}

} // namespace

PosterView::PosterView(platform::ui::Rect frame) : View(frame) {}

std::shared_ptr<PosterView> PosterView::create() {
    return loadView<PosterView>(platform::ui::simpleTypeName<PosterView>(), nullptr);
}

void PosterView::configurePoster(const VelkCardViewDataSource& dataSource, platform::ui::View& parentCell) {
    platform::ui::requireMainThread(kindName(), "configurePoster");
    const auto traits = traitCollection();
    // Unlike the label and the image view this outlet may be absent; the preferred width is then
    // not applied.
    if (widthConstraint)
        widthConstraint->setConstant(dataSource.preferredWidth(traits));

    auto& label = requiredPosterOutlet(primaryLabel, "primaryLabel");
    if (const auto item = dataSource.primaryTextStyleItem()) {
        tovixText(label, *item);
        label.setNumberOfLines(static_cast<int>(dataSource.primaryTextNumberOfLines()));
    } else {
        label.setText(std::string());
    }

    auto& image = requiredPosterOutlet(imageView, "imageView");
    image.setBackgroundColor(dataSource.theme().imageBackgroundColor());
    image.setAccessibilityIgnoresInvertColors(true);
    if (const auto path = dataSource.imagePath(traits)) {
        loadImagePath(imageView, *path, std::nullopt, false);
    } else {
        // No new load starts here, so the pending one is cancelled first; finishing later, it
        // could fill the image view cleared below.
        cancelImageLoad(image);
        image.setImage(nullptr);
    }

    setBackgroundColor(dataSource.backgroundColor());

    // Has to follow the title step, because the cell's label is copied from the text the title
    // label holds by now.
    parentCell.setIsAccessibilityElement(true);
    parentCell.setAccessibilityLabel(label.text().value_or(""));
    parentCell.setAccessibilityTraits(platform::ui::AccessibilityTraits::button());

    // Comes last so that its two lines win over the line count taken from the data source.
    if (isAccessibilityCategorySetAboveSmall(image)) {
        label.setAdjustsFontSizeToFitWidth(true);
        label.setNumberOfLines(2);
    }
}

PosterCollectionCell::PosterCollectionCell() : poster_(PosterView::create()) {
    configureCommonInit();
}

std::shared_ptr<PosterCollectionCell> PosterCollectionCell::decode(const platform::ui::Coder&) {
    return std::make_shared<PosterCollectionCell>();
}

std::string PosterCollectionCell::reuseIdentifier() {
    return platform::ui::simpleTypeName<PosterCollectionCell>() + "_Id";
}

void PosterCollectionCell::configureCommonInit() {
    contentView()->addSubview(poster_);
    poster_->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    setAccessibilityElements(std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>{poster_});
    poster_->setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

void registerPosterViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<PosterView>(), &buildPosterView);
}

void PosterCollectionCell::configure(const std::shared_ptr<VelkCardViewDataSource>& source,
                                     const std::optional<platform::ui::RowAccessibility>& accessibility) {
    if (source)
        poster_->configurePoster(*source, *this);
    // A reused cell with no item has no key: the last one's would name it.
    setElementKey(source ? source->elementKey() : std::string());
    // Comes after configurePoster(), which sets the cell's label and traits and would otherwise
    // overwrite what is applied here.
    if (accessibility)
        accessibility->applyTo(*this);
}

} // namespace tovix
