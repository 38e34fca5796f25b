#pragma once
// The shell's commands, read from one line each. Parsing only checks the form (names,
// numbers, choices); whether an id names something is the shell's business.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace shell {

enum class CommandKind {
    tap, back, scroll, type, clear, select, action, alert, play, pause, seek, width, open,
    shortcut, cast, background, foreground, wait, screen, tree, help, quit
};

// An element as a command names it: its id (the number in brackets) or its key (`tree`
// prints it: "show.video.0-3").
struct ElementName {
    std::variant<int, std::string> value;
    // How messages name it: "[12]" or "show.video.0-3".
    std::string text() const;
    // As it was typed: "12" or "show.video.0-3".
    std::string word() const;
    bool operator==(const ElementName&) const = default;
};

struct Command {
    CommandKind kind = CommandKind::screen;
    // The element (tap, scroll, type, clear, select, action); absent for a scroll of the screen.
    std::optional<ElementName> id;
    // The direction (scroll), the text (type), the action's name (action), the alert action's
    // title (alert), the preset (width), the address (open), the quick action's type
    // (shortcut), connect, disconnect or drop (cast), "answers" (wait answers).
    std::string text;
    // Seconds (seek, wait).
    double seconds = 0;
};

// A command, or the one-line reason the line is not one. Blank lines and lines starting with
// "#" are no command (nullopt in the first alternative).
std::variant<std::optional<Command>, std::string> parseCommand(const std::string& line);

// The help text: one line per command, its text from column kHelpTextColumn on.
constexpr std::size_t kHelpTextColumn = 23;
const char* helpText();

} // namespace shell
