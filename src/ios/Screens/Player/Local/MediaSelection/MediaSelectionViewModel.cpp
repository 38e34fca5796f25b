/*
 * Turns the viewer's taps into published requests and leaves acting on them to the subscribers.
 * Nothing here touches the sections, so a selection shows only once the owner replaces them.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionViewModel.hpp"

#include "platform/ui/MainThread.hpp"

namespace tovix {

// Each published member is given this model as its owner, tying its changes to the object that
// views observe.
MediaSelectionViewModel::MediaSelectionViewModel(MediaSelectionSections sections_)
    : sections(*this, std::move(sections_)), viewId_(platform::Uuid::random()) {}

std::shared_ptr<MediaSelectionViewModel> MediaSelectionViewModel::create(MediaSelectionSections sections) {
    platform::ui::requireMainThread("MediaSelectionViewModel", "init");
    return std::make_shared<MediaSelectionViewModel>(std::move(sections));
}

void MediaSelectionViewModel::didSelect(const MediaSelectionButtonViewModel::State& buttonState) {
    platform::ui::requireMainThread("MediaSelectionViewModel", "didSelect");
    // Tapping the entry already selected is published as well; subscribers must cope with a
    // repeated choice.
    userAction = UserAction::didSelectAVMediaSelectionOption(buttonState);
}

void MediaSelectionViewModel::didTapCloseButton() {
    platform::ui::requireMainThread("MediaSelectionViewModel", "didTapCloseButton");
    userAction = UserAction::requestToClose();
}

std::ostream& operator<<(std::ostream& os, const MediaSelectionViewModel::UserAction& action) {
    if (const auto* state = action.asDidSelectAVMediaSelectionOption()) {
        return os << "didSelectAVMediaSelectionOption(" << *state << ")";
    }
    return os << (action.isNormal() ? "normal" : "requestToClose");
}

} // namespace tovix
