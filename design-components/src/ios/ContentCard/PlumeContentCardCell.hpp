#pragma once
// The base of the design library's content cards (cover, hero, large, light, medium and the
// small-breakpoint medium card): the views a card may show, their common styling, the binding
// of one read-content record, the image rendition rule, the topic tag titles, the card's
// accessibility and the taps reported to its delegate. The base places no view and makes no
// constraint: each card lays out its own.
//
// A card's constructor ends by calling its own commonInit(), which runs this base one first
// (the most derived class is the one constructed, so the override runs, as the card types are
// final). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/common/GradientView.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "design-components/src/ios/PlumeReadContent.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace plume {

class PlumeContentCardCell;

// Receives a content card's taps; held weakly by the card.
class CellInteractionDelegate {
public:
    virtual ~CellInteractionDelegate() = default;
    virtual void contentCardCellDidTapAction(PlumeContentCardCell& cell) = 0;
    virtual void contentCardCellDidTapTopic(PlumeContentCardCell& cell) = 0;
};

struct ContentCardTopic {
    std::optional<std::string> id;
    std::optional<std::string> name;
    bool operator==(const ContentCardTopic&) const = default;
};

class PlumeContentCardCell : public platform::ui::CollectionViewCell {
public:
    PlumeContentCardCell();
    const char* kindName() const override { return "PlumeContentCardCell"; }

    std::weak_ptr<CellInteractionDelegate> delegate;
    std::shared_ptr<platform::ui::ImageView> imageView = platform::ui::ImageView::create();
    std::shared_ptr<platform::ui::ImageView> mediaIndicator = platform::ui::ImageView::create();
    std::shared_ptr<platform::ui::Button> topicTagButton = platform::ui::Button::create();
    std::shared_ptr<PlumeTextStyledLabel> headingLabel = PlumeTextStyledLabel::create();
    std::shared_ptr<PlumeTextStyledLabel> descriptionLabel = PlumeTextStyledLabel::create();
    std::shared_ptr<PlumeTextStyledLabel> timeStampLabel = PlumeTextStyledLabel::create();
    std::shared_ptr<platform::ui::Button> actionButton = platform::ui::Button::create();
    const std::shared_ptr<VerticalGradientView>& gradientView() const { return gradientView_; }
    std::optional<std::string> mediaIndicatorAccessibilityHint;
    // The text sizes that count as large.
    const std::vector<platform::ui::ContentSizeCategory>& largeSizeCategories() const { return largeSizeCategories_; }

    const std::optional<ContentCardTopic>& topic() const { return topic_; }
    // Runs updateTopic().
    void setTopic(std::optional<ContentCardTopic> topic);
    const std::optional<std::string>& timeStamp() const { return timeStamp_; }
    // Runs updateTimeStamp().
    void setTimeStamp(std::optional<std::string> timeStamp);

    virtual void didTapActionButton();
    virtual void didTapTopicTagButton();
    virtual void commonInit();

    bool isWide() const;
    bool isNarrow() const { return !isWide(); }
    double sizeRatio() const;
    bool isLargeSizeCategory() const;

    virtual void bind(const PlumeReadContent& content);
    virtual void setMediaIndicatorImage(std::shared_ptr<platform::ui::Image> image,
                                        std::optional<std::string> accessibilityHint);
    // The address of the picture to show: the base takes the square rendition.
    virtual std::optional<platform::Url> imageUrl(const PlumeReadContent& content) const;
    virtual void updateTopic();
    // Text measurement: an absent string is the given width and no height.
    virtual platform::ui::Size estimateSize(const std::optional<platform::ui::AttributedString>& string,
                                            double width) const;
    virtual void updateTimeStamp();

    // The narrowest square rendition; for other ratios the widest, or under the landscape phone
    // and portrait tablet classes the narrowest "-large" one when the widest is an "xlarge".
    std::optional<platform::Url> resolveImageUrl(PlumeImageRatio ratio, const PlumeReadContent& content) const;
    std::optional<platform::ui::AttributedString>
    buttonTitleAttributedString(const std::string& text, platform::ui::ContentSizeCategory category,
                                platform::ui::ControlState state) const;
    platform::ui::Size sizeOfString(const platform::ui::AttributedString& string, double width) const;
    static void set(const std::vector<std::shared_ptr<platform::ui::LayoutConstraint>>& constraints, bool active);
    static SizeClass sizeClass(const platform::ui::TraitCollection& traits);
    bool hasTopic() const;
    // The text followed by "\r\n"; "" for none.
    static std::string accessibilityString(const std::optional<std::string>& text);

    void prepareForReuse() override;
    bool isAccessibilityElement() const override { return true; }
    std::optional<std::string> accessibilityHint() const override { return "Double tap to read"; }
    std::optional<std::string> accessibilityLabel() const override;
    std::vector<std::shared_ptr<platform::ui::AccessibilityCustomAction>> accessibilityCustomActions() const override;

protected:
    // Actions hold this token weakly: a tap after the card is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    const std::shared_ptr<VerticalGradientView> gradientView_ = VerticalGradientView::create();
    const std::vector<platform::ui::ContentSizeCategory> largeSizeCategories_;
    std::optional<ContentCardTopic> topic_;
    std::optional<std::string> timeStamp_;
};

// The height of the text wrapped at width, and the width of the text at height, rounded up to
// whole points.
double heightWithConstrainedWidth(const platform::ui::AttributedString& string, double width);
double widthWithConstrainedHeight(const platform::ui::AttributedString& string, double height);

// A constraint record with its priority, as the card rules make them.
std::shared_ptr<platform::ui::LayoutConstraint>
withPriority(std::shared_ptr<platform::ui::LayoutConstraint> constraint, platform::ui::LayoutPriority priority);

} // namespace plume
