#pragma once
// The A–Z table's three views, each from the layout file named after its type
// (registerVelkShowIndexAZCellLayouts()) and registered under its type name and "_Id": a
// programme row, a letter section's header, and the information row at the top of the
// audio-description list. Each is painted wholly by its refresh call, so reuse needs no reset;
// none keeps data. The outlets are required: a missing one stops the program.
// Main thread only; the information row's logo load holds the cell weakly.
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

namespace tovix {

class VelkShowIndexAZCell : public platform::ui::TableViewCell, public VelkThemeable {
public:
    static const std::string& reuseIdentifier();
    explicit VelkShowIndexAZCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowIndexAZCell"; }

    void refreshTitle(const std::string& title);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::View>& separatorView() const { return separatorView_; }

private:
    friend struct VelkShowIndexAZCellLayouts;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::View> separatorView_;
};

class VelkShowIndexAZHeaderCell : public platform::ui::TableViewHeaderFooterView, public VelkThemeable {
public:
    static const std::string& reuseIdentifier();
    explicit VelkShowIndexAZHeaderCell(std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowIndexAZHeaderCell"; }

    // The section's name as the screen gives it (upper-cased).
    void refreshTitle(const std::string& title);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::View>& bkgView() const { return bkgView_; }

private:
    friend struct VelkShowIndexAZCellLayouts;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::View> bkgView_;
};

class VelkShowIndexAZAudioDescCell : public platform::ui::TableViewCell, public VelkThemeable {
public:
    static constexpr const char* titleText = "Audio Descriptions";
    static constexpr const char* descriptionText =
        "Audio Description is an audio track that narrates visual representations on screen. Find out more in";
    static constexpr const char* faqText = "Support & FAQ - Audio Descriptions";
    // The logo's side at the accessibility text sizes.
    static constexpr double largeLogoSide = 50;

    static const std::string& reuseIdentifier();
    explicit VelkShowIndexAZAudioDescCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkShowIndexAZAudioDescCell"; }

    void refreshCell();
    // At an accessibility text size: the 50-point logo and a title of up to two lines that
    // shrinks to fit; at other sizes nothing changes (an earlier enlargement stays).
    void refreshAccessibilityLargerTextEnabled(const UIAccessibilityEnvironment& accessibilityEnvironment);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& faqLabel() const { return faqLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& adLogoImageView() const { return adLogoImageView_; }
    const std::shared_ptr<platform::ui::LayoutConstraint>& audioDescriptionImageViewWidthConstraint() const {
        return widthConstraint_;
    }
    const std::shared_ptr<platform::ui::LayoutConstraint>& audioDescriptionImageViewHeightConstraint() const {
        return heightConstraint_;
    }

private:
    friend struct VelkShowIndexAZCellLayouts;
    std::shared_ptr<VelkShowIndexAZAudioDescCell> self();
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> faqLabel_;
    std::shared_ptr<platform::ui::ImageView> adLogoImageView_;
    std::shared_ptr<platform::ui::LayoutConstraint> widthConstraint_;
    std::shared_ptr<platform::ui::LayoutConstraint> heightConstraint_;
};

// Registers the three layout files; the app at start-up, tests in set-up.
void registerVelkShowIndexAZCellLayouts();

} // namespace tovix
