/*
 * Gives the module's views their bundle and looks images up in it by name, leaving the search for
 * the bundle to PlumeComponentsBundle.
 */
#include "design-components/src/common/ComponentBundleAccess.hpp"

#include "design-components/src/common/Assests/PlumeComponentsBundle.hpp"

namespace plume {

std::shared_ptr<platform::bundle::Bundle> forPlumeComponent() {
    return PlumeComponentsBundle::module();
}

std::shared_ptr<platform::ui::Image> VelkIconImage(const std::string& name,
                                                   const std::optional<platform::ui::TraitCollection>&) {
    auto bundle = forPlumeComponent();
    // Without a bundle the answer is no image, and the platform lookup is not tried.
    if (!bundle)
        return nullptr;
    return platform::ui::Image::named(name, bundle);
}

} // namespace plume
