#pragma once
// One section of the picker: its title (a heading), a divider and one option button per
// entry, identified by the entry's identity. A tap passes the entry's state to
// `didSelectMediaOptionAction`. Draws the model as it is at each render; observes nothing.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSectionViewModel.hpp"

namespace tovix {

struct MediaSelectionSection {
    std::shared_ptr<MediaSelectionSectionViewModel> viewModel;
    std::function<void(const MediaSelectionButtonViewModel::State&)> didSelectMediaOptionAction;

    std::string name() const { return "MediaSelectionSection"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
