// Audio and captions on the player screen: the in-stream tracks, the audio-description setting
// and the picker.
#include "src/ios/Screens/Player/Local/VelkLocalPlayerViewController.hpp"

namespace tovix {

void VelkLocalPlayerViewController::refreshClosedCaption() {}

void VelkLocalPlayerViewController::refreshAudioDescription() {}

void VelkLocalPlayerViewController::updateMediaSelectionIcon() {}

void VelkLocalPlayerViewController::handleAudibleMediaSettingsChanged() {}

void VelkLocalPlayerViewController::addAudioDescrptionsAvaliabilityChangeObserver() {}

void VelkLocalPlayerViewController::removeUserDefaultObserver() {}

void VelkLocalPlayerViewController::handleClosedCaptionTap(const Sender&) { refreshInactionTimer(); }

} // namespace tovix
