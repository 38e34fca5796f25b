/*
 * Keeps process-wide tables from names to factory functions and builds view trees and controllers
 * by running them. Nib loading is layered: loadNib() runs the factory and wakes the views,
 * firstView() takes the first object, and loadContentView() insists on having one. Storyboards go
 * through Storyboard::named(), whose result then makes controllers by identifier. Registration has
 * to precede lookup: loadNib() answers an unknown name with an empty result, whereas named() calls
 * fatal().
 */
#include "platform/ui/LayoutFactories.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {
struct Registry {
    std::map<std::string, LayoutFactories::NibFactory> nibs;
    std::map<std::string, LayoutFactories::StoryboardDefinition> storyboards;
};
// Created on first use and never deleted, so it can be reached during static initialisation and
// while the program exits.
Registry& registry() {
    static auto* r = new Registry();
    return *r;
}
} // namespace

std::string simpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name. Freeing null does nothing.
    std::free(demangled);
    // Looking only before the first '<' leaves the colons of template arguments alone:
    // a::Box<b::Item> becomes Box<b::Item>, not Item>.
    const auto templateStart = name.find('<');
    const auto lastColons = name.rfind("::", templateStart);
    if (lastColons != std::string::npos && (templateStart == std::string::npos || lastColons < templateStart))
        name = name.substr(lastColons + 2);
    return name;
}

void LayoutFactories::registerNib(const std::string& name, NibFactory factory) {
    requireMainThread("LayoutFactories", "registerNib");
    // Registering a name again replaces the earlier factory.
    registry().nibs[name] = std::move(factory);
}

void LayoutFactories::registerStoryboard(const std::string& name, StoryboardDefinition definition) {
    requireMainThread("LayoutFactories", "registerStoryboard");
    registry().storyboards[name] = std::move(definition);
}

bool LayoutFactories::hasNib(const std::string& name) {
    return registry().nibs.count(name) > 0;
}

bool LayoutFactories::hasStoryboard(const std::string& name) {
    return registry().storyboards.count(name) > 0;
}

void LayoutFactories::reset() {
    requireMainThread("LayoutFactories", "reset");
    registry().nibs.clear();
    registry().storyboards.clear();
}

std::optional<std::vector<std::shared_ptr<View>>> LayoutFactories::loadNib(const std::string& name,
                                                                           void* owner) {
    requireMainThread("LayoutFactories", "loadNib");
    auto found = registry().nibs.find(name);
    if (found == registry().nibs.end())
        return std::nullopt;
    // A copy: the factory may register others while it builds.
    auto factory = found->second;
    auto objects = factory(owner);
    // Every view of the file wakes once the file is complete, parents before their subviews.
    std::function<void(View&)> wake = [&](View& view) {
        view.awakeFromNib();
        const auto subviews = view.subviews(); // a copy: a view may change its tree on waking
        for (const auto& subview : subviews)
            wake(*subview);
    };
    // Null entries are not woken but stay in the result, so positions still match what the factory
    // returned.
    for (const auto& object : objects)
        if (object)
            wake(*object);
    return objects;
}

std::shared_ptr<View> LayoutFactories::firstView(const std::string& name, void* owner) {
    // The whole nib is built and woken even though one object is returned. The others survive only
    // if something else, such as the owner, holds them.
    auto objects = loadNib(name, owner);
    if (!objects || objects->empty())
        return nullptr;
    return objects->front();
}

std::shared_ptr<View> LayoutFactories::loadContentView(const std::string& documentName, void* owner) {
    auto view = firstView(documentName, owner);
    if (!view)
        fatal("Unable to load content view for '" + documentName + "' from nib file.");
    return view;
}

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name) {
    requireMainThread("Storyboard", "named");
    auto found = registry().storyboards.find(name);
    if (found == registry().storyboards.end())
        fatal("Could not find a storyboard named '" + name + "'");
    // The storyboard gets its own copy of the definition, so a later registration or reset() does
    // not affect it.
    return std::make_shared<Storyboard>(name, found->second);
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
    if (!definition_.initialIdentifier)
        return nullptr;
    // An initial identifier with no matching controller is fatal, unlike having no initial
    // identifier at all.
    return instantiateViewController(*definition_.initialIdentifier);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(const std::string& identifier) const {
    auto found = definition_.controllers.find(identifier);
    // A controller registered with an empty function counts as missing, since calling it would
    // throw.
    if (found == definition_.controllers.end() || !found->second)
        fatal("Storyboard (" + name_ + ") has no view controller with the identifier '" + identifier + "'");
    auto controller = found->second();
    if (!controller)
        fatal("Storyboard (" + name_ + ") made no view controller for the identifier '" + identifier + "'");
    return controller;
}

} // namespace platform::ui
