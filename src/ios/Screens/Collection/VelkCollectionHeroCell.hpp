#pragma once
// The collection page's hero row: the highlight item's image under a dark diagonal gradient,
// its titles and description, a status badge and a rich-media badge. Built by the layout-file
// factory "VelkCollectionHeroCell" (registerVelkCollectionHeroCellLayout()); its outlets are
// required: touching a missing one stops the program. It keeps no data: the page calls the
// seven refresh operations on every configure and each sets everything it touches.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Components/CardView/VelkRichMediaOverlayView.hpp"
#include "src/shared/Components/CardView/VelkRichMediaType.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"

namespace tovix {

class VelkCollectionHeroCell : public platform::ui::TableViewCell, public VelkDeviceAccessible, public VelkThemeable {
public:
    static const std::string& reuseIdentifier();
    const char* kindName() const override { return "VelkCollectionHeroCell"; }

    void refreshBackground();
    // The request width is the main screen's, in whole points; `width` is not used for it.
    void refreshImage(const std::optional<std::string>& path, float width);
    void refreshPrimaryTitle(const std::optional<std::string>& text);
    void refreshSecondaryTitle(const std::optional<std::string>& text);
    void refreshDescription(const std::optional<std::string>& text);
    // None hides the badge; the label keeps what it showed.
    void refreshStatus(const std::optional<VelkStatusTheme>& status);
    void refreshRichmediaOverlay(const VelkRichMediaType& richMedia);

    // As the collection page's first row.
    struct Value {
        std::optional<std::string> imagePath;
        float width = 0;
        std::optional<std::string> primaryTitle, secondaryTitle, description;
        std::optional<VelkStatusTheme> status;
        VelkRichMediaType richMedia;
        platform::ui::RowAccessibility accessibility;
    };
    void configure(const Value& value);

    // ---- outlets (the layout file's factory connects them)
    std::shared_ptr<platform::ui::ImageView> heroImageview;
    std::shared_ptr<VelkGradientView> overlayContainer;
    std::shared_ptr<VelkGradientView> gradientView;
    std::shared_ptr<platform::ui::View> overlayInnerContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> secondaryLabel;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel;
    std::shared_ptr<VelkRichMediaOverlayView> richMediaView;
    std::shared_ptr<platform::ui::View> statusContainer;
    std::shared_ptr<plume::PlumeTextStyledLabel> statusLabel;
    std::shared_ptr<platform::ui::LayoutConstraint> overlayInnerLeading;
    std::shared_ptr<platform::ui::LayoutConstraint> overlayInnerTrailing;
    std::shared_ptr<platform::ui::LayoutConstraint> overlayInnerTop;
    std::shared_ptr<platform::ui::LayoutConstraint> overlayInnerBottom;
    std::shared_ptr<platform::ui::LayoutConstraint> primaryTopVertical;
    std::shared_ptr<platform::ui::LayoutConstraint> secondaryTopVertical;
    std::shared_ptr<platform::ui::LayoutConstraint> descriptionTopVertical;
    std::shared_ptr<platform::ui::LayoutConstraint> richMediaTopVertical;

    const std::shared_ptr<const VelkConfig> velkConfig = VelkConfig::shared();

private:
    void refreshText(const std::shared_ptr<plume::PlumeTextStyledLabel>& label, const char* labelName,
                     const std::optional<std::string>& text, const plume::PlumeTextStyleName& style,
                     platform::ui::Color colour, const std::shared_ptr<platform::ui::LayoutConstraint>& gap,
                     const char* gapName, double regular, double compact);
};

// Registers the "VelkCollectionHeroCell" layout file's factory.
void registerVelkCollectionHeroCellLayout();

} // namespace tovix
