/*
 * Builds screen values and turns them into other forms: generic components, show ids, player
 * parameters, a link and readable text. Each factory pairs a case with a payload, and components()
 * dereferences the accessor for that case without testing it, so the payload type stored by a
 * factory has to be the one its case is read with. The show ids are taken from the components by
 * position, while the player parameters come from the query text.
 */
#include "src/shared/Routing/VelkScreenType.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>

#include "src/ios/Extensions/ImageEquality.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

bool imagesEqual(const restkit::Image& a, const restkit::Image& b) {
    return a == b;
}

// Two absent sub-profiles are equal, one absent and one present are not. Two present ones are
// equal when they are the same object or, failing that, when their contents are.
bool editedSubprofilesEqual(const std::shared_ptr<EditedSubprofile>& a,
                            const std::shared_ptr<EditedSubprofile>& b) {
    if (!a || !b)
        return !a && !b;
    return a == b || *a == *b;
}

// The sizes are compared first because this form of std::equal reads as many elements from the
// second list as the first one has and would run past a shorter one. Order counts: the same images
// in another order are not equal.
bool SubprofileAvatarListInfo::operator==(const SubprofileAvatarListInfo& other) const {
    return context == other.context && isChild == other.isChild && images.size() == other.images.size() &&
           std::equal(images.begin(), images.end(), other.images.begin(), imagesEqual);
}

using C = VelkScreenType::Case;

// An absent id stays absent instead of becoming empty text, so the two remain distinct in
// components() and in print.
VelkScreenType VelkScreenType::home(std::optional<std::string> categoryId,
                                    std::optional<std::string> recsModuleId) {
    return VelkScreenType(C::home, ScreenHome{std::move(categoryId), std::move(recsModuleId)});
}
VelkScreenType VelkScreenType::showIndexAZ(VelkShowIndexAZType type) {
    return VelkScreenType(C::showIndexAZ, type);
}
// Channel, category and collection share one payload type, so the case alone tells them apart;
// components() gives the bare id for all three.
VelkScreenType VelkScreenType::channel(std::string id) {
    return VelkScreenType(C::channel, ScreenId{std::move(id)});
}
VelkScreenType VelkScreenType::category(std::string id) {
    return VelkScreenType(C::category, ScreenId{std::move(id)});
}
VelkScreenType VelkScreenType::collection(std::string id) {
    return VelkScreenType(C::collection, ScreenId{std::move(id)});
}
VelkScreenType VelkScreenType::show(std::vector<std::string> components, std::optional<std::string> query,
                                    std::optional<analytics::LinkReferrer> referrer) {
    return VelkScreenType(C::show, ScreenShow{std::move(components), std::move(query), std::move(referrer)});
}
VelkScreenType VelkScreenType::player(std::string houseNumber, std::optional<std::string> query,
                                      std::optional<analytics::LinkReferrer> referrer) {
    return VelkScreenType(C::player,
                          ScreenPlayer{std::move(houseNumber), std::move(query), std::move(referrer)});
}
VelkScreenType VelkScreenType::support(std::vector<std::string> components) {
    return VelkScreenType(C::support, ScreenComponents{std::move(components)});
}
VelkScreenType VelkScreenType::watchlist(VelkWatchListType type) {
    return VelkScreenType(C::watchlist, type);
}
VelkScreenType VelkScreenType::signUpPrompt(VelkSignUpPromptType type) {
    return VelkScreenType(C::signUpPrompt, type);
}
VelkScreenType VelkScreenType::webExternal(platform::Url url) {
    return VelkScreenType(C::webExternal, std::move(url));
}
VelkScreenType VelkScreenType::subprofileWhosWatching(bool flag) {
    return VelkScreenType(C::subprofileWhosWatching, flag);
}
// Hands on the shared pointer, not a copy of the edited sub-profile.
VelkScreenType VelkScreenType::subprofileNameInput(std::shared_ptr<EditedSubprofile> edited) {
    return VelkScreenType(C::subprofileNameInput, ScreenEdited{std::move(edited)});
}
VelkScreenType VelkScreenType::subprofileAvatarList(SubprofileScreenContext context, bool isChild,
                                                    std::vector<restkit::Image> images) {
    return VelkScreenType(C::subprofileAvatarList,
                          SubprofileAvatarListInfo{std::move(context), isChild, std::move(images)});
}
VelkScreenType VelkScreenType::subprofileEdit(restkit::Subprofile subprofile) {
    return VelkScreenType(C::subprofileEdit, std::move(subprofile));
}
VelkScreenType VelkScreenType::subprofileViewingHistory(restkit::Subprofile subprofile) {
    return VelkScreenType(C::subprofileViewingHistory, std::move(subprofile));
}
VelkScreenType VelkScreenType::subprofileYOBInput(std::shared_ptr<EditedSubprofile> edited) {
    return VelkScreenType(C::subprofileYOBInput, ScreenEdited{std::move(edited)});
}
VelkScreenType VelkScreenType::subprofileChannelFilter(std::shared_ptr<EditedSubprofile> edited) {
    return VelkScreenType(C::subprofileChannelFilter, ScreenEdited{std::move(edited)});
}

const char* VelkScreenType::caseName(Case c) { return velkScreenCaseName(c); }

namespace {
// Keeps the order of the texts, on which the lookup by position in toShowSeriesVideoIds depends.
platform::AnyValue textList(const std::vector<std::string>& texts) {
    platform::AnyList list;
    for (const auto& t : texts)
        list.push_back(platform::AnyValue(t));
    return platform::AnyValue(std::move(list));
}
} // namespace

// The type inside the value depends on the case, and a receiver has to ask for that one: a pair of
// optional texts for home, plain text for the id screens, a list for show and support, the whole
// payload for player. A show therefore loses its query and referrer here, while a player keeps
// both.
std::optional<platform::AnyValue> VelkScreenType::components() const {
    switch (case_) {
    case C::home:
        return platform::AnyValue::box(std::make_pair(asHome()->categoryId, asHome()->recsModuleId));
    case C::showIndexAZ:
        return platform::AnyValue::box(*asShowIndexAZ());
    case C::watchlist:
        return platform::AnyValue::box(*asWatchlist());
    case C::signUpPrompt:
        return platform::AnyValue::box(*asSignUpPrompt());
    case C::channel:
    case C::category:
    case C::collection:
        return platform::AnyValue(asId()->id);
    case C::show:
        return textList(asShow()->components);
    case C::player:
        return platform::AnyValue::box(*asPlayer());
    case C::support:
        return textList(asSupport()->components);
    case C::webExternal:
        return platform::AnyValue::box(*asWebExternal());
    case C::subprofileWhosWatching:
        return platform::AnyValue(*asFlag());
    // Cases not listed, such as the sub-profile editing screens, have no components. A newly added
    // case also lands here without a compiler warning about a missing branch.
    default:
        return std::nullopt;
    }
}

namespace {
enum class ShowPathKeyType { series, video };
// Letter case is ignored for these two key words, so "Series" and "series" are the same key. The
// cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::optional<ShowPathKeyType> showPathKey(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "series")
        return ShowPathKeyType::series;
    if (lower == "video")
        return ShowPathKeyType::video;
    return std::nullopt;
}
} // namespace

// Reads the path parts as show, key, id, key, id. {"a", "series", "1", "video", "2"} gives show a,
// series 1, video 2; {"a", "video", "2"} gives show a and video 2 without a series; {"a"} gives
// the show alone. An unknown key, or a first key with no id after it as in {"a", "series"}, gives
// none.
std::optional<ShowSeriesVideoIds> VelkScreenType::toShowSeriesVideoIds() const {
    if (case_ != C::show)
        return std::nullopt;
    // Items that are not text would be skipped and shift the positions after them; textList puts
    // in nothing but text, so the positions hold.
    std::vector<std::string> parts;
    if (auto value = components(); value && value->listPtr())
        for (const auto& item : *value->listPtr())
            if (auto text = item.asString())
                parts.push_back(*text);
    // Gives none past the end, so the forms below can be tested without checking the length first.
    auto at = [&](std::size_t i) -> std::optional<std::string> {
        return i < parts.size() ? std::optional<std::string>(parts[i]) : std::nullopt;
    };
    const auto key1 = showPathKey(at(1));
    const auto key3 = showPathKey(at(3));
    // The longest form is tested first: the series form below matches the same parts and would
    // drop the video id. With {"a", "series", "1", "video"} there is no fifth part, so the series
    // form is taken and the last key ignored.
    if (at(0) && at(2) && at(4) && key1 == ShowPathKeyType::series && key3 == ShowPathKeyType::video)
        return ShowSeriesVideoIds{*at(0), at(2), at(4)};
    if (at(0) && at(2) && key1 == ShowPathKeyType::series)
        return ShowSeriesVideoIds{*at(0), at(2), std::nullopt};
    if (at(0) && at(2) && key1 == ShowPathKeyType::video)
        return ShowSeriesVideoIds{*at(0), std::nullopt, at(2)};
    // The exact size matters: a longer path that matched no form above must not pass as a plain
    // show.
    if (at(0) && parts.size() == 1)
        return ShowSeriesVideoIds{*at(0), std::nullopt, std::nullopt};
    return std::nullopt;
}

namespace {
// A signed decimal whole number, a leading sign allowed; nothing else.
std::optional<std::int64_t> parseWhole(const std::string& text) {
    // "+90" gives 90 and "-5" gives -5; "", "+", "+-5" and "90s" give none.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    // The sign is handled by hand because std::from_chars takes a leading minus but not a plus.
    // The minus is put back before parsing, so the lowest 64-bit value is accepted; its digits
    // alone would overflow.
    std::string withSign = (negative ? "-" : "") + std::string(digits);
    auto [end, ec] = std::from_chars(withSign.data(), withSign.data() + withSign.size(), value);
    // A number outside the 64-bit range gives none and is not clamped.
    if (ec != std::errc() || end != withSign.data() + withSign.size())
        return std::nullopt;
    return value;
}
} // namespace

// None means there is no query or it could not be split into parameters. A query without a play
// parameter still gives a result, with shouldPlay false. Only the exact value "1" means play, and
// a resume time that is not a whole number is left empty without losing the rest.
std::optional<PlayerParams> VelkScreenType::toPlayerParams() const {
    if (case_ != C::player || !asPlayer()->query)
        return std::nullopt;
    auto params = toParams(*asPlayer()->query);
    if (!params)
        return std::nullopt;
    PlayerParams result;
    auto play = params->find(playParam);
    result.shouldPlay = play != params->end() && play->second == "1";
    if (auto resume = params->find(resumetimeParam); resume != params->end())
        result.resumeTime = parseWhole(resume->second);
    return result;
}

// (true, 90) gives "?play=1&resumeTime=90" and (false, none) gives "?play=0". Presence is tested,
// not the value, so a resume time of 0 is written too.
std::string VelkScreenType::playerQueryString(bool shouldPlay, std::optional<std::uint64_t> resumeTime) {
    std::string text = std::string("?play=") + (shouldPlay ? "1" : "0");
    if (resumeTime)
        text += "&resumeTime=" + std::to_string(*resumeTime);
    return text;
}

// The whole text is lowered before it is split, so upper case in a key or value does not prevent a
// match with a lower-case playParam. The parameter has to be there with the value 0 or 1; a play
// parameter with any other value does not count.
bool VelkScreenType::containsAppleTvAppParams(const std::optional<std::string>& text) {
    if (!text)
        return false;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto params = toParams(lower);
    if (!params)
        return false;
    auto play = params->find(playParam);
    return play != params->end() && (play->second == "0" || play->second == "1");
}

VelkLink VelkScreenType::toLink() const {
    return generateLink(*this);
}

namespace {
// The quotes tell a text that reads "none" from an absent one.
void printOpt(std::ostream* os, const std::optional<std::string>& t) {
    *os << (t ? "\"" + *t + "\"" : "none");
}
void printList(std::ostream* os, const std::vector<std::string>& texts) {
    *os << "[";
    // The separator goes before each text but the first, so an empty list prints as [].
    for (std::size_t i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : "") << texts[i];
    *os << "]";
}
} // namespace

// The first accessor that yields a payload decides the form. Of a referrer only its presence is
// printed, so two values that differ just in the referrer's content look the same. A payload
// without a branch here, such as the avatar list, leaves the case name alone.
void PrintTo(const VelkScreenType& s, std::ostream* os) {
    *os << VelkScreenType::caseName(s.kind());
    if (auto h = s.asHome()) {
        *os << "(";
        printOpt(os, h->categoryId);
        *os << ", ";
        printOpt(os, h->recsModuleId);
        *os << ")";
    } else if (auto id = s.asId()) {
        *os << "(" << id->id << ")";
    } else if (auto show = s.asShow()) {
        *os << "(";
        printList(os, show->components);
        *os << ", ";
        printOpt(os, show->query);
        *os << (show->referrer ? ", referrer)" : ", none)");
    } else if (auto p = s.asPlayer()) {
        *os << "(" << p->houseNumber << ", ";
        printOpt(os, p->query);
        *os << (p->referrer ? ", referrer)" : ", none)");
    } else if (auto sup = s.asSupport()) {
        *os << "(";
        printList(os, sup->components);
        *os << ")";
    } else if (auto az = s.asShowIndexAZ()) {
        *os << "(" << static_cast<int>(*az) << ")";
    } else if (auto w = s.asWatchlist()) {
        *os << "(" << (*w == VelkWatchListType::watchlist ? "watchlist" : "viewingHistory") << ")";
    } else if (auto sp = s.asSignUpPrompt()) {
        *os << "(" << (*sp == VelkSignUpPromptType::onboarding ? "onboarding" : "addToWatchlist") << ")";
    } else if (auto url = s.asWebExternal()) {
        *os << "(" << url->absoluteString() << ")";
    } else if (auto flag = s.asFlag()) {
        *os << "(" << (*flag ? "true" : "false") << ")";
    } else if (auto sub = s.asSubprofile()) {
        *os << "(" << sub->uid() << ")";
    }
}

void PrintTo(const std::optional<VelkScreenType>& s, std::ostream* os) {
    if (s)
        PrintTo(*s, os);
    else
        *os << "none";
}

} // namespace tovix
