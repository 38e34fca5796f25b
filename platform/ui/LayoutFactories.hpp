#pragma once
// Layout files as code: nibs and storyboards are factories registered under the simple
// class name (or the file name) that build the views and controllers, their outlets being
// members the factory builds. The typed loads keep the fixed fatal messages of a missing
// or malformed layout file.
// Main thread only. The registry is process-wide; reset() empties it between tests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Fatal.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui {

// The class name without namespaces ("VelkPopoverView" for tovix::VelkPopoverView).
std::string simpleTypeName(const std::type_info& type);
template <class T> std::string simpleTypeName() {
    return simpleTypeName(typeid(T));
}

class Storyboard;

class LayoutFactories {
public:
    // A nib: its top-level objects in order, built with the owner (which may be null) whose
    // outlets the factory connects. A null entry stands for a top-level object that is not a view.
    using NibFactory = std::function<std::vector<std::shared_ptr<View>>(void* owner)>;
    using ControllerFactory = std::function<std::shared_ptr<ViewController>()>;
    struct StoryboardDefinition {
        std::optional<std::string> initialIdentifier;
        std::map<std::string, ControllerFactory> controllers;
    };

    static void registerNib(const std::string& name, NibFactory factory);
    static void registerStoryboard(const std::string& name, StoryboardDefinition definition);
    static bool hasNib(const std::string& name);
    static bool hasStoryboard(const std::string& name);
    static void reset();

    // The top-level objects of the nib; nothing when no nib of that name is registered.
    // Every view they hold hears awakeFromNib() after the factory returns.
    static std::optional<std::vector<std::shared_ptr<View>>> loadNib(const std::string& name, void* owner);
    // The nib's first top-level object when it is a view; null otherwise.
    static std::shared_ptr<View> firstView(const std::string& name, void* owner);

    // The nib named after the owner's class; "Could not load view with type <name>" when its
    // first object is missing or not a view.
    template <class Owner> static std::shared_ptr<View> loadView(Owner& owner) {
        const std::string name = simpleTypeName(typeid(owner));
        auto view = firstView(name, &owner);
        if (!view)
            fatal("Could not load view with type " + name);
        return view;
    }
    // The named nib's first object as a T; "Could not load view with type <T>" otherwise.
    template <class T> static std::shared_ptr<T> loadView(const std::string& nibName, void* owner) {
        auto view = std::dynamic_pointer_cast<T>(firstView(nibName, owner));
        if (!view)
            fatal("Could not load view with type " + simpleTypeName<T>());
        return view;
    }
    // A view's own content from the document of its name; the fixed message otherwise.
    static std::shared_ptr<View> loadContentView(const std::string& documentName, void* owner);

    // The controller of class T from the storyboard named after it (the class name up to
    // "Controller"), or the root of the container that storyboard starts with.
    template <class T> static std::shared_ptr<T> forViewController(bool hasParentContainerController = false);
    template <class T>
    static std::shared_ptr<T> retriveRootViewController(const std::shared_ptr<ViewController>& container,
                                                        const std::string& storyboardName);
};

class Storyboard {
public:
    // A storyboard that is not registered is a fatal error, as on the platform.
    static std::shared_ptr<Storyboard> named(const std::string& name);
    explicit Storyboard(std::string name, LayoutFactories::StoryboardDefinition definition)
        : name_(std::move(name)), definition_(std::move(definition)) {}

    const std::string& name() const { return name_; }
    // Null when the storyboard defines no initial controller.
    std::shared_ptr<ViewController> instantiateInitialViewController() const;
    // A missing identifier is a fatal error, as on the platform.
    std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier) const;

private:
    std::string name_;
    LayoutFactories::StoryboardDefinition definition_;
};

template <class T> std::shared_ptr<T> LayoutFactories::forViewController(bool hasParentContainerController) {
    const std::string className = simpleTypeName<T>();
    const std::string suffix = "Controller";
    if (className.size() < suffix.size() ||
        className.compare(className.size() - suffix.size(), suffix.size(), suffix) != 0)
        fatal("Cannot retrieve storyboard instance for " + className +
              ". Class name is not of the expected format");
    const std::string storyboardName = className.substr(0, className.find(suffix));
    auto initial = Storyboard::named(storyboardName)->instantiateInitialViewController();
    if (!initial)
        fatal("Initial viewcontroller was not defined in storyboard (" + storyboardName);
    if (hasParentContainerController)
        return retriveRootViewController<T>(initial, storyboardName);
    auto typed = std::dynamic_pointer_cast<T>(initial);
    if (!typed)
        fatal("Was not able to initialise view controller " + className + " with a storyboard.");
    return typed;
}

template <class T>
std::shared_ptr<T>
LayoutFactories::retriveRootViewController(const std::shared_ptr<ViewController>& container,
                                           const std::string& storyboardName) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(container);
        nav && !nav->viewControllers().empty())
        if (auto root = std::dynamic_pointer_cast<T>(nav->viewControllers().front()))
            return root;
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(container))
        for (auto& child : tabs->viewControllers()) {
            // The dynamic type is read from a plain reference: typeid of a dereference is evaluated.
            const ViewController& shown = *child;
            if (simpleTypeName(typeid(shown)) == simpleTypeName<T>())
                if (auto typed = std::dynamic_pointer_cast<T>(child))
                    return typed;
        }
    fatal("Was not able to find a view controller in storyboard " + storyboardName + " for type " +
          simpleTypeName<T>() + ".");
}

} // namespace platform::ui
