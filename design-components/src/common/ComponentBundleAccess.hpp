#pragma once
// The component module's bundle and its named images, for the module's own views.
#include <memory>
#include <optional>
#include <string>

#include "platform/bundle/Bundle.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace plume {

// The bundle the component module's images are read from.
std::shared_ptr<platform::bundle::Bundle> forPlumeComponent();

// The image of name in the component bundle; none when it holds no such image, never a
// placeholder. The traits do not choose among variants: each name has one image.
std::shared_ptr<platform::ui::Image>
VelkIconImage(const std::string& for_,
              const std::optional<platform::ui::TraitCollection>& compatibleWith = std::nullopt);

} // namespace plume
