#include "src/shell/Command.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <vector>
#include <sstream>
#include <tuple>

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

// What follows a command's name.
enum class Shape {
    none,       // nothing
    oneId,      // one id: tap ID
    idText,     // an id and any text, maybe none: type ID TEXT
    idName,     // an id and a name: action ID NAME
    scroll,     // an optional id and a direction
    text,       // some text: alert TITLE
    seconds,    // a number of seconds
    choice,     // one of a few words
    word,       // one word: open URL
};

// Every command in one place: its name, its form as error messages give it, what a missing
// argument is called, and its line of help (the next names sharing it have none).
struct CommandSpec {
    const char* name;
    CommandKind kind;
    Shape shape;
    // "tap ID": how an error shows the command's form (empty: the error says it all).
    const char* usage;
    // For a missing or bad argument: "needs " + this.
    const char* needs;
    // The choices (choice), or the words allowed in place of the number (seconds).
    std::vector<const char*> choices;
    // "tap ID|KEY", the help line's text and example; empty for a name whose line another gives.
    const char* helpForm;
    const char* help;
};

const std::vector<CommandSpec>& specs() {
    static const std::vector<CommandSpec> table = {
        {"tap", CommandKind::tap, Shape::oneId, "tap ID", "", {}, "tap ID|KEY",
         "tap an element by its key (tree shows keys; they hold when numbers move) or id: tap 12"},
        {"select", CommandKind::select, Shape::oneId, "select ID", "", {}, "select ID",
         "select a table row or a collection item: select 3"},
        {"back", CommandKind::back, Shape::none, "", "", {}, "back",
         "the navigation bar's back button (or close the browser): back"},
        {"scroll", CommandKind::scroll, Shape::scroll, "scroll [ID] up|down|left|right", "", {},
         "scroll [ID] DIRECTION", "scroll a list (the first on screen without an id): scroll down"},
        {"type", CommandKind::type, Shape::idText, "type ID TEXT", "", {}, "type ID TEXT",
         "type into a text field (it takes the focus first): type 5 family@example.org"},
        {"", CommandKind::type, Shape::idText, "", "", {}, "type ID \"TEXT\"",
         "the text exactly, spaces kept (\\\" is a quote): type 5 \"  two  spaces \""},
        {"clear", CommandKind::clear, Shape::oneId, "clear ID", "", {}, "clear ID",
         "clear a text field (an empty one stays empty): clear 5"},
        {"action", CommandKind::action, Shape::idName, "action ID NAME", "the action's name", {}, "action ID NAME",
         "perform an element's accessibility action: action 9 more details"},
        {"alert", CommandKind::alert, Shape::text, "alert TITLE", "the title of an action", {}, "alert TITLE",
         "tap the shown alert's action with that title: alert OK"},
        {"play", CommandKind::play, Shape::none, "", "", {}, "play, pause", "the player on screen: pause"},
        {"pause", CommandKind::pause, Shape::none, "", "", {}, "", ""},
        {"seek", CommandKind::seek, Shape::seconds, "seek SECONDS", "a number of seconds (0 to 86400)", {}, "seek SECONDS",
         "move the player on screen to that time: seek 90"},
        {"width", CommandKind::width, Shape::choice, "", "one of phone, landscape, tablet, split",
         {"phone", "landscape", "tablet", "split"}, "width PRESET", "phone, landscape, tablet or split: width tablet"},
        {"open", CommandKind::open, Shape::word, "open URL", "one address", {}, "open URL",
         "open a deep link or universal link: open tovix://show/harbour-lights"},
        {"shortcut", CommandKind::shortcut, Shape::word, "shortcut TYPE", "one quick-action type", {}, "shortcut TYPE",
         "pick a home-screen quick action: shortcut vod"},
        {"cast", CommandKind::cast, Shape::choice, "", "connect, disconnect or drop", {"connect", "disconnect", "drop"},
         "cast ACTION", "the simulated cast device: connect, disconnect, or drop (the device loses it): cast drop"},
        {"background", CommandKind::background, Shape::none, "", "", {}, "background, foreground",
         "leave the app and come back: background"},
        {"foreground", CommandKind::foreground, Shape::none, "", "", {}, "", ""},
        {"wait", CommandKind::wait, Shape::seconds, "wait SECONDS", "a number of seconds (0 to 86400)", {"answers"},
         "wait SECONDS|answers", "let time pass; or, the clock still, wait for late answers: wait 5"},
        {"screen", CommandKind::screen, Shape::none, "", "", {}, "screen, tree",
         "show the screen again, or the whole view tree with keys: tree"},
        {"tree", CommandKind::tree, Shape::none, "", "", {}, "", ""},
        {"help", CommandKind::help, Shape::none, "", "", {}, "help, quit", "this text; stop the app: quit"},
        {"quit", CommandKind::quit, Shape::none, "", "", {}, "", ""},
        {"exit", CommandKind::quit, Shape::none, "", "", {}, "", ""},
    };
    return table;
}

const CommandSpec* specNamed(const std::string& name) {
    for (const auto& spec : specs())
        if (name == spec.name)
            return &spec;
    return nullptr;
}

// An id, or a key (a word that is not only digits and no direction).
std::optional<ElementName> elementName(const std::string& text) {
    if (auto n = number(text))
        return ElementName{*n};
    // A key may start with a digit ("29m-series-2-episode-1"), but digits alone are a bad id.
    if (text.empty() || text[0] == '-' ||
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return ElementName{text};
}

// The text of `type`: as written, or, in double quotes, exactly what they hold (leading,
// trailing and only spaces kept; \" is a quote, \\ a backslash). Unquoted text loses the
// spaces around it, as the line does.
std::optional<std::string> typedText(const std::string& rest) {
    if (rest.empty() || rest.front() != '"')
        return rest;
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            out += rest[++i];
            continue;
        }
        if (c == '"')
            return i + 1 == rest.size() ? std::optional<std::string>(out) : std::nullopt;
        out += c;
    }
    return std::nullopt;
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
    const CommandSpec* spec = specNamed(word);
    if (!spec)
        return "unknown command \"" + word + "\" (help lists the commands)";
    const std::string usage = spec->usage;
    const auto needs = [&]() { return word + " needs " + spec->needs + (usage.empty() ? "" : ": " + usage); };
    Command c;
    c.kind = spec->kind;
    auto needsId = [&]() -> std::optional<std::string> {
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
    switch (spec->shape) {
    case Shape::none:
        if (!rest.empty())
            return word + " takes no arguments";
        return std::optional<Command>{c};
    case Shape::oneId:
        if (auto e = needsId())
            return *e;
        if (!rest.empty())
            return word + " takes one id: " + usage;
        return std::optional<Command>{c};
    case Shape::idText: {
        if (auto e = needsId())
            return *e;
        auto text = typedText(rest);
        if (!text)
            return word + " needs the quoted text closed by a quote at the end of the line: " + usage + " or " + word +
                   " ID \"TEXT\"";
        c.text = *text;
        return std::optional<Command>{c};
    }
    case Shape::idName:
        if (auto e = needsId())
            return *e;
        if (rest.empty())
            return needs();
        c.text = rest;
        return std::optional<Command>{c};
    case Shape::scroll: {
        auto [first, more] = split(rest);
        if (first.empty())
            return word + " needs a direction: " + usage;
        if (!isDirection(first)) {
            auto id = elementName(first);
            if (!id)
                return "\"" + first + "\" is no id or direction: " + usage;
            c.id = id;
            std::tie(first, more) = split(more);
        }
        if (!isDirection(first) || !more.empty())
            return word + " needs one of up, down, left, right: " + usage;
        c.text = first;
        return std::optional<Command>{c};
    }
    case Shape::text:
        if (rest.empty())
            return needs();
        c.text = rest;
        return std::optional<Command>{c};
    case Shape::seconds: {
        // A word in place of the number (wait answers).
        if (std::find(spec->choices.begin(), spec->choices.end(), rest) != spec->choices.end()) {
            c.text = rest;
            return std::optional<Command>{c};
        }
        auto value = seconds(rest);
        if (!value)
            return needs();
        c.seconds = *value;
        return std::optional<Command>{c};
    }
    case Shape::choice:
        if (std::find(spec->choices.begin(), spec->choices.end(), rest) == spec->choices.end())
            return needs();
        c.text = rest;
        return std::optional<Command>{c};
    case Shape::word:
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return needs();
        c.text = rest;
        return std::optional<Command>{c};
    }
    return std::optional<Command>{c};
}

const char* helpText() {
    static const std::string text = [] {
        std::string out;
        for (const auto& spec : specs()) {
            if (*spec.helpForm == 0)
                continue;
            std::string form = spec.helpForm;
            // The texts line up after the widest usual form; a longer one keeps two spaces.
            form += std::string(form.size() + 2 < kHelpTextColumn ? kHelpTextColumn - form.size() : 2, ' ');
            out += form + spec.help + "\n";
        }
        return out;
    }();
    return text.c_str();
}

} // namespace shell
