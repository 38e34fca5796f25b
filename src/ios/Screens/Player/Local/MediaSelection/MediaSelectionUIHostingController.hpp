#pragma once
// Hosts the picker's root view for presenting over the player: a clear view, presented over
// the full screen (the player stays in place underneath) with a cover-vertical transition.
// It holds no logic: the owner observes the picker model and dismisses the controller.
// Archives and the inherited root-view initialisers are not offered: each stops the program.
// Main thread only.
#include <memory>

#include "platform/declarative/HostingController.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionViewModel.hpp"

namespace tovix {

class MediaSelectionUIHostingController : public platform::declarative::HostingController {
public:
    static std::shared_ptr<MediaSelectionUIHostingController>
    create(std::shared_ptr<MediaSelectionViewModel> viewModel);
    // "init(coder:) has not been implemented".
    [[noreturn]] static std::shared_ptr<MediaSelectionUIHostingController>
    create(const platform::ui::Coder& coder);
    // The inherited initialisers with a ready root view: unimplemented.
    [[noreturn]] static std::shared_ptr<MediaSelectionUIHostingController>
    create(std::shared_ptr<const platform::declarative::View> rootView);
    [[noreturn]] static std::shared_ptr<MediaSelectionUIHostingController>
    create(const platform::ui::Coder& coder, std::shared_ptr<const platform::declarative::View> rootView);
    template <platform::declarative::DeclarativeView V>
    [[noreturn]] static std::shared_ptr<MediaSelectionUIHostingController> of(V) {
        create(std::shared_ptr<const platform::declarative::View>());
    }

    const std::shared_ptr<MediaSelectionViewModel>& viewModel() const { return viewModel_; }

private:
    explicit MediaSelectionUIHostingController(std::shared_ptr<MediaSelectionViewModel> viewModel);
    explicit MediaSelectionUIHostingController(const platform::ui::Coder& coder);
    std::shared_ptr<MediaSelectionViewModel> viewModel_;
};

} // namespace tovix
