#pragma once
// The look of a status badge ("live", "breaking" ...): every case carries the badge's title and
// an optional text-style name. Immutable; no equality, as the type has none. The colours are
// new platform colour values on each read.
#include <optional>
#include <string>
#include <string_view>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/common/Assests/PlumeImageAssetType.hpp"
#include "platform/ui/Color.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"

namespace tovix {

class VelkStatusTheme {
public:
    enum class Case { default_, live, breaking, developing };

    static VelkStatusTheme default_(std::string title,
                                    std::optional<plume::PlumeTextStyleName> styleName = {}) {
        return {Case::default_, std::move(title), styleName};
    }
    static VelkStatusTheme live(std::string title, std::optional<plume::PlumeTextStyleName> styleName = {}) {
        return {Case::live, std::move(title), styleName};
    }
    static VelkStatusTheme breaking(std::string title,
                                    std::optional<plume::PlumeTextStyleName> styleName = {}) {
        return {Case::breaking, std::move(title), styleName};
    }
    static VelkStatusTheme developing(std::string title,
                                      std::optional<plume::PlumeTextStyleName> styleName = {}) {
        return {Case::developing, std::move(title), styleName};
    }

    // The case whose id equals id exactly, in the order default, live, breaking, developing,
    // carrying the title and style name; none for any other id.
    static std::optional<VelkStatusTheme> from(std::string_view id, std::string title,
                                               std::optional<plume::PlumeTextStyleName> styleName);
    static std::optional<VelkStatusTheme> from(std::string_view id, std::string withTitle) {
        return from(id, std::move(withTitle), std::nullopt);
    }
    static plume::PlumeTextStyleName baseStyleName() { return plume::PlumeTextStyleName::button; }

    Case kind() const { return case_; }
    // "default", "live", "breaking" or "developing".
    std::string_view id() const;
    const std::string& title() const { return title_; }
    const std::optional<plume::PlumeTextStyleName>& styleName() const { return styleName_; }
    // The title, the carried style (baseStyleName when none) and foregroundTextColor.
    TovixTextValues textStyle() const;
    // White for breaking, black otherwise (the platform's plain colours).
    platform::ui::Color foregroundTextColor() const;
    platform::ui::Color backgroundColor() const;
    // The radio icon for live; none otherwise.
    std::optional<plume::PlumeImageAssetType> icon() const;

private:
    VelkStatusTheme(Case c, std::string title, std::optional<plume::PlumeTextStyleName> styleName)
        : case_(c), title_(std::move(title)), styleName_(styleName) {}
    Case case_;
    std::string title_;
    std::optional<plume::PlumeTextStyleName> styleName_;
};

} // namespace tovix
