/*
 * Creates the controller that shows the picker over the player. The working factory constructs it,
 * sets the root view and then the presentation style, so callers receive it ready to present. The
 * other factories end in a fatal stop.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionUIHostingController.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelection.hpp"

namespace tovix {

namespace {
// Names the Swift-style initialiser in the message, so the stop shows which factory was called.
[[noreturn]] void unimplemented(const char* initializer) {
    platform::fatal(std::string("Use of unimplemented initializer '") + initializer +
                    "' for class 'MediaSelectionUIHostingController'");
}
} // namespace

MediaSelectionUIHostingController::MediaSelectionUIHostingController(
    std::shared_ptr<MediaSelectionViewModel> viewModel)
    : viewModel_(std::move(viewModel)) {}

MediaSelectionUIHostingController::MediaSelectionUIHostingController(const platform::ui::Coder& coder)
    : platform::declarative::HostingController(coder) {}

std::shared_ptr<MediaSelectionUIHostingController>
MediaSelectionUIHostingController::create(std::shared_ptr<MediaSelectionViewModel> viewModel) {
    platform::ui::requireMainThread("MediaSelectionUIHostingController", "init");
    // The constructor is private, which rules out std::make_shared, so the new object goes
    // straight into a shared_ptr.
    std::shared_ptr<MediaSelectionUIHostingController> controller(
        new MediaSelectionUIHostingController(std::move(viewModel)));
    // Reads the model from the controller because the parameter was moved from above. Controller
    // and root view then share one model.
    controller->setRoot(MediaSelection{controller->viewModel_});
    // The player shows through the picker's translucent backdrop.
    controller->view()->setBackgroundColor(platform::ui::Color::clear());
    // Over full screen keeps the presenting view in place beneath; a plain full-screen style would
    // remove it and leave nothing behind the clear background.
    controller->modalPresentationStyle = platform::ui::ModalPresentationStyle::overFullScreen;
    controller->modalTransitionStyle = platform::ui::ModalTransitionStyle::coverVertical;
    return controller;
}

std::shared_ptr<MediaSelectionUIHostingController>
MediaSelectionUIHostingController::create(const platform::ui::Coder& coder) {
    // The toolkit's controller stops here already.
    std::shared_ptr<MediaSelectionUIHostingController> controller(
        new MediaSelectionUIHostingController(coder));
    // Does not return, which is why no controller is handed back and the function can be declared
    // noreturn.
    platform::fatal("init(coder:) has not been implemented");
}

std::shared_ptr<MediaSelectionUIHostingController>
MediaSelectionUIHostingController::create(std::shared_ptr<const platform::declarative::View>) {
    unimplemented("init(rootView:)");
}

std::shared_ptr<MediaSelectionUIHostingController>
MediaSelectionUIHostingController::create(const platform::ui::Coder&,
                                          std::shared_ptr<const platform::declarative::View>) {
    unimplemented("init(coder:rootView:)");
}

} // namespace tovix
