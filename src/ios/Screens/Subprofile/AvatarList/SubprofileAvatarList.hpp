/*
 * Declares the parts of the picture chooser and the seams between them. The view controller asks
 * an abstract view model for data and metrics and tells an abstract delegate about the user's
 * choice, so it knows neither how the catalogue is split nor where a choice leads. The coordinator
 * implements that delegate and owns the controller, which points back only weakly. Metrics travel
 * from the controller into the view model on each layout pass and are compared by value to decide
 * whether the grid needs a new flow layout.
 */
#pragma once
// The avatar list: the catalogue as a grid of circular pictures in two sections (grown-ups'
// first, children's second) under "Choose a picture", whose copy moves into the navigation bar
// once the content scrolls under it. A tap stores the picture in the shared record; editing
// pops back, creating a child goes on to the year of birth, creating a grown-up creates the
// sub-profile once (a second tap rewrites the picture but sends nothing), pops to the root on
// success and shows "Something went wrong" with one "Ok" that pops to the root on failure.
// Every appearance reports "choose-avatar-sub-profile" or "edit-avatar-sub-profile".
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/dispatch/Reply.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ViewController.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Subprofiles/SubprofilesScreenAnalytics.hpp"

namespace tovix {

// The grid metrics for a size class, orientation and width.
struct SubprofileAvatarListLayout {
    // Taken from the shared sub-profile layout; the other metrics are worked out around it.
    platform::ui::Size itemSize;
    double interItemSpacing = 0;
    double lineSpacing = 0;
    // Left and right margin of each section, chosen so that the columns are centred.
    double contentInset = 0;
    SubprofileAvatarListLayout(const platform::ui::TraitCollection& traitCollection, double viewWidth);
    // Takes ready metrics as they are, with nothing derived from a width.
    SubprofileAvatarListLayout(platform::ui::Size size, double interItem, double line, double inset)
        : itemSize(size), interItemSpacing(interItem), lineSpacing(line), contentInset(inset) {}
    // Compares all four values exactly; the view controller relies on this to notice a changed
    // layout. A field added later joins the comparison by itself.
    bool operator==(const SubprofileAvatarListLayout&) const = default;
};

// Shows one round picture. The cell does not know its avatar: the view model's configure() loads
// the picture through imageView() and sets the label and key from outside.
class SubprofileAvatarCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    // Registration and dequeuing both read this, which keeps the two in step.
    static std::string reuseIdentifier() { return "SubprofileAvatarCollectionViewCell_Id"; }
    SubprofileAvatarCollectionViewCell();
    const char* kindName() const override { return "SubprofileAvatarCollectionViewCell"; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
    // Set on the first layoutSubviews() pass, so the subview and its constraints are added once.
    bool built_ = false;
};

// What the controller needs from its data. The controller calls setLayout() and then reads
// layout() and dereferences it, so an implementation must keep the value it is given.
class SubprofileAvatarListViewModelProtocol {
public:
    virtual ~SubprofileAvatarListViewModelProtocol() = default;
    virtual std::size_t numberOfSection() const = 0;
    virtual platform::ui::Size itemSize() const = 0;
    virtual const std::optional<SubprofileAvatarListLayout>& layout() const = 0;
    virtual void setLayout(std::optional<SubprofileAvatarListLayout> layout) = 0;
    virtual std::size_t numberOfItemsFor(std::size_t section) const = 0;
    // Gives nullopt for an index path outside the data; selection depends on that to ignore such a
    // tap.
    virtual std::optional<restkit::Image> avatarFor(const platform::ui::IndexPath& indexPath) const = 0;
    virtual platform::ui::EdgeInsets sectionInsetFor(std::size_t section) const = 0;
    // Takes the base cell type, so an implementation has to check for the concrete cell itself.
    virtual void configure(platform::ui::CollectionViewCell& cell, const platform::ui::IndexPath& indexPath) const = 0;
};

// Holds both lists by value, fixed at construction; only the metrics change afterwards.
class SubprofileAvatarListViewModel final : public SubprofileAvatarListViewModelProtocol {
public:
    // The values equal the section numbers that getAvatars() and sectionInsetFor() test as plain 0
    // and 1, so a new order has to be made in all three places.
    enum class Section { adult = 0, child = 1 };
    explicit SubprofileAvatarListViewModel(const std::vector<restkit::Image>& avatars);

    // Fixed at two, so a section without avatars still exists, with zero items and its own insets.
    std::size_t numberOfSection() const override { return 2; }
    platform::ui::Size itemSize() const override;
    const std::optional<SubprofileAvatarListLayout>& layout() const override { return layout_; }
    void setLayout(std::optional<SubprofileAvatarListLayout> layout) override { layout_ = std::move(layout); }
    std::size_t numberOfItemsFor(std::size_t section) const override;
    std::optional<restkit::Image> avatarFor(const platform::ui::IndexPath& indexPath) const override;
    platform::ui::EdgeInsets sectionInsetFor(std::size_t section) const override;
    void configure(platform::ui::CollectionViewCell& cell, const platform::ui::IndexPath& indexPath) const override;

    const std::vector<restkit::Image>& adultAvatars() const { return adultAvatars_; }
    const std::vector<restkit::Image>& childAvatars() const { return childAvatars_; }

private:
    const std::vector<restkit::Image>* getAvatars(std::size_t section) const;
    std::vector<restkit::Image> adultAvatars_;
    std::vector<restkit::Image> childAvatars_;
    std::optional<SubprofileAvatarListLayout> layout_;
};

// Adds the choice of a picture to the dismissal callback, so one delegate object receives both.
class SubprofileAvatarListViewControllerDelegate : public VelkViewControllerDismissable {
public:
    virtual void didSelectAvatar(const restkit::Image& avatar) = 0;
};

// Shows the grid and reports taps; it changes no sub-profile data and leaves navigation to its
// delegate. It acts as both data source and delegate of its collection view.
class SubprofileAvatarListViewController : public platform::ui::ViewController,
                                           public platform::ui::CollectionViewDataSource,
                                           public platform::ui::CollectionViewDelegateFlowLayout,
                                           public VelkViewControllerDismissable {
public:
    // Used for the scrolling title and for the header label, so the two read alike.
    static constexpr const char* title = "Choose a picture";
    static std::shared_ptr<SubprofileAvatarListViewController>
    create(std::shared_ptr<SubprofileAvatarListViewModelProtocol> viewModel,
           SubprofilesScreenAnalytics::Context analyticsContext);
    [[noreturn]] static std::shared_ptr<SubprofileAvatarListViewController> decode(const platform::ui::Coder& coder);
    SubprofileAvatarListViewController(std::shared_ptr<SubprofileAvatarListViewModelProtocol> viewModel,
                                       SubprofilesScreenAnalytics::Context analyticsContext);
    std::string describe() const override { return "SubprofileAvatarListViewController"; }

    // Weak because the coordinator owns this controller; a strong pointer would form a cycle and
    // neither would be freed.
    std::weak_ptr<SubprofileAvatarListViewControllerDelegate> delegate;
    // When this is null, viewDidAppear() reports nothing.
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater = VelkUserStateUpdating::shared();

    void setLoadingIndicator(bool animated);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    std::size_t numberOfSections(platform::ui::CollectionView&) override;
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                  const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::EdgeInsets> insetForSection(platform::ui::CollectionView&,
                                                            platform::ui::CollectionViewLayout&,
                                                            std::size_t section) override;
    void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    // ---- read by tests
    const std::shared_ptr<SubprofileAvatarListViewModelProtocol>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& headerTitleLabel() const { return headerTitleLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingIndicator() const { return loadingIndicator_; }

private:
    std::shared_ptr<SubprofileAvatarListViewModelProtocol> viewModel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> loadingIndicator_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> headerTitleLabel_;
    SubprofilesScreenAnalytics::Context analyticsContext_;
    // The metrics behind the flow layout now in use. Empty at first, so the first layout pass
    // installs one whatever the metrics are.
    std::optional<SubprofileAvatarListLayout> appliedLayout_;
    std::shared_ptr<analytics::ScreenAnalyticsEmitter> screenEmitter_ =
        std::make_shared<analytics::ScreenAnalyticsEmitter>();
};

// Owns the screen and decides where a choice leads. It serves as the controller's delegate and
// passes dismissals on to a delegate of its own.
class SubprofileAvatarListCoordinator final : public VelkCoordinatorDismissable,
                                              public VelkScreenCoordinator,
                                              public VelkDismissalDelegating,
                                              public SubprofileAvatarListViewControllerDelegate {
public:
    // None for a screen type other than subprofileAvatarList.
    static std::shared_ptr<SubprofileAvatarListCoordinator> create(const VelkScreenType& screenType);
    // Has to run before this screen type is first asked for, since it registers create() as the
    // maker. The maker returns null when create() refuses.
    static void installMaker();

    ControllerPtr rootViewController() const override { return subprofileAvatarListViewController_; }
    ControllerPtr viewController() const override { return subprofileAvatarListViewController_; }
    VelkScreenType screenType() const override { return screenType_; }
    // Nothing is left to start: create() returns a coordinator with its screen built and its
    // delegate set.
    void start() override {}

    const std::shared_ptr<SubprofileAvatarListViewController>& subprofileAvatarListViewController() const {
        return subprofileAvatarListViewController_;
    }
    bool isCreatingSubprofile() const { return isCreatingSubprofile_; }

    void didSelectAvatar(const restkit::Image& avatar) override;
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // The constructor is public because std::make_shared must reach it. The token marks it as
    // meant for create(), which also checks the screen type and sets the delegate.
    struct Token {};
    SubprofileAvatarListCoordinator(Token, VelkScreenType screenType, SubprofileScreenContext context, bool isChild,
                                    const std::vector<restkit::Image>& avatars);

private:
    void createSubprofile();
    void showCreateFailure();
    std::weak_ptr<SubprofileAvatarListCoordinator> weakSelf();

    VelkScreenType screenType_;
    // Must stay declared before screenContext_: members are initialised in declaration order, and
    // building the controller reads the context's edit mode before the context is moved into
    // screenContext_.
    std::shared_ptr<SubprofileAvatarListViewController> subprofileAvatarListViewController_;
    SubprofileScreenContext screenContext_;
    // Matters only when creating; in edit mode didSelectAvatar() returns before testing it.
    bool isChildProfile_;
    // Raised when the request goes out and not lowered again, as success and the failure alert's
    // button both lead to the root.
    bool isCreatingSubprofile_ = false;
    // Holds what sink() returns past the end of createSubprofile().
    std::optional<platform::reactive::AnyCancellable> subprofileCancellable_;
    platform::dispatch::Reply reply_;
};

} // namespace tovix
