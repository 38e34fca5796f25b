#pragma once
// The content cards laid out by constraint rules made in code: cover, hero, large, light and
// medium. Each makes its rule once, at construction, keeps the constraints it switches in named
// members, and a binding only switches those and changes their constants. Main thread only.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/ios/ContentCard/PlumeContentCardCell.hpp"
#include "platform/ui/LayoutGuide.hpp"

namespace plume {

using ConstraintRef = std::shared_ptr<platform::ui::LayoutConstraint>;
using Constraints = std::vector<ConstraintRef>;

// A rule's constraints as it makes them: each one made joins the cell's every-constraint list,
// a listed one the rule's own list too (the list the rule switches on and off as one).
class RuleMaker {
public:
    explicit RuleMaker(Constraints& all) : all_(all) {}
    ConstraintRef made(ConstraintRef c) {
        all_.push_back(c);
        return c;
    }
    ConstraintRef listed(ConstraintRef c) {
        list_.push_back(made(c));
        return c;
    }
    Constraints list() && { return std::move(list_); }

private:
    Constraints& all_;
    Constraints list_;
};

// The 40-point media indicator in the picture's bottom leading corner.
void listCornerMediaIndicator(RuleMaker& rule, PlumeContentCardCell& cell);

// The time stamp 8 below `above` and lined up with it, its collapsed height (off), and the
// content's bottom at least `bottomMargin` below it.
struct TimeStampRule {
    ConstraintRef top, collapsedHeight;
};
TimeStampRule listTimeStampBelow(RuleMaker& rule, PlumeContentCardCell& cell, platform::ui::View& above,
                                 double bottomMargin);
// A card with a synopsis: the time stamp below it (8 at the bottom), and the headline keeps its
// lines before the synopsis does.
TimeStampRule listTimeStampBelowSynopsis(RuleMaker& rule, PlumeContentCardCell& cell);

// The picture fills the safe area, darkened towards the bottom, the white headline over it.
class PlumeContentCoverCardCell final : public PlumeContentCardCell {
public:
    PlumeContentCoverCardCell();
    const char* kindName() const override { return "PlumeContentCoverCardCell"; }
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    Constraints coverRuleConstraints;

    void commonInit() override;
    std::optional<platform::Url> imageUrl(const PlumeReadContent& content) const override;
    void applyCoverRule();
    Constraints generateCoverCardRules();

private:
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineMedium;
};

// A 4:3 picture, the indicator straddling its bottom edge, an optional topic and a centred
// headline; its height follows its content.
class PlumeContentHeroCardCell final : public PlumeContentCardCell {
public:
    struct PlumeHeroCardConstants {
        static constexpr double imageAspectRatio = 0.75;
        static constexpr double imageHeadingMargin = 18;
        static constexpr double headingTopicMargin = 8;
        static constexpr double bottomMargin = 8;
        static constexpr double mediaIndicatorSide = 40;
    };
    PlumeContentHeroCardCell();
    const char* kindName() const override { return "PlumeContentHeroCardCell"; }
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    ConstraintRef mediaIndicatorBottomConstraint;
    ConstraintRef topicTagHeadlineMarginConstraint;
    ConstraintRef topicTagCollapsedHeightConstraint;

    void commonInit() override;
    void bind(const PlumeReadContent& content) override;
    void setMediaIndicatorImage(std::shared_ptr<platform::ui::Image> image,
                                std::optional<std::string> accessibilityHint) override;
    std::optional<platform::Url> imageUrl(const PlumeReadContent& content) const override;
    void updateTopic() override;
    // Every constraint of the rule, in the order made (they stay active).
    const Constraints& heroRuleConstraints() const { return rule_; }
    void setupHeroCardContraints();

private:
    void updateTopicConstraints();
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineMedium;
    Constraints rule_;
};

// A 16:9 picture with the indicator in its corner, then topic, headline, synopsis and time
// stamp in one column; absent parts collapse.
class PlumeContentLargeCardCell final : public PlumeContentCardCell {
public:
    PlumeContentLargeCardCell();
    const char* kindName() const override { return "PlumeContentLargeCardCell"; }
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    Constraints largeRuleConstraints;
    ConstraintRef imgHeightRatio, imgHeightZero, topicPinToImageView, descriptionHeightZero, descriptionPinToHeading,
        topicTagHeadlineMarginConstraint, topicTagCollapsedHeightConstraint, timeStampToDescriptionConstraint,
        timeStampCollapsedHeightConstraint;
    // Every constraint the rule made, in order (the listed and the switched ones).
    const Constraints& allRuleConstraints() const { return all_; }

    void commonInit() override;
    void bind(const PlumeReadContent& content) override;
    std::optional<platform::Url> imageUrl(const PlumeReadContent& content) const override;
    void updateTopic() override;
    void updateTimeStamp() override;
    void setImageView(bool hidden);
    void setDescriptionLabel(bool hidden);
    void applyLargeCardRules();
    Constraints generateLargeCardRules();

private:
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineMedium;
    Constraints all_;
};

// Text only: topic tag, heading and time stamp.
class PlumeContentLightCardCell final : public PlumeContentCardCell {
public:
    PlumeContentLightCardCell();
    const char* kindName() const override { return "PlumeContentLightCardCell"; }
    ConstraintRef topicTagCollapsedHeightConstraint, timeStampToHeadingConstraint, timeStampCollapsedHeightConstraint;
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    Constraints lightRuleConstraints;
    const Constraints& allRuleConstraints() const { return all_; }

    void commonInit() override;
    void updateTopic() override;
    void updateTimeStamp() override;
    void applyLightRule();
    Constraints generateLightCardRules();

private:
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineMedium;
    Constraints all_;
};

// A small picture in the top trailing corner sized by its ratio, topic and headline beside it,
// synopsis and time stamp below.
class PlumeContentMediumCardCell final : public PlumeContentCardCell {
public:
    enum class ImageRatio { narrow, wide, square };
    static platform::ui::Size imageSize(ImageRatio ratio);
    PlumeContentMediumCardCell();
    const char* kindName() const override { return "PlumeContentMediumCardCell"; }
    const PlumeTextStyleName& headlineStyle() const { return headlineStyle_; }
    void setHeadlineStyle(PlumeTextStyleName style);
    ImageRatio imageRatio = ImageRatio::square;
    Constraints mediumRuleConstraints;
    ConstraintRef imageWidthConstraint, imageHeightConstraint, descriptionTopConstraint, descriptionTopToImage,
        topicTagCollapsedHeightConstraint, timeStampToDescriptionConstraint, timeStampCollapsedHeightConstraint;
    const Constraints& allRuleConstraints() const { return all_; }

    void commonInit() override;
    void updateTopic() override;
    void updateTimeStamp() override;
    void applyMediumRule();
    Constraints generateMediumCardRules();
    void updateImageViewConstraints();
    // The card's binding: the base's, then the image's size and the indicator from the address
    // the record gives (not from an image that may arrive later).
    void bind(const PlumeReadContent& content, ImageRatio imageRatio);
    using PlumeContentCardCell::bind;

private:
    PlumeTextStyleName headlineStyle_ = PlumeTextStyleName::headlineMedium;
    bool showsImage_ = false;
    Constraints all_;
};

} // namespace plume
