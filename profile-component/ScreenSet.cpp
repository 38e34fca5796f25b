/*
 * Maps each page set to its address parts in two forms: screenURL gives one text to append to a
 * base address, while screenURLItems keeps path, fragment and query items apart. Where the text
 * form has "mode=chromeless", it stands after the "#" and so belongs to the fragment; in the other
 * form it is a query item.
 */
#include "profile-component/ScreenSet.hpp"

namespace profiles {

std::string screenURL(ScreenSet screen) {
    switch (screen) {
    case ScreenSet::login:
        return "/account/index.html#screen=login&mode=chromeless&";
    case ScreenSet::logout:
        return "/account/index.html#screen=logout&mode=chromeless&";
    case ScreenSet::settings:
        return "/settings/index.html";
    case ScreenSet::signup:
        return "/account/index.html#screen=signup&mode=chromeless&";
    case ScreenSet::pwreset:
        return "/account/index.html#screen=forgot-password&mode=chromeless&";
    case ScreenSet::reconsent:
        return "/account/index.html";
    }
    // Reached only by a value outside the enumeration, as each named case returns.
    return {};
}

ScreenURLItems screenURLItems(ScreenSet screen) {
    std::optional<std::string> fragment;
    switch (screen) {
    case ScreenSet::login:
        fragment = "screen=login";
        break;
    case ScreenSet::logout:
        fragment = "screen=logout";
        break;
    case ScreenSet::settings:
        break;
    case ScreenSet::signup:
        fragment = "screen=signup";
        break;
    case ScreenSet::pwreset:
        fragment = "screen=forgot-password";
        break;
    case ScreenSet::reconsent:
        fragment = "screen=incomplete-profile";
        break;
    }
    return {"/account/index.html", fragment, {platform::UrlQueryItem("mode", "chromeless")}};
}

std::string caseName(ScreenSet screen) {
    // This is the registered raw value: pwreset gives "pwreset", not the "forgot-password" used in
    // its page address.
    return std::string(platform::rawValue(screen));
}

} // namespace profiles
