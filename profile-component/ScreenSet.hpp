#pragma once
// The hosted account page sets, with the path (and fragment) each appends to the base address.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RawValue.hpp"
#include "platform/core/Url.hpp"

namespace profiles {

enum class ScreenSet { login, logout, settings, signup, pwreset, reconsent };
VELK_RAW_VALUES(ScreenSet, {ScreenSet::login, "login"}, {ScreenSet::logout, "logout"},
                {ScreenSet::settings, "settings"}, {ScreenSet::signup, "signup"},
                {ScreenSet::pwreset, "pwreset"}, {ScreenSet::reconsent, "reconsent"});

struct ScreenURLItems {
    std::string screenPath;
    std::optional<std::string> fragment;
    std::vector<platform::UrlQueryItem> queryItems;
};

// The text appended to the base address; the fragment pages end in "&" so "next=" follows.
std::string screenURL(ScreenSet screen);
ScreenURLItems screenURLItems(ScreenSet screen);
// The case name, as error texts give it.
std::string caseName(ScreenSet screen);

} // namespace profiles
