#pragma once
// The browse page shown inside the search screen before the viewer types: one vertical
// collection view with the "Browse" header, the channel logo tiles and the category name tiles
// of the main menu as it stood when the screen was made.
//
// Guarantees (main thread only):
// - The content is fixed at creation (the model reads the menu holder once).
// - Every assignment of `layout`, also of the same value, sets the content inset
//   (0, inset, 20, inset), lays the collection view out at once and reloads it. The width at
//   load and at every size transition picks the layout; a negative, non-finite or out-of-range
//   width keeps it.
// - A trait change reloads (category text style, tile heights at a new text size).
// - A tapped tile reports the keyboard request (the screen's tap recogniser cancels no touches)
//   and then its link; a tile without a path reports no link. A drag reports the keyboard
//   request once, when it begins. Without a delegate nothing is reported.
#include <memory>
#include <optional>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Search/Browse/VelkBrowseViewModel.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkBrowseViewControllerDelegate {
public:
    virtual ~VelkBrowseViewControllerDelegate() = default;
    virtual void browseViewControllerDidTap(const VelkLink& link) = 0;
    virtual void browseViewRequestDismissKeyboard() = 0;
};

class VelkBrowseViewController : public platform::ui::ViewController,
                                 public platform::ui::CollectionViewDataSource,
                                 public platform::ui::CollectionViewDelegateFlowLayout {
public:
    // With a model of the menu holder's current items.
    static std::shared_ptr<VelkBrowseViewController> create();
    // Archived screens are not used here: the platform initialiser always gives a screen.
    static std::shared_ptr<VelkBrowseViewController> decode(const platform::ui::Coder&) { return create(); }
    explicit VelkBrowseViewController(VelkBrowseViewModel viewModel); // through create()
    std::string describe() const override { return "VelkBrowseViewController"; }

    std::weak_ptr<VelkBrowseViewControllerDelegate> delegate;

    const VelkBrowseViewModel& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    VelkBrowseLayout layout() const { return layout_; }
    void setLayout(VelkBrowseLayout layout);
    void updateLayout(double width);

    void viewDidLoad() override;
    void viewWillTransition(platform::ui::Size size,
                            const std::shared_ptr<platform::ui::TransitionCoordinator>& coordinator) override;
    void traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) override;

    // ---- collection view
    std::size_t numberOfSections(platform::ui::CollectionView&) override;
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& collectionView,
                                                                  const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView>
    viewForSupplementaryElement(platform::ui::CollectionView& collectionView, const std::string& kind,
                                const platform::ui::IndexPath& indexPath) override;
    void didSelectItem(platform::ui::CollectionView&, const platform::ui::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                                  const platform::ui::IndexPath& indexPath) override;
    std::optional<double> minimumLineSpacingForSection(platform::ui::CollectionView&,
                                                       platform::ui::CollectionViewLayout&,
                                                       std::size_t section) override;
    std::optional<double> minimumInteritemSpacingForSection(platform::ui::CollectionView&,
                                                            platform::ui::CollectionViewLayout&,
                                                            std::size_t section) override;
    std::optional<platform::ui::Size> referenceSizeForHeader(platform::ui::CollectionView& collectionView,
                                                             platform::ui::CollectionViewLayout&,
                                                             std::size_t section) override;
    std::optional<platform::ui::Size> referenceSizeForFooter(platform::ui::CollectionView&,
                                                             platform::ui::CollectionViewLayout&,
                                                             std::size_t section) override;

    // The action of the screen's tap recogniser.
    void didTapView();

    // ---- read by tests
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }

private:
    void configureUI();
    std::shared_ptr<VelkBrowseViewController> self();
    std::weak_ptr<VelkBrowseViewController> weakSelf();

    VelkBrowseViewModel viewModel_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    // Applied only on assignment: the initial value is not.
    VelkBrowseLayout layout_ = VelkBrowseLayout::mobile;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tapRecognizer_;
};

} // namespace tovix
