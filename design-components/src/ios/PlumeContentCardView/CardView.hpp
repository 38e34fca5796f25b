#pragma once
// Card views designed as layout files: getView<T>() loads the nib named after T's simple name
// from the component module's bundle (not the card module's own) and answers a new view each
// call. A missing bundle, nib or a first object of another type stops the program. Main thread.
#include <memory>
#include <string>

#include "design-components/src/common/ComponentBundleAccess.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutFactories.hpp"

namespace plume {

// Registers the component module's card nibs ("MediumSmallAppliedCardView", "UtilityCardView")
// unless they are there already.
void registerPlumeCardViewNibs();

template <class T> std::shared_ptr<T> getView() {
    forPlumeComponent();
    registerPlumeCardViewNibs();
    const std::string name = platform::ui::simpleTypeName<T>();
    auto objects = platform::ui::LayoutFactories::loadNib(name, nullptr);
    if (!objects)
        platform::fatal("Could not load NIB in bundle: 'NIB named " + name + "'");
    if (objects->empty())
        platform::fatal("Index out of range");
    auto view = std::dynamic_pointer_cast<T>(objects->front());
    if (!view)
        platform::fatal("Could not cast value to " + name);
    return view;
}

} // namespace plume
