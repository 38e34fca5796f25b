/*
 * Turns the cell's texts and image into one offscreen picture in two stages. A content write
 * passes through the styled labels into the text storages, sizes the containers and records the
 * glyph ranges; prepareForDisplay() then draws image and glyphs into the offline image that draw()
 * shows. After a content write the owner must call prepareForDisplay() again, or the earlier
 * picture stays on screen.
 */
#include "design-components/src/common/PlumeTextKitCell.hpp"

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/MainThread.hpp"

namespace plume {

using platform::ui::AttributedString;
using platform::ui::LayoutManager;
using platform::ui::Rect;
using platform::ui::TextContainer;
using platform::ui::TextStorage;

namespace {
// Height of a 16:9 image: a width of 320 gives 180.
double imageHeight(double width) {
    return width * 9 / 16;
}
} // namespace

PlumeTextKitCell::PlumeTextKitCell(Rect frame)
    : headingLabel(PlumeTextStyledLabel::create()), descriptionLabel(PlumeTextStyledLabel::create()),
      headlineTextStorage_(TextStorage::create()), descriptionTextStorage_(TextStorage::create()),
      headlineLayout_(LayoutManager::create()), descriptionLayout_(LayoutManager::create()),
      headlineContainer_(TextContainer::create({0, 0})),
      descriptionContainer_(TextContainer::create({0, 0})) {
    View::setFrame(frame); // the platform cell's init(frame:); the observer is not running yet
    commonInit();
}

// Wires each text's chain of storage, layout manager and container. As it is called from the
// constructor, a subclass's override does not run for that call.
void PlumeTextKitCell::commonInit() {
    headingLabel->setPlumeTextStyleName(PlumeTextStyleName::headlineLarge);
    descriptionLabel->setPlumeTextStyleName(PlumeTextStyleName::bodyCard);
    headlineContainer_->setSize(bounds().size);
    descriptionContainer_->setSize(bounds().size);
    headlineLayout_->addTextContainer(headlineContainer_);
    descriptionLayout_->addTextContainer(descriptionContainer_);
    headlineTextStorage_->addLayoutManager(headlineLayout_);
    descriptionTextStorage_->addLayoutManager(descriptionLayout_);
}

void PlumeTextKitCell::setHeadline(std::string headline) {
    platform::ui::requireMainThread(kindName(), "setHeadline");
    headline_ = std::move(headline);
    setTextViewText();
}

void PlumeTextKitCell::setDescriptionText(std::string text) {
    platform::ui::requireMainThread(kindName(), "setDescriptionText");
    descriptionText_ = std::move(text);
    setTextViewText();
}

void PlumeTextKitCell::setImage(std::shared_ptr<platform::ui::Image> image) {
    platform::ui::requireMainThread(kindName(), "setImage");
    image_ = std::move(image);
    setTextViewText();
}

// The order matters: attrString() gives the new text in the label's style only once the label has
// it, the containers are measured from those strings, and the glyph ranges depend on the container
// sizes.
void PlumeTextKitCell::setTextViewText() {
    headingLabel->setText(headline_);
    descriptionLabel->setText(descriptionText_);
    headlineTextStorage_->setAttributedString(headingLabel->attrString());
    descriptionTextStorage_->setAttributedString(descriptionLabel->attrString());
    sizeContainers();
    hgr_ = headlineLayout_->glyphRange(*headlineContainer_);
    dgr_ = descriptionLayout_->glyphRange(*descriptionContainer_);
    setNeedsDisplay();
}

void PlumeTextKitCell::sizeContainers() {
    const double w = bounds().size.width;
    headlineContainer_->setSize({w, textHeight(headingLabel->attrString(), w)});
    descriptionContainer_->setSize({w, textHeight(descriptionLabel->attrString(), w)});
}

// Measures with a throwaway storage, layout and container, so the cell's own layout is left
// untouched. The unlimited height keeps long text from being cut off.
double PlumeTextKitCell::textHeight(const AttributedString& of, double for_) {
    auto storage = TextStorage::create(of);
    auto container = TextContainer::create({for_, TextContainer::greatestFiniteMagnitude});
    auto layout = LayoutManager::create();
    layout->addTextContainer(container);
    storage->addLayoutManager(layout);
    container->setLineFragmentPadding(0);
    (void)layout->glyphRange(*container);
    // The discarded glyphRange call above is made for its effect: the text has to be laid out
    // before its used height is read.
    return layout->usedRect(*container).size.height;
}

// The 64 is four gaps of 16: above the image, below it, between the texts and under the
// description. At width 320 with texts 40 and 60 high, the result is 40 + 60 + 180 + 64 = 344.
double PlumeTextKitCell::estimateHeight(double for_) const {
    return textHeight(headingLabel->attrString(), for_) + textHeight(descriptionLabel->attrString(), for_) +
           imageHeight(for_) + 64;
}

void PlumeTextKitCell::prepareForDisplay() {
    platform::ui::requireMainThread(kindName(), "prepareForDisplay");
    prepareOffline();
}

void PlumeTextKitCell::prepareOffline() {
    const double w = bounds().size.width;
    platform::ui::beginImageContext(bounds().size, false, 1);
    const double h = imageHeight(w);
    auto context = platform::ui::GraphicsContext::current();
    // Without an image its area stays empty, and the texts keep their places.
    if (image_)
        context->draw(image_, Rect{16, 16, w, h});
    if (hgr_)
        headlineLayout_->drawGlyphs(*hgr_, {16, 32 + h});
    // At width 320 with a headline container 40 high, the headline starts at y 212 and the
    // description at 212 + 40 + 16 = 268.
    if (dgr_)
        descriptionLayout_->drawGlyphs(*dgr_, {16, 32 + h + headlineContainer_->size().height + 16});
    // The picture must be taken before the context is ended, as it is read from the current
    // context.
    offlineImage_ = platform::ui::imageFromCurrentImageContext();
    platform::ui::endImageContext();
}

// The base call goes first because sizeContainers() reads the new bounds. setFrame follows the
// same order.
void PlumeTextKitCell::setBounds(Rect bounds) {
    CollectionViewCell::setBounds(bounds);
    sizeContainers();
}

void PlumeTextKitCell::setFrame(Rect frame) {
    CollectionViewCell::setFrame(frame);
    sizeContainers();
}

// Until prepareForDisplay() has run there is no picture, and only the base class draws.
void PlumeTextKitCell::draw(const Rect& rect) {
    CollectionViewCell::draw(rect);
    if (!offlineImage_)
        return;
    if (auto context = platform::ui::GraphicsContext::current())
        context->draw(offlineImage_, rect);
}

} // namespace plume
