/*
 * Prepares what the search screen's message views show: a button title styled at the application's
 * text size, and a stack laid out in a scroll view and centred there. fitStack sets the content
 * size that centreVertically reads, so the stack has to be fitted first and centred afterwards.
 */
#include "src/ios/Screens/Search/VelkSearchStateViewSupport.hpp"

#include <algorithm>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/ui/Application.hpp"

namespace tovix::searchviews {

namespace ui = platform::ui;

std::optional<ui::AttributedString> styledTitle(const std::string& text, const plume::PlumeTextStyleName& style,
                                                const ui::Color& color) {
    return plume::attributedString(text, ui::Application::shared()->preferredContentSizeCategory(), style, color,
                                   std::nullopt);
}

void centreVertically(ui::ScrollView& scrollView) {
    // With bounds 600 high, content of 200 gets a top inset of 200; content of 700 would give −50,
    // so the inset stays 0 and the content starts at the top.
    const double top = std::max((scrollView.bounds().size.height - scrollView.contentSize().height) * 0.5, 0.0);
    scrollView.setContentInset({top, 0, 0, 0});
}

void fitStack(ui::ScrollView& scrollView, ui::StackView& stack) {
    const double width = scrollView.bounds().size.width;
    auto fitting = stack.systemLayoutSizeFitting({width, 0});
    stack.setFrame({0, 0, width, fitting.height});
    scrollView.setContentSize({width, fitting.height});
}

} // namespace tovix::searchviews
