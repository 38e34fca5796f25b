#pragma once
// The app's text button with an optional leading image: a control (not the platform button)
// whose title is drawn in a design-system text style at the viewer's text size and whose
// content is padded by a padding rule. Built in code with builder constraints; no layout file.
//
// Layout is lazy: a new title, image or padding rule and a text-size change only mark the
// button; each layout pass rebuilds the styled title and remakes the constraints. The
// text-size observer holds the button weakly; the button keeps its token, so the observation
// ends with the button. Disabling adds the not-enabled trait and changes nothing else: a
// screen that wants a dimmed look sets it itself. Main thread only (the observer block runs
// on the posting thread, which for text-size changes is the main thread).
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

// The predefined content insets of a text size: 16 / 26 at accessibility extra large and
// extra-extra large, 16 / 28 at accessibility extra-extra-extra large, 14 / 24 otherwise
// (top and bottom / left and right).
platform::ui::EdgeInsets buttonContentInset(platform::ui::ContentSizeCategory category);

class VelkPaddedButton : public platform::ui::Control {
public:
    // How the content is inset.
    class PaddingRule {
    public:
        struct Custom {
            platform::ui::EdgeInsets insets;
        };
        struct Predefined {};
        struct None {};

        static PaddingRule custom(platform::ui::EdgeInsets insets) { return {Custom{insets}}; }
        static PaddingRule predefined() { return {Predefined{}}; }
        static PaddingRule none() { return {None{}}; }

        bool isCustom() const { return std::holds_alternative<Custom>(value_); }
        bool isPredefined() const { return std::holds_alternative<Predefined>(value_); }
        bool isNone() const { return std::holds_alternative<None>(value_); }
        const Custom* asCustom() const { return std::get_if<Custom>(&value_); }

        // The insets at a text size.
        platform::ui::EdgeInsets insets(platform::ui::ContentSizeCategory category) const;
        bool operator==(const PaddingRule&) const = default;

    private:
        using Value = std::variant<Custom, Predefined, None>;
        PaddingRule(Value value) : value_(value) {}
        Value value_;
    };

    // init(style:): the only way to make the button.
    static std::shared_ptr<VelkPaddedButton>
    create(plume::PlumeTextStyleName style = plume::PlumeTextStyleName::button);
    // init(coder:) is not supported: stops with "init(coder:) has not been implemented".
    [[noreturn]] static std::shared_ptr<VelkPaddedButton> decode(const platform::ui::Coder& coder);

    explicit VelkPaddedButton(plume::PlumeTextStyleName style); // through create()
    const char* kindName() const override { return "VelkPaddedButton"; }

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const plume::PlumeTextStyleName& titleStyle() const { return titleStyle_; }

    const PaddingRule& paddingRule() const { return paddingRule_; }
    // Marks the button for layout.
    virtual void setPaddingRule(PaddingRule rule);
    double imageTitleSpacing() const { return imageTitleSpacing_; }
    // Takes effect at the next layout; marks nothing.
    virtual void setImageTitleSpacing(double spacing);
    const std::optional<platform::ui::Size>& preferredImageSize() const { return preferredImageSize_; }
    // Takes effect at the next layout; marks nothing.
    virtual void setPreferredImageSize(std::optional<platform::ui::Size> size);
    // The trait collection's text size, else (unspecified) the application's.
    virtual platform::ui::ContentSizeCategory contentSizeCategory() const;

    // The title's text and colour, and the accessibility label; marks the button for layout.
    virtual void setTitle(std::optional<std::string> title, platform::ui::Color color);
    // The image, the spacing and the size (absent clears a former one); marks for layout.
    virtual void setImage(std::shared_ptr<platform::ui::Image> image, double imageTitleSpacing,
                          std::optional<platform::ui::Size> preferredImageSize);
    // One more line under the title, added to the button itself; nothing removes a line.
    void underlineButtonTitle(double lineHeight, platform::ui::Color lineColor, double lineOffset);

    // Hides the control's own: the control takes the value, then the traits follow it (the
    // button trait, plus not-enabled while disabled).
    void setEnabled(bool enabled);

    void layoutSubviews() override;

private:
    void configureUI();
    void setupNotification();
    void refreshTitle();
    void refreshLayout();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    PaddingRule paddingRule_ = PaddingRule::predefined();
    plume::PlumeTextStyleName titleStyle_;
    std::shared_ptr<platform::ui::View> contentView_;
    double imageTitleSpacing_ = 0;
    std::optional<platform::ui::Size> preferredImageSize_;
    platform::notifications::NotificationToken contentSizeObserver_;
};

std::ostream& operator<<(std::ostream& os, const VelkPaddedButton::PaddingRule& rule);

} // namespace tovix
