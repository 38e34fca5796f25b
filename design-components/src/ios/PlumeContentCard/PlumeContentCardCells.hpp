#pragma once
// The two cards whose views come from layout files: the medium card of the small breakpoint
// (a content card adopting its view's subviews) and the utility card (a title and an action).
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "design-components/src/ios/ContentCard/PlumeContentCardCell.hpp"
#include "design-components/src/ios/PlumeContentCardView/MediumSmallAppliedCardView.hpp"
#include "design-components/src/ios/PlumeContentCardView/UtilityCardView.hpp"

namespace plume {

class PlumeContentMediumSmallAppliedCardCell final : public PlumeContentCardCell {
public:
    enum class ImageRatio { wide, square };
    PlumeContentMediumSmallAppliedCardCell();
    const char* kindName() const override { return "PlumeContentMediumSmallAppliedCardCell"; }

    const std::shared_ptr<MediumSmallAppliedCardView>& cardView() const { return cardView_; }
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    ImageRatio imageRatio() const { return imageRatio_; }
    void setImageRatio(ImageRatio ratio);

    void commonInit() override;
    void bind(const PlumeReadContent& content) override;
    void updateTopic() override;
    void updateTimeStamp() override;
    void didMoveToSuperview() override;
    // Heading, topic, media hint and time stamp: no description.
    std::optional<std::string> accessibilityLabel() const override;

private:
    void updateImageConstraints();
    std::shared_ptr<MediumSmallAppliedCardView> cardView_;
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineSmall;
    ImageRatio imageRatio_ = ImageRatio::wide;
};

class PlumeContentBindable {
public:
    virtual ~PlumeContentBindable() = default;
    virtual void bind(const PlumeReadContent& content) = 0;
};

class PlumeUtilityCard final : public platform::ui::CollectionViewCell, public PlumeContentBindable {
public:
    PlumeUtilityCard();
    const char* kindName() const override { return "PlumeUtilityCard"; }
    const std::shared_ptr<UtilityCardView>& cardView() const { return cardView_; }

    const std::function<void()>& buttonTapped() const { return buttonTapped_; }
    void setButtonTapped(std::function<void()> action);
    const std::string& buttonText() const { return buttonText_; }
    void setButtonText(std::string text);
    const std::string& titleText() const { return titleText_; }
    void setTitleText(std::string text);

    // The headline as the title, the synopsis (or "-") as the button text.
    void bind(const PlumeReadContent& content) override;
    void applySmall() { cardView_->applySmall(); }
    void applyLarge() { cardView_->applyLarge(); }
    // A reused card returns to a new card's state, so no tap runs another item's action.
    void prepareForReuse() override;

    bool isAccessibilityElement() const override { return true; }
    std::optional<std::string> accessibilityLabel() const override { return titleText_; }
    std::vector<std::shared_ptr<platform::ui::AccessibilityCustomAction>> accessibilityCustomActions() const override;

private:
    std::shared_ptr<UtilityCardView> cardView_;
    std::function<void()> buttonTapped_;
    std::string buttonText_;
    std::string titleText_;
};

} // namespace plume
