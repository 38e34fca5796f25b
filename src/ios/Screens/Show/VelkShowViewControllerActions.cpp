// The show page's user intents: the action entry points, what each reports to the delegate,
// the collapse toggles, the product alert's dismissal, load more, row and card selection and
// the delayed scroll and focus that go with them under the screen reader.
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/shared/Core/VelkUtil.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::IndexPath;

namespace {

bool screenReaderRuns() {
    return ui::Environment::shared()->isVoiceOverRunning();
}

// The share button a cell shows, if any.
std::shared_ptr<ui::View> shownShareButton(const std::shared_ptr<ui::TableViewCell>& cell) {
    // A series cell can hold several share buttons, so the first visible one wins; the other two
    // kinds have one each. Null and hidden buttons are passed over.
    if (auto row = std::dynamic_pointer_cast<VelkShowSeriesCell>(cell)) {
        for (const auto& button : row->shareButtons)
            if (button && button->isVisible())
                return button;
    } else if (auto main = std::dynamic_pointer_cast<VelkShowMainVideoCell>(cell)) {
        if (main->shareButton && main->shareButton->isVisible())
            return main->shareButton;
    } else if (auto summary = std::dynamic_pointer_cast<VelkShowSummaryCell>(cell)) {
        if (summary->shareButton && summary->shareButton->isVisible())
            return summary->shareButton;
    }
    // Reached for other cell kinds and when no share button is visible; extractSourceView then
    // falls back to the cell itself.
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- link actions

bool VelkShowViewController::handleVelkLink(const Sender& sender) {
    // A sender without a link gets false. Once a link is found the answer is true even if the
    // weakly held delegate is gone, so true means the sender was understood, not that a page
    // opened.
    auto link = resolveSenderToLink(sender);
    if (!link)
        return false;
    if (auto d = currentDelegate())
        d->didSelectNavigationLink(*link);
    return true;
}

// Changes no watchlist state itself: the link goes to the delegate, and the result follows the
// same rule as in handleVelkLink.
bool VelkShowViewController::handleWatchListTapped(const Sender& sender) {
    auto link = resolveSenderToLink(sender);
    if (!link)
        return false;
    if (auto d = currentDelegate())
        d->didSelectWatchlistAction(*link);
    return true;
}

bool VelkShowViewController::handleBuyButtonTapped(const Sender& sender) {
    auto link = resolveSenderToLink(sender);
    if (!link)
        return false;
    if (auto d = currentDelegate())
        d->didSelectBuyAction(*link);
    return true;
}

// ---------------------------------------------------------------- share

std::shared_ptr<ui::View> VelkShowViewController::extractSourceView(const Sender& sender) const {
    // A tapped button is its own anchor; only a sender without one goes through the search for the
    // cell that offered the custom action.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sender.element()))
        return button;
    const auto& action = sender.customAction();
    if (!action || !tableView)
        return nullptr;
    // The cell whose custom action fired anchors the sheet: its shown share button, else itself.
    for (const auto& cell : tableView->visibleCells()) {
        auto actions = cell->accessibilityCustomActions();
        if (std::find(actions.begin(), actions.end(), action) == actions.end())
            continue;
        if (auto button = shownShareButton(cell))
            return button;
        return cell;
    }
    // Only visible cells are searched, so when none of them lists the action there is no anchor
    // and handleShareTapped gives up.
    return nullptr;
}

bool VelkShowViewController::handleShareTapped(const Sender& sender) {
    // The anchor is settled before the link, and either one missing ends the call, so the delegate
    // is never handed a null source view.
    auto sourceView = extractSourceView(sender);
    if (!sourceView)
        return false;
    auto link = resolveSenderToLink(sender);
    if (!link)
        return false;
    if (auto d = currentDelegate())
        d->didSelectShareAction(*link, sourceView);
    return true;
}

// ---------------------------------------------------------------- collapse and expand

std::optional<IndexPath> VelkShowViewController::indexPathOfButton(const Sender& sender) const {
    // The row is looked up from the button's direct superview. Callers get nothing when the sender
    // yields no button, the table is not loaded, the button has no superview or the table finds no
    // row for it.
    auto button = resolveSenderToButton(sender);
    if (!button || !tableView)
        return std::nullopt;
    auto parent = button->superview();
    if (!parent)
        return std::nullopt;
    return tableView->indexPath(*parent);
}

bool VelkShowViewController::handleVideoItemCollapseExpandTapped(const Sender& sender) {
    auto indexPath = indexPathOfButton(sender);
    if (!indexPath)
        return false;
    auto type = sectionType(indexPath->section);
    if (!type)
        return false;
    auto item = viewModel_->videoItemViewModel(*type, type->seriesType(),
                                               static_cast<std::int64_t>(indexPath->row()));
    if (!item)
        return false;
    // Flip the flag before the reload: the row takes its value from the view model as it is drawn,
    // so the other order would draw the old state.
    item->isCollapsed = !item->isCollapsed;
    auto& t = table();
    const auto at = *indexPath;
    ui::ViewAnimation::performWithoutAnimation([&] { t.reloadRows({at}, ui::TableViewRowAnimation::none); });
    if (screenReaderRuns()) {
        // Both waits start now and last focusDelay, so the scroll and the focus change are each
        // due 0.3 s after the tap, not at 0.3 and 0.6. The scroll is requested first.
        scrollTo(at, false);
        std::weak_ptr<VelkShowViewController> weak = self();
        delay(focusDelay, [weak, at] {
            auto me = weak.lock();
            if (!me || !me->tableView)
                return;
            // The cell is fetched again by index path because the reload may have replaced the one
            // that was tapped; if the table has no cell there, nothing is posted.
            if (auto cell = me->tableView->cellForRow(at))
                ui::AccessibilityBus::shared().post(ui::AccessibilityNotification::layoutChanged, cell);
        });
    }
    return true;
}

bool VelkShowViewController::handleShowMoreLessButtonTapped(const Sender& sender) {
    auto indexPath = indexPathOfButton(sender);
    if (!indexPath)
        return false;
    // The section to reload is found by its type, while the scroll and focus below use the
    // button's own row, taken before the reload.
    auto summary = firstSection(VelkShowSectionType::summary());
    if (!summary)
        return false;
    viewModel_->toggleSummaryCollapsedState();
    auto& t = table();
    t.reloadSections({*summary}, ui::TableViewRowAnimation::automatic);
    if (screenReaderRuns()) {
        scrollTo(*indexPath, false);
        // Lays the table out now so that cellForRow can return the reloaded summary cell. Focus is
        // refreshed within this call, with the state after the toggle, while the scroll still
        // waits for focusDelay.
        t.layoutIfNeeded();
        if (auto cell = std::dynamic_pointer_cast<VelkShowSummaryCell>(t.cellForRow(*indexPath)))
            cell->refreshAccessibilityFocus(viewModel_->isSummaryCollapsed());
    }
    return true;
}

// ---------------------------------------------------------------- the product alert

bool VelkShowViewController::handleExpandCollapseProductAlertButtonTapped(const Sender&) {
    // The toggle comes first because refreshProductAlert redraws from the view model. The sender
    // plays no part, and the answer is true in every case.
    viewModel_->toggleProductAlertCollapsedState();
    refreshProductAlert();
    return true;
}

void VelkShowViewController::handleProductAlertDismiss(const Sender&) {
    dismissProductAlert(true);
}

void VelkShowViewController::dismissProductAlert(bool shouldPostNotification) {
    // The id is taken before the alert leaves the view model, as it is still needed to mark the
    // dismissal at the end. Without an id nothing is removed, reloaded or marked.
    auto id = viewModel_->productAlertDataSource().productAlertId();
    if (!id)
        return;
    viewModel_->removeProductAlert();
    // Before the view has loaded there is no table to redraw, yet the alert is still removed and
    // marked as dismissed.
    if (tableView)
        tableView->reloadData();
    markProductAlertDismissed(*id, shouldPostNotification);
}

// ---------------------------------------------------------------- load more

bool VelkShowViewController::handleMoreButtonTapped(const Sender& sender) {
    // Takes only a sender whose element is itself a button, unlike indexPathOfButton, which
    // resolves the sender through resolveSenderToButton.
    auto button = std::dynamic_pointer_cast<ui::Button>(sender.element());
    if (!button || !tableView)
        return false;
    auto parent = button->superview();
    if (!parent)
        return false;
    auto indexPath = tableView->indexPath(*parent);
    if (!indexPath)
        return false;
    auto type = sectionType(indexPath->section);
    if (!type)
        return false;
    // The result is a signed section index. Negative values must be turned away before the cast
    // below, where -1 would become the largest std::size_t.
    auto grown = viewModel_->updateShowMoreVideoItems(*type);
    if (!grown || *grown < 0)
        return false;
    // Reloads the button's section together with the one the view model named: a button in section
    // 5 and a result of 4 reload sections 5 and 4.
    tableView->reloadSections({indexPath->section, static_cast<std::size_t>(*grown)},
                              ui::TableViewRowAnimation::automatic);
    return true;
}

// ---------------------------------------------------------------- selection

void VelkShowViewController::didSelectRow(ui::TableView& t, const IndexPath& indexPath) {
    auto cell = t.cellForRow(indexPath);
    if (!cell)
        return;
    // A banner without a link fails this test and matches no later case, so tapping it does
    // nothing.
    if (auto banner = std::dynamic_pointer_cast<VelkBannerTableCell>(cell); banner && banner->link()) {
        if (auto d = currentDelegate())
            d->didSelectNavigationLink(*banner->link());
        return;
    }
    if (auto row = std::dynamic_pointer_cast<VelkShowSeriesCell>(cell)) {
        row->playSelectedEpisode();
        return;
    }
    // Selecting the main video row starts playback only while the screen reader runs; otherwise
    // the selection is ignored here.
    if (auto main = std::dynamic_pointer_cast<VelkShowMainVideoCell>(cell); main && screenReaderRuns())
        main->performVideoPlaying();
}

void VelkShowViewController::didSelectItem(ui::CollectionView&, const IndexPath& indexPath) {
    auto related = viewModel_->relatedViewModel();
    if (!related)
        return;
    // A card without a link is ignored, as is a tap when the view model has no related view model.
    if (auto link = related->cardLink(indexPath))
        navigateToMoreLikeThisContent(*link);
}

void VelkShowViewController::navigateToMoreLikeThisContent(const VelkLink& link) {
    if (auto d = currentDelegate())
        d->didSelectNavigationLink(link);
}

// The position in the popover is not used; the link alone tells the delegate which series was
// picked.
void VelkShowViewController::popoverDidSelect(VelkPopoverView&, std::ptrdiff_t, const VelkLink& link) {
    if (auto d = currentDelegate())
        d->didSelectSeries(link);
}

void VelkShowViewController::didDismissViewController(const std::shared_ptr<ui::ViewController>& controller) {
    if (auto d = currentDelegate())
        d->didDismissViewController(controller);
}

// ---------------------------------------------------------------- the delayed scroll

void VelkShowViewController::scrollTo(const IndexPath& indexPath, bool animated) {
    // The index path is copied into the block, which runs after this call has returned. The table
    // is checked again at that point, since it is null until the view has loaded.
    std::weak_ptr<VelkShowViewController> weak = self();
    delay(focusDelay, [weak, indexPath, animated] {
        auto me = weak.lock();
        if (!me || !me->tableView)
            return;
        me->tableView->scrollToRow(indexPath, ui::TableViewScrollPosition::middle, animated);
    });
}

} // namespace tovix
