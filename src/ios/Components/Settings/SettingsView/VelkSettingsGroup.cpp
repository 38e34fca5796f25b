/*
 * Builds one settings group as a heading above a column of rows. body() takes the heading's text
 * from heading() and the rows from stackView(), and adds the rounded box behind them for a card.
 * The card choice is not made while drawing: the creator asks needsDivider() and stores the answer
 * in needDivider, which both body() and stackView() read, so box, dividers and spacing change
 * together.
 */
#include "src/ios/Components/Settings/SettingsView/VelkSettingsGroup.hpp"

#include "platform/core/Text.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingTitle.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkToggle.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;

namespace {
// White space of one line: every Unicode space but the line and paragraph breaks.
bool isLineSpace(char16_t c) {
    // The line breaks are sorted out first, because the general test in the default branch accepts
    // them as well.
    switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return false;
    default:
        return platform::isWhitespaceOrNewline(c);
    }
}
} // namespace

bool VelkSettingsGroup::needsDivider(const SettingsGroup& group) {
    return group.items.empty() || !group.items.front().description;
}

std::string VelkSettingsGroup::heading(const std::string& title) {
    // Trimming works on UTF-16 units so that a space outside ASCII, such as U+00A0, is one unit to
    // test and not several UTF-8 bytes. For "  Audio \n", begin moves to 2 while end stays at 9,
    // since the last unit is a line break; the space before it is kept.
    auto text = platform::toUtf16(title);
    std::size_t begin = 0, end = text.size();
    while (begin < end && isLineSpace(text[begin]))
        ++begin;
    // The bound is begin, so a title of nothing but spaces gives an empty range.
    while (end > begin && isLineSpace(text[end - 1]))
        --end;
    return platform::uppercased(platform::fromUtf16(std::u16string_view(text).substr(begin, end - begin)));
}

Node VelkSettingsGroup::body(Context&) const {
    auto title = embed(PlumeText(heading(group.title), plume::PlumeTextStyleName::body));
    title.foregroundColor(color(VelkSettingColorPallet::description), token(VelkSettingColorPallet::description))
        .padding(20, Edge::leading)
        .accessibilityHiddenFlag(group.title.empty())
        .accessibilityAddTraits(platform::ui::AccessibilityTraits::header());
    auto rows = stackView();
    if (needDivider)
        rows.background(settingsRoundedFill(color(VelkSettingColorPallet::background),
                                            token(VelkSettingColorPallet::background)));
    auto stack = VStack({std::move(title), std::move(rows)}, "leading");
    stack.padding(21, Edge::horizontal).record("padding", {{"edges", platform::AnyValue(std::int64_t(Edge::top))}});
    return stack;
}

Node VelkSettingsGroup::stackView() const {
    std::vector<Node> rows;
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const auto& item = group.items[i];
        Node row;
        switch (item.type) {
        case SettingsType::PSToggleSwitchSpecifier:
            row = embed(VelkToggle(item, userDefaults));
            break;
        case SettingsType::PSTitleValueSpecifier:
            row = embed(VelkSettingTitle(item, userDefaults));
            break;
        // A group specifier has no row of its own; an empty view takes its place and the index.
        case SettingsType::PSGroupSpecifier:
            row = EmptyView();
            break;
        }
        row.identified(std::to_string(i));
        rows.push_back(std::move(row));
        // Dividers go between rows, not after the last: three rows get two. Writing i + 1 avoids
        // subtracting from an unsigned size.
        if (needDivider && i + 1 < group.items.size()) {
            auto divider = Divider();
            divider.background(ColorFill(color(VelkSettingColorPallet::devider), token(VelkSettingColorPallet::devider)))
                .padding(20, Edge::leading)
                .padding(0, Edge::trailing);
            rows.push_back(std::move(divider));
        }
    }
    // A card needs no gap, as its dividers part the rows.
    return VStack(std::move(rows), "center", needDivider ? 0 : 40);
}

} // namespace tovix
