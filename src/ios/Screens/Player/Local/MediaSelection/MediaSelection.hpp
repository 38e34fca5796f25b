#pragma once
// The audio and caption picker's root view. It adopts the picker model it was first rendered
// with (kept while its identity lives), renders again on every change the model publishes,
// and lays out the close button and one section per model section: one below another in a
// compact width, side by side (read close button first, then the sections from the left) in a
// regular width or with no size class. A dark blur over black at 0.9 lies behind and reaches
// under the safe areas; the content stays inside them. Main thread only.
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionViewModel.hpp"

namespace tovix {

struct MediaSelection {
    std::shared_ptr<MediaSelectionViewModel> viewModel;

    std::string name() const { return "MediaSelection"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
