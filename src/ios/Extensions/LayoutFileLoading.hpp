#pragma once
// Views from nibs and view controllers from storyboards, found by the simple class name (a
// view class and its nib, a view-controller class and its storyboard, come together).
// A missing or malformed layout file is a programming error: each failure stops the program
// with the toolkit registry's fixed message. Layout files are the toolkit's code-built
// factories, registered process-wide, so a bundle names no separate set of them.
// Main thread only.
#include <memory>
#include <string>

#include "platform/bundle/Bundle.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

// The first top-level object of the nib named after the owner's run-time class, the owner
// connecting its outlets; "Could not load view with type <name>" when it is not a view.
template <class Owner> std::shared_ptr<platform::ui::View> loadView(Owner& owner) {
    return platform::ui::LayoutFactories::loadView(owner);
}

// The named nib's first top-level object as a T (owner may be null);
// "Could not load view with type <T>" otherwise.
template <class T> std::shared_ptr<T> loadView(const std::string& nibName, void* owner) {
    return platform::ui::LayoutFactories::loadView<T>(nibName, owner);
}

// The initial controller of the storyboard named after T (the class name up to
// "Controller"), or with a container, the T inside it. bundle: absent is the main bundle.
template <class T>
std::shared_ptr<T> forViewController(bool hasParentContainerController = false,
                                     const std::shared_ptr<platform::bundle::Bundle>& bundle = nullptr) {
    (void)bundle;
    return platform::ui::LayoutFactories::forViewController<T>(hasParentContainerController);
}

// A navigation container's root when it is a T, else a tab container's first child of
// class T; otherwise the program stops.
template <class T>
std::shared_ptr<T>
retriveRootViewController(const std::shared_ptr<platform::ui::ViewController>& containerViewController,
                          const std::string& storyboardName) {
    return platform::ui::LayoutFactories::retriveRootViewController<T>(containerViewController,
                                                                       storyboardName);
}

} // namespace tovix
