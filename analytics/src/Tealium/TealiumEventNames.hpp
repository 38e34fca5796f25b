#pragma once
// The collector's names of the core events it knows. Only a few events of the screen,
// module, article, media and user families have one; every other event has none.
#include <optional>
#include <string_view>
#include <vector>

#include "analytics/src/Core/Event.hpp"

namespace analytics {

std::optional<std::string_view> tealiumName(Event::media event);
std::optional<std::string_view> tealiumName(Event::Article event);
std::optional<std::string_view> tealiumName(Event::screen event);
std::optional<std::string_view> tealiumName(Event::user event);
std::optional<std::string_view> tealiumName(Event::module event);

// The first media event, in declaration order, whose collector name is exactly the text.
std::optional<Event::media> fromTealiumName(std::string_view name);

// The user events that have a user record, in lookup order: a name shared by two of
// them ("interact") finds the first.
const std::vector<Event::user>& tealiumReportableEvents();

} // namespace analytics
