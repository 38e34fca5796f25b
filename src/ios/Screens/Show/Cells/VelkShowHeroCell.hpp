#pragma once
// The hero row of the show page: the programme's key art across the row and the hero play
// control over it, which sends the hero's play link to the controller. Without a play item the
// control hides and the screen reader skips the row. At the accessibility text sizes the control
// starts 60 points inside the safe area; that stays.
// Layout file "VelkShowHeroCell" (registerVelkShowHeroCellLayout(); the hero play view's own
// layout file must be registered too). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/Cells/ShowCellSupport.hpp"

namespace tovix {

class VelkShowHeroCell : public platform::ui::TableViewCell,
                         public showcells::OwnThemeable,
                         public VelkDeviceAccessible,
                         public VelkUIConfigurable {
public:
    // "VelkShowHeroCell_Id".
    static const std::string& reuseIdentifier();
    explicit VelkShowHeroCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowHeroCell"; }

    // Outlets.
    std::shared_ptr<platform::ui::ImageView> heroImageView;
    std::shared_ptr<PlumeVideoHeroPlayView> heroPlayView;

    // What the row shows: the page's theme, the key art and the hero's play item.
    struct Value {
        VelkBrandTheme theme;
        std::optional<platform::Url> keyartImageUrl;
        std::optional<PlayDescription> play;
        // The show's element key.
        std::string key;
    };
    // The play control sends `linkEvent`.
    void configure(const Value& value, const TargetEvent& linkEvent);
    void refreshHeroKeyartImage(const std::optional<platform::Url>& url);
    void refreshHeroPlay(const std::optional<PlayDescription>& item, const TargetEvent& event);
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);

    // The larger-text leading constraint, made by the first call at an accessibility size.
    const std::shared_ptr<platform::ui::LayoutConstraint>& largerTextLeadingConstraint() const {
        return largerTextLeading_;
    }

private:
    std::shared_ptr<platform::ui::LayoutConstraint> largerTextLeading_;
};

void registerVelkShowHeroCellLayout();

} // namespace tovix
