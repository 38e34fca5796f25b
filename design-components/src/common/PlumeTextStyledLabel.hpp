#pragma once
// The design language's label: draws its text in a named style at the viewer's text size.
// The styled text is built lazily, on the first read of attributedText or the intrinsic size
// after a write of text, textColor, style or language; the platform label's own attributed
// text is the cache. Writes of attributedText are dropped. A text-size change alone rebuilds
// nothing: it shows at the next rebuild. Main thread only.
//
// The members below hide the platform label's: reach them through this type.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/Language.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Label.hpp"

namespace plume {

class PlumeTextStyledLabel : public platform::ui::Label {
public:
    static std::shared_ptr<PlumeTextStyledLabel> create(platform::ui::Rect frame = {});
    explicit PlumeTextStyledLabel(platform::ui::Rect frame = {});
    const char* kindName() const override { return "PlumeTextStyledLabel"; }

    bool attributedTextUpToDate() const { return upToDate_; }
    void setAttributedTextUpToDate(bool upToDate) { upToDate_ = upToDate; }

    const std::optional<PlumeTextStyleName>& plumeTextStyleName() const { return styleName_; }
    void setPlumeTextStyleName(std::optional<PlumeTextStyleName> name);
    const Language& language() const { return language_; }
    void setLanguage(Language language);

    const std::optional<std::string>& text() const { return Label::text(); }
    void setText(std::optional<std::string> text);
    const platform::ui::Color& textColor() const { return Label::textColor(); }
    void setTextColor(platform::ui::Color color);
    // Alignment and font reach the platform label but keep the cached styled text as it is.
    void setTextAlignment(platform::ui::TextAlignment alignment);
    void setFont(platform::ui::Font font);

    // Rebuilds when stale; none without a style or a text.
    std::optional<platform::ui::AttributedString> attributedText() const;
    // Dropped: the label keeps what it had.
    void setAttributedText(std::optional<platform::ui::AttributedString> text);

    platform::ui::Size intrinsicContentSize() const override;

    // The styled string at the current text size, style, colour and language, without touching
    // the cache. A style must be set.
    platform::ui::AttributedString attrString() const;
    // The label's text in a style: the brand face for any language; empty when the table has no
    // such style.
    platform::ui::AttributedString attrStr(platform::ui::ContentSizeCategory for_,
                                           const PlumeTextStyleName& styleName,
                                           const platform::ui::Color& color,
                                           const std::optional<Language>& language) const;

    // How many times the styled text was built into the cache (tests).
    int buildCount() const { return builds_; }

private:
    void rebuildIfStale();
    bool upToDate_ = false;
    std::optional<PlumeTextStyleName> styleName_;
    Language language_ = Language::english();
    int builds_ = 0;
};

// The application-wide text size, whatever a view's own traits say.
platform::ui::ContentSizeCategory preferredContentSizeCategory(const platform::ui::View& view);

} // namespace plume
