#pragma once
// The who's-watching picker's screen: the title, one tile per sub-profile, the create tile
// (always last, when allowed), the edit-mode button, the privacy notice and its link, and the
// loading cover above everything. It decides nothing: appearance and every intent go to the
// delegate (held weakly; every call is skipped without one). A new view model lowers the
// cover and rebuilds the tiles; every layout pass recomputes the metrics and rebuilds the
// rows. Edit mode is the controller's editing flag; it survives new view models. Each
// appearance also reports a screen view (the switch-profile screen) once the user record is
// refreshed. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileItemViews.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewModel.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

inline constexpr const char* whosWatchingTitle = "Who\u2019s watching?";
inline constexpr const char* whosWatchingEditTitle = "Select profile to edit";
inline constexpr const char* editProfilesButtonTitle = "EDIT PROFILES";
inline constexpr const char* editProfilesDoneTitle = "DONE";
inline constexpr const char* viewPolicyTitle = "View Policy";

class SubprofileWhosWatchingViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didTapCreateSubprofile() = 0;
    virtual void didSelectSubprofile(const restkit::Subprofile& subprofile, bool forEditting) = 0;
    virtual void viewDidAppear() = 0;
    virtual void viewWillAppear() = 0;
    virtual void didTapPrivacyButton() = 0;
};

class SubprofileWhosWatchingViewController : public platform::ui::ViewController,
                                             public VelkViewControllerDismissable,
                                             public VelkUIConfigurable {
public:
    static std::shared_ptr<SubprofileWhosWatchingViewController> create();
    explicit SubprofileWhosWatchingViewController(const platform::ui::Coder& coder);
    SubprofileWhosWatchingViewController();
    std::string describe() const override { return "SubprofileWhosWatchingViewController"; }

    std::weak_ptr<SubprofileWhosWatchingViewControllerDelegate> delegate;
    // The user record refreshed before each screen view; none sends no screen view.
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    const SubprofileWhosWatchingViewModel& viewModel() const { return viewModel_; }
    // Lowers the cover, rebuilds the tiles and lays the grid out.
    void setViewModel(SubprofileWhosWatchingViewModel viewModel);
    // True raises the cover (the spinner animates), false lowers it.
    void setLoadingIndicator(bool animated);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void setEditing(bool editing, bool animated) override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // ---- read by tests and the shell
    const std::vector<std::shared_ptr<platform::ui::Control>>& itemViews() const { return itemViews_; }
    const std::shared_ptr<SubprofileCreateView>& addItemView() const { return addItemView_; }
    const SubprofileLayout& layout() const { return layout_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::StackView>& subprofileItemStackView() const {
        return subprofileItemStackView_;
    }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& privacyLabel() const { return privacyLabel_; }
    const std::shared_ptr<VelkPaddedButton>& viewPolicyButton() const { return viewPolicyButton_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const {
        return loadingIndicator_;
    }
    const std::shared_ptr<VelkPaddedButton>& editProfileButton() const { return editProfileButton_; }

private:
    void configureUI();
    void refreshContentInset();
    void populateItemView();
    void layoutItemView();
    void refreshEditMode();
    void didTapItemView(platform::ui::Control& itemView);
    void didTapCreateView();
    void didTapPrivacyButton();
    void didTapEditProfileButton();
    std::shared_ptr<SubprofileWhosWatchingViewController> self();

    SubprofileWhosWatchingViewModel viewModel_;
    std::vector<std::shared_ptr<platform::ui::Control>> itemViews_;
    // The key each profile's tile was first given on this screen (by its uid): a profile
    // renamed here keeps its tile's key.
    std::map<std::string, std::string> tileKeys_;
    std::shared_ptr<SubprofileCreateView> addItemView_;
    SubprofileLayout layout_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::StackView> subprofileItemStackView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> privacyLabel_;
    std::shared_ptr<VelkPaddedButton> viewPolicyButton_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::shared_ptr<VelkPaddedButton> editProfileButton_;

    // The constants refreshed on every layout pass.
    struct Refreshed {
        std::shared_ptr<platform::ui::BuilderConstraint> scrollBottom, contentLeading, contentTrailing,
            titleLeading, titleTrailing, gridTop, editWidth, editBottom;
    } refreshed_;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

} // namespace tovix
