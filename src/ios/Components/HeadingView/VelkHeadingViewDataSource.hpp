#pragma once
// The heading contract: what a section heading shows and what its link button sends. The
// title, the layout, the theme and the button's target event are supplied by every adopter
// (the event is stored by the adopter: the owning screen writes its handler there before the
// heading is configured); the rest have defaults an adopter may replace. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Color.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

// The heading's link button: its link, its text style and what a tap sends.
struct HeadingButtonLinkItem {
    VelkLink link;
    plume::PlumeTextStyleName style;
    TargetEvent event;
};

class VelkHeadingViewDataSource {
public:
    using TextStyleItem = TovixTextValues;
    virtual ~VelkHeadingViewDataSource() = default;

    virtual TextStyleItem primaryTextStyle() const = 0;
    virtual std::optional<TextStyleItem> secondaryTextStyle() const { return std::nullopt; }
    virtual bool isVerticalLayout() const = 0;
    virtual VelkBrandTheme theme() const = 0;
    // 0: no limit.
    virtual std::int64_t primaryTextLineNumber() const { return 0; }
    virtual std::int64_t secondaryTextLineNumber() const { return 0; }
    virtual std::optional<HeadingButtonLinkItem> buttonLinkItem() const { return std::nullopt; }
    virtual std::optional<TargetEvent> buttonTargetEvent() const = 0;
    virtual void setButtonTargetEvent(std::optional<TargetEvent> event) = 0;
    // Changes the stored event in place (read, change, write back).
    virtual void modifyButtonTargetEvent(const std::function<void(std::optional<TargetEvent>&)>& change) {
        auto event = buttonTargetEvent();
        change(event);
        setButtonTargetEvent(std::move(event));
    }
    virtual platform::ui::Color backgroundColor() const { return platform::ui::Color::clear(); }
    virtual float horizontalMargin() const { return 0; }
    virtual float topMargin() const { return 0; }
    virtual float bottomMargin() const { return 0; }
    virtual std::optional<std::string> headingAllyIdentifier() const { return std::nullopt; }
};

} // namespace tovix
