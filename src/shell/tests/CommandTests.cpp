// The shell's command lines: what each reads as, and the one-line errors of bad ones.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "src/shell/Command.hpp"
#include "src/shell/Program.hpp"

namespace {

using shell::CommandKind;

// Runs tables of input through the shell's two readers, parseCommand for command lines and
// parseArguments for the program's own arguments, and compares what comes back. Both return a
// variant in which a string means refusal. A command line has a third outcome, an empty optional,
// for a line that holds no command. Each table row becomes its own test, named by the row, and the
// test body first settles which alternative it got, because reading the wrong one would throw or
// dereference null. The tests share no state, so rows can be added or reordered freely.
struct GoodCase {
    std::string name;
    std::string line;
    // Compared in every row, so a line that reads with the right id and text but as another
    // command still fails.
    CommandKind kind;
    // The id (a number) or the key (a word) the command names.
    std::optional<std::variant<int, std::string>> id;
    // What follows the id, or the command's word when it takes no id; empty where the command has
    // none.
    std::string text;
    // Defaulted so that rows without a time can leave it out. It is still compared for them, so a
    // command that takes no time must leave its seconds at 0.
    double seconds = 0;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. With it, a failure shows the row's name instead of a dump of the struct's bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodCommands : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommands, ReadAsTheirCommand) {
    auto parsed = shell::parseCommand(GetParam().line);
    // Null when the line was refused, since the variant then holds the error string.
    auto* command = std::get_if<std::optional<shell::Command>>(&parsed);
    // The streamed std::get runs just when the assertion fails, which is when the variant does
    // hold the string. Evaluated on success it would throw std::bad_variant_access.
    ASSERT_TRUE(command) << std::get<std::string>(parsed);
    // Must come before the checks below, which dereference the optional. A line taken for blank or
    // for a comment stops here.
    ASSERT_TRUE(command->has_value());
    EXPECT_EQ((*command)->kind, GetParam().kind);
    // Rebuilt in the type the table uses, staying empty when the command names nothing. The
    // comparison covers the alternative as well as the value: the number 12 and the word "12" are
    // different, so "tap 12" has to give an int and "tap Play" a string.
    std::optional<std::variant<int, std::string>> id;
    if ((*command)->id)
        id = (*command)->id->value;
    EXPECT_EQ(id, GetParam().id);
    EXPECT_EQ((*command)->text, GetParam().text);
    EXPECT_DOUBLE_EQ((*command)->seconds, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommands,
    ::testing::Values(GoodCase{"Tap", "tap 12", CommandKind::tap, 12, ""},
                      GoodCase{"TapWithSpaces", "   tap   3  ", CommandKind::tap, 3, ""},
                      GoodCase{"TapAKey", "tap show.video.0-3", CommandKind::tap, std::string("show.video.0-3"), ""},
                      GoodCase{"TapAWordIsAKey", "tap Play", CommandKind::tap, std::string("Play"), ""},
                      GoodCase{"ScrollAListByKey", "scroll home.rail up", CommandKind::scroll,
                               std::string("home.rail"), "up"},
                      GoodCase{"TypeIntoAKey", "type login.email a@b.c", CommandKind::type, std::string("login.email"),
                               "a@b.c"},
                      GoodCase{"Back", "back", CommandKind::back, std::nullopt, ""},
                      GoodCase{"ScrollTheScreen", "scroll down", CommandKind::scroll, std::nullopt, "down"},
                      GoodCase{"ScrollAList", "scroll 4 left", CommandKind::scroll, 4, "left"},
                      GoodCase{"TypeKeepsInnerSpaces", "type 2 viewer@example.org  x", CommandKind::type, 2,
                               "viewer@example.org  x"},
                      GoodCase{"TypeNothing", "type 2", CommandKind::type, 2, ""},
                      GoodCase{"TypeQuotedKeepsOuterSpaces", "type 3 \"  x \"", CommandKind::type, 3, "  x "},
                      GoodCase{"TypeQuotedOnlySpaces", "type 3 \"   \"", CommandKind::type, 3, "   "},
                      GoodCase{"TypeQuotedEmpty", "type 3 \"\"", CommandKind::type, 3, ""},
                      GoodCase{"TypeQuotedWithEscapedQuoteAndBackslash", "type 3 \" say \\\"hi\\\" \\\\ \"",
                               CommandKind::type, 3, " say \"hi\" \\ "},
                      GoodCase{"TypeUnquotedInnerQuotesAsWritten", "type 3 a \"b\"", CommandKind::type, 3, "a \"b\""},
                      GoodCase{"Clear", "clear 2", CommandKind::clear, 2, ""},
                      GoodCase{"Select", "select 7", CommandKind::select, 7, ""},
                      GoodCase{"ActionWithSpaces", "action 5 Add to My List", CommandKind::action, 5,
                               "Add to My List"},
                      GoodCase{"AlertTitle", "alert Sign out", CommandKind::alert, std::nullopt, "Sign out"},
                      GoodCase{"Play", "play", CommandKind::play, std::nullopt, ""},
                      GoodCase{"Pause", "pause", CommandKind::pause, std::nullopt, ""},
                      GoodCase{"SeekFraction", "seek 90.5", CommandKind::seek, std::nullopt, "", 90.5},
                      GoodCase{"WidthTablet", "width tablet", CommandKind::width, std::nullopt, "tablet"},
                      GoodCase{"OpenLink", "open tovix://show/harbour-lights", CommandKind::open, std::nullopt,
                               "tovix://show/harbour-lights"},
                      GoodCase{"Shortcut", "shortcut search", CommandKind::shortcut, std::nullopt, "search"},
                      GoodCase{"CastConnect", "cast connect", CommandKind::cast, std::nullopt, "connect"},
                      GoodCase{"CastDisconnect", "cast disconnect", CommandKind::cast, std::nullopt, "disconnect"},
                      GoodCase{"CastDrop", "cast drop", CommandKind::cast, std::nullopt, "drop"},
                      GoodCase{"Background", "background", CommandKind::background, std::nullopt, ""},
                      GoodCase{"Foreground", "foreground", CommandKind::foreground, std::nullopt, ""},
                      GoodCase{"Wait", "wait 60", CommandKind::wait, std::nullopt, "", 60},
                      GoodCase{"WaitForAnswers", "wait answers", CommandKind::wait, std::nullopt, "answers", 0},
                      GoodCase{"Screen", "screen", CommandKind::screen, std::nullopt, ""},
                      GoodCase{"Tree", "tree", CommandKind::tree, std::nullopt, ""},
                      GoodCase{"Help", "help", CommandKind::help, std::nullopt, ""},
                      GoodCase{"Quit", "quit", CommandKind::quit, std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

// Reading nothing is a success with an empty optional, not an error, so a caller can tell a line
// to skip from a line to report.
TEST(BlankCommands, CommentsAndBlankLinesAreNoCommand) {
    // The last entry has spaces before the #, so a comment is recognised after leading blanks too.
    for (const char* line : {"", "   ", "# a comment", "  # indented"}) {
        auto parsed = shell::parseCommand(line);
        auto* command = std::get_if<std::optional<shell::Command>>(&parsed);
        ASSERT_TRUE(command) << line;
        EXPECT_FALSE(command->has_value()) << line;
    }
}

struct BadCase {
    std::string name;
    std::string line;
    // The whole message, compared exactly: rewording an error in the parser means changing its
    // rows here.
    std::string error;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCommands : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommands, GiveAOneLineError) {
    auto parsed = shell::parseCommand(GetParam().line);
    auto* error = std::get_if<std::string>(&parsed);
    // Stops a line that was wrongly accepted, as the checks below dereference the pointer.
    ASSERT_TRUE(error) << GetParam().line;
    EXPECT_EQ(*error, GetParam().error);
    // Kept apart from the comparison above, so a row whose expected text itself had a line break
    // would still fail.
    EXPECT_EQ(error->find('\n'), std::string::npos);
}

// Several rows mark the edge of a range. Seconds run from 0 to 86400, which is 24 × 3600, so
// 86401, 1e300, inf and -5 are all refused. Ids start at 1: "0" and "-2" are rejected as ids and
// not taken for keys, though a word such as "Play" is one. "wait answers" is good alone, but with
// a 5 after it falls back to the error about seconds.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommands,
    ::testing::Values(
        BadCase{"UnknownCommand", "jump 3", "unknown command \"jump\" (help lists the commands)"},
        BadCase{"TapWithoutId", "tap", "tap needs an id: tap ID"},
        BadCase{"TapWithANegativeNumber", "tap -2",
                "\"-2\" is not an id (ids are the numbers in brackets, keys as tree shows them): tap ID"},
        BadCase{"TapWithZero", "tap 0",
                "\"0\" is not an id (ids are the numbers in brackets, keys as tree shows them): tap ID"},
        BadCase{"TapWithTwoIds", "tap 1 2", "tap takes one id: tap ID"},
        BadCase{"TypeWithoutId", "type", "type needs an id: type ID TEXT"},
        BadCase{"TypeQuotedUnclosed", "type 3 \"  x",
                "type needs the quoted text closed by a quote at the end of the line: type ID TEXT or type ID \"TEXT\""},
        BadCase{"TypeQuotedWithTextAfterTheQuote", "type 3 \"x\" y",
                "type needs the quoted text closed by a quote at the end of the line: type ID TEXT or type ID \"TEXT\""},
        BadCase{"ActionWithoutName", "action 3", "action needs the action's name: action ID NAME"},
        BadCase{"ScrollWithoutDirection", "scroll", "scroll needs a direction: scroll [ID] up|down|left|right"},
        BadCase{"ScrollSideways", "scroll 2 sideways",
                "scroll needs one of up, down, left, right: scroll [ID] up|down|left|right"},
        BadCase{"SeekWithoutTime", "seek", "seek needs a number of seconds (0 to 86400): seek SECONDS"},
        BadCase{"SeekBackwards", "seek -5", "seek needs a number of seconds (0 to 86400): seek SECONDS"},
        BadCase{"WaitForAnswersAndMore", "wait answers 5", "wait needs a number of seconds (0 to 86400): wait SECONDS"},
        BadCase{"WaitForever", "wait inf", "wait needs a number of seconds (0 to 86400): wait SECONDS"},
        BadCase{"WaitBeyondADay", "wait 1e300", "wait needs a number of seconds (0 to 86400): wait SECONDS"},
        BadCase{"WaitADayAndASecond", "wait 86401", "wait needs a number of seconds (0 to 86400): wait SECONDS"},
        BadCase{"WidthUnknown", "width watch", "width needs one of phone, landscape, tablet, split"},
        BadCase{"OpenNothing", "open", "open needs one address: open URL"},
        BadCase{"CastSomething", "cast now", "cast needs connect, disconnect or drop"},
        BadCase{"CastNothing", "cast", "cast needs connect, disconnect or drop"},
        BadCase{"PlayWithArgument", "play 3", "play takes no arguments"},
        BadCase{"AlertWithoutTitle", "alert", "alert needs the title of an action: alert TITLE"}),
    [](const auto& info) { return info.param.name; });

} // namespace

namespace {

struct ArgumentsCase {
    std::string name;
    // The arguments after the program's name, which the test puts in front. Pointers are enough
    // because the rows are string literals, which live as long as the program.
    std::vector<const char*> args;
    // Empty: accepted.
    std::string error;
};
void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ProgramArguments, AreReadOrRefusedWithAReason) {
    // The first entry stands where main receives the program's name. The row "None" therefore
    // passes one argument, not zero, and the reader must not report that name as unknown.
    std::vector<const char*> argv = {"Velk_tovix"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    // Unlike main's argv, this array has no null pointer after its last entry, so the count alone
    // marks the end. For "ScriptWithoutFile" it is 2, and the missing value has to be noticed from
    // that.
    auto parsed = shell::parseArguments(static_cast<int>(argv.size()), argv.data());
    // An accepted row checks just that options came back; the values stored in them are checked in
    // the last test.
    if (GetParam().error.empty()) {
        EXPECT_TRUE(std::holds_alternative<shell::ProgramOptions>(parsed)) << std::get<std::string>(parsed);
    } else {
        // An assertion rather than an expectation, because the std::get below throws if the
        // arguments were accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), GetParam().error);
    }
}

// "LogToStandardError" shows that a lone "-" after --log is a value and not an unknown argument.
// "Everything" gives the address with a trailing slash, which is accepted here and seen removed in
// the test below.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramArguments,
    ::testing::Values(
        ArgumentsCase{"None", {}, ""},
        ArgumentsCase{"Everything", {"--script", "s.txt", "--virtual-time", "--services", "http://127.0.0.1:8080/",
                                     "--state", "/tmp/x", "--width", "tablet", "--open", "tovix://home"}, ""},
        ArgumentsCase{"ScriptWithoutFile", {"--script"}, "--script needs a value"},
        ArgumentsCase{"ServicesNotHttp", {"--services", "ftp://host"},
                      "--services needs an http address such as http://127.0.0.1:8080"},
        ArgumentsCase{"UnknownWidth", {"--width", "watch"}, "--width needs one of phone, landscape, tablet, split"},
        ArgumentsCase{"UnknownArgument", {"--fast"}, "unknown argument \"--fast\""},
        ArgumentsCase{"LogToAFile", {"--log", "/tmp/velk.log"}, ""},
        ArgumentsCase{"LogToStandardError", {"--log", "-"}, ""},
        ArgumentsCase{"LogWithoutFile", {"--log"}, "--log needs a value"},
        ArgumentsCase{"NoServiceMessages", {"--no-service-messages"}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(ProgramArgumentsRead, ServicesLoseATrailingSlashAndWidthIsThePreset) {
    const char* argv[] = {"Velk_tovix", "--services", "http://127.0.0.1:8080/", "--width", "split"};
    // The count includes the program's name: one name and two options with a value each make 5.
    auto parsed = shell::parseArguments(5, argv);
    ASSERT_TRUE(std::holds_alternative<shell::ProgramOptions>(parsed));
    // A reference into parsed, still read after the second parse below, so parsed has to outlive
    // these checks and must not be reused for another result.
    const auto& options = std::get<shell::ProgramOptions>(parsed);
    EXPECT_EQ(options.services, "http://127.0.0.1:8080");
    EXPECT_EQ(options.width, platform::ui::EnvironmentPreset::tabletSplitView);
    // No switch for this was given, so it checks the default; the next parse shows the switch
    // turning it off.
    EXPECT_TRUE(options.serviceMessages);
    const char* without[] = {"Velk_tovix", "--no-service-messages"};
    auto quiet = shell::parseArguments(2, without);
    ASSERT_TRUE(std::holds_alternative<shell::ProgramOptions>(quiet));
    EXPECT_FALSE(std::get<shell::ProgramOptions>(quiet).serviceMessages);
    // Reads the first result again, not the quiet one: the filter is on unless
    // --answer-every-channel is given, as the parse below confirms.
    EXPECT_TRUE(options.channelFilter);
    const char* everyChannel[] = {"Velk_tovix", "--answer-every-channel"};
    auto unfiltered = shell::parseArguments(2, everyChannel);
    ASSERT_TRUE(std::holds_alternative<shell::ProgramOptions>(unfiltered));
    EXPECT_FALSE(std::get<shell::ProgramOptions>(unfiltered).channelFilter);
}

} // namespace
