#pragma once
// The collapsible product alert banner: title, message, an optional link, "Dismiss" and a
// chevron control that shows or hides the lower area. Made only by create(), from the layout
// file "VelkProductAlertView" (registerVelkProductAlertViewLayout()).
//
// The banner keeps no state but what its host sets (isCollapsed, topPadding); every tap goes
// to the host through the target events it hands in, registered once per (target, action,
// event): a new configuration with the same host adds nothing, another target replaces the
// earlier one. Each of the two text buttons carries one underline however often the banner
// is configured. Setting isCollapsed hides the lower area at once; the chevron and its label
// follow at the next configureView. Main thread only.
#include <memory>
#include <optional>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/View.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/shared/Components/ProductAlert/VelkProductAlertDataSource.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkProductAlertView : public platform::ui::View {
public:
    static constexpr const char* moreDetailsLabel = "More details";
    static constexpr const char* hideDetailsLabel = "Hide details";
    static constexpr const char* dismissTitle = "Dismiss";

    // The banner from its layout file; a missing file stops the program.
    static std::shared_ptr<VelkProductAlertView> create();
    VelkProductAlertView(); // the outlets absent; use create()
    const char* kindName() const override { return "VelkProductAlertView"; }

    // Outlets (the layout file connects them).
    virtual std::shared_ptr<platform::ui::View> topAreaContainer() const { return topAreaContainer_; }
    virtual void setTopAreaContainer(std::shared_ptr<platform::ui::View> v) { topAreaContainer_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::View> bottomAreaContainer() const { return bottomAreaContainer_; }
    virtual void setBottomAreaContainer(std::shared_ptr<platform::ui::View> v) { bottomAreaContainer_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::Button> expandCollapseButton() const { return expandCollapseButton_; }
    virtual void setExpandCollapseButton(std::shared_ptr<platform::ui::Button> v) { expandCollapseButton_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::ImageView> expandCollapseImageView() const { return expandCollapseImageView_; }
    virtual void setExpandCollapseImageView(std::shared_ptr<platform::ui::ImageView> v) {
        expandCollapseImageView_ = std::move(v);
    }
    virtual std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel() const { return titleLabel_; }
    virtual void setTitleLabel(std::shared_ptr<plume::PlumeTextStyledLabel> v) { titleLabel_ = std::move(v); }
    virtual std::shared_ptr<plume::PlumeTextStyledLabel> messageLabel() const { return messageLabel_; }
    virtual void setMessageLabel(std::shared_ptr<plume::PlumeTextStyledLabel> v) { messageLabel_ = std::move(v); }
    virtual std::shared_ptr<VelkLinkButton> linkButton() const { return linkButton_; }
    virtual void setLinkButton(std::shared_ptr<VelkLinkButton> v) { linkButton_ = std::move(v); }
    virtual std::shared_ptr<VelkLinkButton> dismissButton() const { return dismissButton_; }
    virtual void setDismissButton(std::shared_ptr<VelkLinkButton> v) { dismissButton_ = std::move(v); }
    virtual std::shared_ptr<platform::ui::LayoutConstraint> topConstraint() const { return topConstraint_; }
    virtual void setTopConstraint(std::shared_ptr<platform::ui::LayoutConstraint> v) { topConstraint_ = std::move(v); }

    virtual bool isCollapsed() const { return isCollapsed_; }
    // Hides or shows the lower area at once.
    virtual void setIsCollapsed(bool value);
    virtual double topPadding() const { return topPadding_; }
    // The distance of the content from the top edge.
    virtual void setTopPadding(double value);

    // Fills the whole banner: title, expand/collapse control, message, link and dismiss,
    // accessibility, lower area.
    void configureView(const VelkProductAlertDataSource& dataSource, const TargetEvent& linkTargetEvent,
                       const TargetEvent& dismissTargetEvent, const TargetEvent& expandCollapseTargetEvent);

private:
    friend struct VelkProductAlertViewLayout;
    template <class T> T& outlet(const std::shared_ptr<T>& value, const char* name) const;
    void configureTitle(const VelkProductAlertDataSource& dataSource);
    void configureExpandCollapseButton(const VelkProductAlertDataSource& dataSource, const TargetEvent& event);
    void configureMessage(const VelkProductAlertDataSource& dataSource);
    void configureLink(const VelkProductAlertDataSource& dataSource, const TargetEvent& linkEvent,
                       const TargetEvent& dismissEvent);
    void configureAccessibility();
    void underlineOnce(platform::ui::Button& button, std::weak_ptr<platform::ui::View>& bar);

    std::shared_ptr<platform::ui::View> topAreaContainer_;
    std::shared_ptr<platform::ui::View> bottomAreaContainer_;
    std::shared_ptr<platform::ui::Button> expandCollapseButton_;
    std::shared_ptr<platform::ui::ImageView> expandCollapseImageView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> messageLabel_;
    std::shared_ptr<VelkLinkButton> linkButton_;
    std::shared_ptr<VelkLinkButton> dismissButton_;
    std::shared_ptr<platform::ui::LayoutConstraint> topConstraint_;
    bool isCollapsed_ = false;
    double topPadding_ = 0;
    // The underline each text button got from this banner.
    std::weak_ptr<platform::ui::View> linkUnderline_, dismissUnderline_;
};

// The table row that hosts one banner for its whole life.
class VelkProductAlertTableCell : public platform::ui::TableViewCell, public VelkDeviceAccessible {
public:
    static const std::string& reuseIdentifier();
    explicit VelkProductAlertTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    const char* kindName() const override { return "VelkProductAlertTableCell"; }
    const std::shared_ptr<VelkProductAlertView>& alertView() const { return alertView_; }

    // As a list's row: the banner's collapse state and what it shows.
    struct Value {
        bool isCollapsed = true;
        std::shared_ptr<const VelkProductAlertDataSource> source;
        // None keeps the row's own.
        std::optional<platform::ui::RowAccessibility> accessibility;
    };
    struct Events {
        TargetEvent link;
        TargetEvent dismiss;
        TargetEvent expandCollapse;
    };
    void configure(const Value& value, const Events& events);

private:
    void configureCommonInit();
    const std::shared_ptr<VelkProductAlertView> alertView_;
};

// The data source over a catalogue product alert.
class VelkStandardProductAlertDataSource : public VelkProductAlertDataSource {
public:
    // None without a model.
    static std::shared_ptr<VelkStandardProductAlertDataSource>
    create(const std::optional<restkit::ProductAlert>& model,
           VelkProductAlertTheme theme = VelkProductAlertTheme::default_);
    VelkStandardProductAlertDataSource(restkit::ProductAlert model, VelkProductAlertTheme theme);

    const restkit::ProductAlert& model() const { return model_; }
    const VelkProductAlertTheme& theme() const { return theme_; }

    std::optional<std::string> productAlertId() const override { return model_.id; }
    std::optional<std::string> productAlertTitle() const override { return model_.title; }
    std::optional<std::string> productAlertMessage() const override { return model_.message; }
    // A link only when the model's link has a title.
    std::optional<VelkLink> productAlertLink() const override;
    VelkProductAlertTheme productAlertTheme() const override { return theme_; }

private:
    const restkit::ProductAlert model_;
    const VelkProductAlertTheme theme_;
};

// Registers the layout file "VelkProductAlertView"; the app at start-up, tests in set-up.
void registerVelkProductAlertViewLayout();

} // namespace tovix
