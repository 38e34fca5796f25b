#include "src/shell/Command.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace shell {

namespace {

using Parsed = std::variant<std::optional<Command>, std::string>;

std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The first word and the rest (trimmed).
std::pair<std::string, std::string> split(const std::string& text) {
    auto t = trim(text);
    auto space = t.find_first_of(" \t");
    if (space == std::string::npos)
        return {t, {}};
    return {t.substr(0, space), trim(t.substr(space + 1))};
}

std::optional<int> number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<double> seconds(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // More than a day is no wait a script means, and would overflow the real-time wait.
    constexpr double aDay = 86400;
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > aDay)
        return std::nullopt;
    return value;
}

const std::map<std::string, CommandKind>& names() {
    static const std::map<std::string, CommandKind> table = {
        {"tap", CommandKind::tap},           {"back", CommandKind::back},
        {"scroll", CommandKind::scroll},     {"type", CommandKind::type},
        {"clear", CommandKind::clear},       {"select", CommandKind::select},
        {"action", CommandKind::action},     {"alert", CommandKind::alert},
        {"play", CommandKind::play},         {"pause", CommandKind::pause},
        {"seek", CommandKind::seek},         {"width", CommandKind::width},
        {"open", CommandKind::open},         {"shortcut", CommandKind::shortcut},
        {"cast", CommandKind::cast},         {"background", CommandKind::background},
        {"foreground", CommandKind::foreground}, {"wait", CommandKind::wait},
        {"screen", CommandKind::screen},     {"tree", CommandKind::tree},
        {"help", CommandKind::help},         {"quit", CommandKind::quit},
        {"exit", CommandKind::quit},
    };
    return table;
}

// An id, or a key (a word that is no number and no direction).
std::optional<ElementName> elementName(const std::string& text) {
    if (auto n = number(text))
        return ElementName{*n};
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')
        return std::nullopt;
    return ElementName{text};
}

bool isDirection(const std::string& word) {
    return word == "up" || word == "down" || word == "left" || word == "right";
}

} // namespace

std::string ElementName::text() const {
    if (auto n = std::get_if<int>(&value))
        return "[" + std::to_string(*n) + "]";
    return std::get<std::string>(value);
}

std::string ElementName::word() const {
    if (auto n = std::get_if<int>(&value))
        return std::to_string(*n);
    return std::get<std::string>(value);
}

Parsed parseCommand(const std::string& raw) {
    auto line = trim(raw);
    if (line.empty() || line[0] == '#')
        return std::optional<Command>{};
    // Plain variables: the lambdas below capture them (clang refuses captured bindings).
    auto parts = split(line);
    std::string word = parts.first;
    std::string rest = parts.second;
    auto found = names().find(word);
    if (found == names().end())
        return "unknown command \"" + word + "\" (help lists the commands)";
    Command c;
    c.kind = found->second;
    auto needsId = [&](const std::string& usage) -> std::optional<std::string> {
        auto [first, more] = split(rest);
        if (first.empty())
            return word + " needs an id: " + usage;
        auto id = elementName(first);
        if (!id)
            return "\"" + first + "\" is not an id (ids are the numbers in brackets, keys as tree shows them): " + usage;
        c.id = id;
        rest = more;
        return std::nullopt;
    };
    auto noArguments = [&]() -> Parsed {
        if (!rest.empty())
            return word + " takes no arguments";
        return std::optional<Command>{c};
    };
    switch (c.kind) {
    case CommandKind::tap:
    case CommandKind::clear:
    case CommandKind::select:
        if (auto e = needsId(word + " ID"))
            return *e;
        if (!rest.empty())
            return word + " takes one id: " + word + " ID";
        return std::optional<Command>{c};
    case CommandKind::type:
        if (auto e = needsId("type ID TEXT"))
            return *e;
        c.text = rest;
        return std::optional<Command>{c};
    case CommandKind::action:
        if (auto e = needsId("action ID NAME"))
            return *e;
        if (rest.empty())
            return std::string("action needs the action's name: action ID NAME");
        c.text = rest;
        return std::optional<Command>{c};
    case CommandKind::scroll: {
        auto [first, more] = split(rest);
        if (first.empty())
            return std::string("scroll needs a direction: scroll [ID] up|down|left|right");
        if (!isDirection(first)) {
            auto id = elementName(first);
            if (!id)
                return "\"" + first + "\" is no id or direction: scroll [ID] up|down|left|right";
            c.id = id;
            std::tie(first, more) = split(more);
        }
        if (!isDirection(first) || !more.empty())
            return std::string("scroll needs one of up, down, left, right: scroll [ID] up|down|left|right");
        c.text = first;
        return std::optional<Command>{c};
    }
    case CommandKind::alert:
        if (rest.empty())
            return std::string("alert needs the title of an action: alert TITLE");
        c.text = rest;
        return std::optional<Command>{c};
    case CommandKind::seek:
    case CommandKind::wait: {
        auto value = seconds(rest);
        if (!value)
            return word + " needs a number of seconds (0 to 86400): " + word + " SECONDS";
        c.seconds = *value;
        return std::optional<Command>{c};
    }
    case CommandKind::width:
        if (rest != "phone" && rest != "landscape" && rest != "tablet" && rest != "split")
            return std::string("width needs one of phone, landscape, tablet, split");
        c.text = rest;
        return std::optional<Command>{c};
    case CommandKind::open:
    case CommandKind::shortcut:
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return word + (c.kind == CommandKind::open ? " needs one address: open URL"
                                                        : " needs one quick-action type: shortcut TYPE");
        c.text = rest;
        return std::optional<Command>{c};
    case CommandKind::cast:
        if (rest != "connect" && rest != "disconnect")
            return std::string("cast needs connect or disconnect");
        c.text = rest;
        return std::optional<Command>{c};
    default:
        return noArguments();
    }
}

const char* helpText() {
    return "tap ID|KEY             tap an element by its id or key (tree shows keys): tap 12\n"
           "select ID              select a table row or a collection item: select 3\n"
           "back                   the navigation bar's back button (or close the browser): back\n"
           "scroll [ID] DIRECTION  scroll a list (the first on screen without an id): scroll down\n"
           "type ID TEXT           type into a text field (it takes the focus first): type 5 family@example.org\n"
           "clear ID               clear a text field: clear 5\n"
           "action ID NAME         perform an element's accessibility action: action 9 more details\n"
           "alert TITLE            tap the shown alert's action with that title: alert OK\n"
           "play, pause            the player on screen: pause\n"
           "seek SECONDS           move the player on screen to that time: seek 90\n"
           "width PRESET           phone, landscape, tablet or split: width tablet\n"
           "open URL               open a deep link or universal link: open tovix://show/harbour-lights\n"
           "shortcut TYPE          pick a home-screen quick action: shortcut search\n"
           "cast connect|disconnect  the simulated cast device: cast connect\n"
           "background, foreground  leave the app and come back: background\n"
           "wait SECONDS           let time pass: wait 5\n"
           "screen, tree           show the screen again, or the whole view tree with keys: tree\n"
           "help, quit             this text; stop the app: quit\n";
}

} // namespace shell
