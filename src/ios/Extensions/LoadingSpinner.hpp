#pragma once
// The loading spinner of a list page: centred on the page's root and hidden while stopped.
#include <memory>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

// Added stopped, so it shows only once a load starts it.
inline void installLoadingSpinner(const std::shared_ptr<platform::ui::View>& root,
                                  const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner) {
    root->addSubview(spinner);
    spinner->setHidesWhenStopped(true);
    spinner->stopAnimating();
    spinner->makeConstraints([&](platform::ui::ConstraintMaker& m) {
        m.centerX().equalTo(root);
        m.centerY().equalTo(root);
    });
}

inline void showLoadingSpinner(platform::ui::ActivityIndicatorView& spinner, bool show) {
    if (show)
        spinner.startAnimating();
    else
        spinner.stopAnimating();
}

} // namespace tovix
