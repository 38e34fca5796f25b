#pragma once
// One option of a picker section: drawn selected (tick and bold brand-coloured title) or not
// (plain light title, set in by the tick's width), as the model says; a tap reports it through
// `action`. Its spoken label tells the state and the place in the section ("Selected, English,
// 2 of 3"). A tap on an option shown as not selected mutes that label until the owner's
// rebuilt sections replace the button; a tap on one shown as selected leaves it as it was,
// since the owner rebuilds nothing for it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButtonViewModel.hpp"

namespace tovix {

struct MediaSelectionButton {
    std::shared_ptr<MediaSelectionButtonViewModel> viewModel;
    std::function<void()> action;

    std::string name() const { return "MediaSelectionButton"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;

    // The spoken label for a muted or speaking button.
    static platform::declarative::LocalizedText accessibilityLabel(const MediaSelectionButtonViewModel& model,
                                                                   bool shouldDisableVoiceOver);
};

} // namespace tovix
