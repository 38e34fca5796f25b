#pragma once
// Styled text: a plain string in a named style at the viewer's text size. The brand face, its
// letter spacing and its line height apply to English text only; any other language, or none,
// is drawn in the system font of the style's size and weight. A missing style gives nothing.
// Stateless: any thread (the first call may load the style table and a face).
#include <optional>
#include <string_view>

#include "design-components/src/VelkFontLoader/Language.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyle.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Font.hpp"

namespace plume {

class PlumeFontUtilProtocol {
public:
    virtual ~PlumeFontUtilProtocol() = default;
    virtual std::optional<platform::ui::Font> font(platform::ui::ContentSizeCategory forContentSizeCategory,
                                                   const PlumeTextStyleName& plumeStyleName,
                                                   const std::optional<Language>& language) const;
    virtual bool isSupportedVelkFont(const std::optional<Language>& language) const;
};

class PlumeTextProtocol : public PlumeFontUtilProtocol {
public:
    virtual std::optional<platform::ui::AttributedString>
    attributedString(std::string_view text, platform::ui::ContentSizeCategory contentSizeCategory,
                     const PlumeTextStyleName& styleName, const platform::ui::Color& color,
                     const std::optional<Language>& language, platform::ui::TextAlignment textAlignment,
                     platform::ui::LineBreakMode linebreakMode) const;

protected:
    std::optional<platform::ui::AttributedString>
    attributedStringIOS(std::string_view text, platform::ui::ContentSizeCategory contentSizeCategory,
                        const PlumeTextStyleName& styleName, const platform::ui::Color& color,
                        const std::optional<Language>& language, platform::ui::TextAlignment textAlignment,
                        platform::ui::LineBreakMode linebreakMode) const;
};

// The style at the bucket of a text size in the shared table; none when it has no entry.
std::optional<PlumeTextStyle> plumeStyle(platform::ui::ContentSizeCategory category,
                                         const PlumeTextStyleName& name);

// The platform string's adoption, with the defaults.
std::optional<platform::ui::AttributedString>
attributedString(std::string_view text, platform::ui::ContentSizeCategory for_,
                 const PlumeTextStyleName& styleName,
                 const platform::ui::Color& color = platform::ui::Color::black(),
                 const std::optional<Language>& language = Language::english(),
                 platform::ui::TextAlignment textAlignment = platform::ui::TextAlignment::left,
                 platform::ui::LineBreakMode linebreakMode = platform::ui::LineBreakMode::byTruncatingTail);

} // namespace plume
