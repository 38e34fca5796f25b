#pragma once
// A collection cell that shows an image above a headline and a description without subviews:
// the texts are laid out with the toolkit's text layout (one storage, layout manager and
// container per text) and, on prepareForDisplay(), the whole card is drawn once into an
// offscreen image at one pixel per point, which draw() then puts into the rectangle drawn.
// Two styled labels (headline large, body card) only carry the texts' styles.
//
// Geometry, W the bounds width: blocks start 16 points from the left and are W wide (so they
// run 16 points past the right edge); the image area is W x W 9/16 at y 16; the headline at
// 32 + W 9/16; the description 16 below the headline's container.
//
// Every write of headline, descriptionText or image lays both texts out again and asks for
// redisplay, but leaves the offline image alone. A size change (bounds, or the frame through
// which the toolkit's lists size their cells) only resizes the containers. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLayout.hpp"

namespace plume {

class PlumeTextKitCell : public platform::ui::CollectionViewCell {
public:
    explicit PlumeTextKitCell(platform::ui::Rect frame = {});
    const char* kindName() const override { return "PlumeTextKitCell"; }

    const std::shared_ptr<PlumeTextStyledLabel> headingLabel;
    const std::shared_ptr<PlumeTextStyledLabel> descriptionLabel;

    virtual const std::string& headline() const { return headline_; }
    virtual void setHeadline(std::string headline);
    virtual const std::string& descriptionText() const { return descriptionText_; }
    virtual void setDescriptionText(std::string text);
    virtual const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<platform::ui::Image> image);

    // Both measured text heights + W 9/16 + 64, with the labels' texts of the last layout.
    virtual double estimateHeight(double for_) const;
    // The height the text layout uses for the string in the width (no line padding).
    static double textHeight(const platform::ui::AttributedString& of, double for_);

    // Renders the offline image now. Before any content write the text blocks are left out.
    void prepareForDisplay();

    void setBounds(platform::ui::Rect bounds) override;
    void setFrame(platform::ui::Rect frame) override;
    void draw(const platform::ui::Rect& rect) override;

    // What the cell holds, for tests.
    const std::optional<platform::ui::TextRange>& headlineGlyphRange() const { return hgr_; }
    const std::optional<platform::ui::TextRange>& descriptionGlyphRange() const { return dgr_; }
    const std::shared_ptr<platform::ui::Image>& offlineImage() const { return offlineImage_; }
    const std::shared_ptr<platform::ui::TextContainer>& headlineContainer() const {
        return headlineContainer_;
    }
    const std::shared_ptr<platform::ui::TextContainer>& descriptionContainer() const {
        return descriptionContainer_;
    }
    const std::shared_ptr<platform::ui::TextStorage>& headlineTextStorage() const {
        return headlineTextStorage_;
    }

protected:
    virtual void commonInit();
    virtual void prepareOffline();

private:
    void setTextViewText();
    void sizeContainers();

    std::shared_ptr<platform::ui::TextStorage> headlineTextStorage_, descriptionTextStorage_;
    std::shared_ptr<platform::ui::LayoutManager> headlineLayout_, descriptionLayout_;
    std::shared_ptr<platform::ui::TextContainer> headlineContainer_, descriptionContainer_;
    std::optional<platform::ui::TextRange> hgr_, dgr_;
    std::shared_ptr<platform::ui::Image> offlineImage_;
    std::string headline_;
    std::string descriptionText_;
    std::shared_ptr<platform::ui::Image> image_;
};

} // namespace plume
