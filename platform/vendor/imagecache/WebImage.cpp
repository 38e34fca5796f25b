/*
 * Connects views to the shared downloader through a table with one slot per view and control
 * state. Both setImage functions show the placeholder, then call load(), which cancels the slot's
 * old token, starts the download and stores the new token. The table holds views weakly, so it
 * neither keeps them alive nor mistakes a new view for a dead one at the same address.
 */
#include "platform/vendor/imagecache/WebImage.hpp"

#include <map>
#include <utility>

#include "platform/ui/MainThread.hpp"

namespace platform::imagecache {

namespace {
// The key holds just an address; the weak pointer tells whether the view that made the entry still
// lives.
struct Slot {
    std::weak_ptr<const ui::View> view;
    std::shared_ptr<ImageDownloadToken> token;
};
using Key = std::pair<const ui::View*, std::uint32_t>;

// One slot per view and state. An entry whose view is gone (its address maybe reused) is
// dropped when it is next looked at.
std::map<Key, Slot>& slots() {
    static std::map<Key, Slot> table;
    return table;
}

void prune() {
    auto& table = slots();
    for (auto it = table.begin(); it != table.end();) {
        // Goes on from the iterator erase() returns, as the erased one is no longer valid. Tokens
        // dropped here are not cancelled, so their downloads may still finish.
        it = it->second.view.expired() ? table.erase(it) : std::next(it);
    }
}

// Cancels and forgets the pending token of the slot; returns the slot to fill.
Slot& resetSlot(const std::shared_ptr<const ui::View>& view, ui::ControlState state) {
    // Must come before the lookup: a new view may have the address of a dead one and would
    // otherwise inherit its entry.
    prune();
    auto& slot = slots()[{view.get(), state.bits}];
    if (slot.token) {
        slot.token->cancel();
    }
    slot.view = view;
    slot.token = nullptr;
    return slot;
}

// Shared by image views and buttons; apply knows how to put the image into the concrete view.
template <typename Apply>
void load(const std::shared_ptr<ui::View>& view, ui::ControlState state, std::optional<Url> url,
          DownloadCompletion completion, Apply apply) {
    auto& slot = resetSlot(view, state);
    // The slot has been reset by now, so an absent URL leaves it without a token.
    if (!url) {
        return;
    }
    std::weak_ptr<ui::View> weakView = view;
    auto token = ImageDownloader::shared()->download(
        *url, [weakView, apply, completion](std::shared_ptr<ui::Image> image, std::optional<Error> error) {
            // With the view gone the caller's completion is skipped as well.
            auto view = weakView.lock();
            if (!view) {
                return;
            }
            if (image) {
                apply(*view, image);
            }
            // A "neither" result does not reach the caller.
            if (completion && (image || error)) {
                completion(image, error);
            }
        });
    // The reference is still good here, because a std::map keeps its elements in place when others
    // are inserted.
    slot.token = std::move(token);
}
} // namespace

void setImage(const std::shared_ptr<ui::ImageView>& view, std::optional<Url> url,
              std::shared_ptr<ui::Image> placeholder, DownloadCompletion completion) {
    ui::requireMainThread("ImageView", "setImage(from:)");
    // With a URL but no placeholder the previous image stays until the new one arrives; with
    // neither, the view is cleared.
    if (placeholder || !url) {
        view->setImage(placeholder);
    }
    // The view stands for what it was asked to show, the previous image still shown or none.
    view->setRequestedImageURL(url);
    load(view, ui::ControlState::normal(), std::move(url), std::move(completion),
         [](ui::View& target, const std::shared_ptr<ui::Image>& image) {
             // The cast holds because load() passes back the same view it was given, here an
             // ImageView.
             static_cast<ui::ImageView&>(target).setImage(image);
         });
}

void setImage(const std::shared_ptr<ui::Button>& button, std::optional<Url> url, ui::ControlState state,
              std::shared_ptr<ui::Image> placeholder, DownloadCompletion completion) {
    ui::requireMainThread("Button", "setImage(with:for:)");
    if (placeholder || !url) {
        button->setImage(placeholder, state);
    }
    load(button, state, std::move(url), std::move(completion),
         [state](ui::View& target, const std::shared_ptr<ui::Image>& image) {
             static_cast<ui::Button&>(target).setImage(image, state);
         });
}

void cancelImageLoad(const ui::View& view) {
    ui::requireMainThread("View", "cancelImageLoad");
    auto& table = slots();
    // Keys sort by address and then by state bits, so a view's entries lie side by side from bits
    // 0 on. With keys (A,0), (A,4), (B,0), a scan for A visits the first two and stops at B.
    for (auto it = table.lower_bound({&view, 0}); it != table.end() && it->first.first == &view; ++it) {
        if (it->second.token && !it->second.view.expired()) {
            // The cancelled token stays in its slot, so currentToken() still returns it.
            it->second.token->cancel();
        }
    }
}

std::shared_ptr<ImageDownloadToken> currentToken(const ui::View& view, ui::ControlState state) {
    auto& table = slots();
    auto found = table.find({&view, state.bits});
    // An expired entry belongs to an earlier view at this address, not to the one asked about.
    if (found == table.end() || found->second.view.expired()) {
        return nullptr;
    }
    return found->second.token;
}

} // namespace platform::imagecache
