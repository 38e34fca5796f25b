/*
 * Keeps a styled string in the platform label and decides when it has to be made again. Writes of
 * style, language, text and colour clear upToDate_, while alignment and font writes put a current
 * string back once the base class has run. Reads go through attributedText(), which calls
 * rebuildIfStale() and then returns the base label's string; intrinsicContentSize() takes the same
 * path before measuring. attrString() and attrStr() build a separate string from the same text and
 * leave the cache and its flag alone.
 */
#include "design-components/src/common/PlumeTextStyledLabel.hpp"

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"

namespace plume {

using platform::ui::AttributedString;

platform::ui::ContentSizeCategory preferredContentSizeCategory(const platform::ui::View&) {
    return platform::ui::Application::shared()->preferredContentSizeCategory();
}

std::shared_ptr<PlumeTextStyledLabel> PlumeTextStyledLabel::create(platform::ui::Rect frame) {
    return std::make_shared<PlumeTextStyledLabel>(frame);
}

PlumeTextStyledLabel::PlumeTextStyledLabel(platform::ui::Rect frame) : Label(frame) {}

void PlumeTextStyledLabel::setPlumeTextStyleName(std::optional<PlumeTextStyleName> name) {
    platform::ui::requireMainThread(kindName(), "setPlumeTextStyleName");
    styleName_ = name;
    upToDate_ = false;
}

void PlumeTextStyledLabel::setLanguage(Language language) {
    platform::ui::requireMainThread(kindName(), "setLanguage");
    language_ = std::move(language);
    upToDate_ = false;
}

// The new text is not compared with the old, so writing an equal string still costs a rebuild at
// the next read.
void PlumeTextStyledLabel::setText(std::optional<std::string> text) {
    Label::setText(std::move(text));
    upToDate_ = false;
}

void PlumeTextStyledLabel::setTextColor(platform::ui::Color color) {
    Label::setTextColor(color);
    upToDate_ = false;
}

void PlumeTextStyledLabel::setTextAlignment(platform::ui::TextAlignment alignment) {
    // The platform label would restyle its attributed text from the plain text; the cached
    // styled text stays until a write marks it stale.
    auto cached = Label::attributedText();
    Label::setTextAlignment(alignment);
    // The flag stays true after the string is put back, so the new alignment enters the styled
    // text only at the next rebuild.
    if (upToDate_)
        Label::setAttributedText(std::move(cached));
}

void PlumeTextStyledLabel::setFont(platform::ui::Font font) {
    // The base getter is called by name, because this class's own attributedText() would rebuild a
    // stale string here.
    auto cached = Label::attributedText();
    Label::setFont(std::move(font));
    if (upToDate_)
        Label::setAttributedText(std::move(cached));
}

void PlumeTextStyledLabel::setAttributedText(std::optional<AttributedString>) {
    platform::ui::requireMainThread(kindName(), "setAttributedText");
}

void PlumeTextStyledLabel::rebuildIfStale() {
    // Without a style the flag stays false, so a style set later is picked up by the next read. A
    // flag set to true through setAttributedTextUpToDate() also skips the build.
    if (upToDate_ || !styleName_)
        return;
    const auto& current = text();
    if (!current)
        return;
    auto size = preferredContentSizeCategory(*this);
    auto built = attributedString(*current, size, *styleName_, textColor(), language_, textAlignment(),
                                  platform::ui::LineBreakMode::byTruncatingTail);
    ++builds_;
    // Stored through the base class, since this class's own setter drops what it is given.
    Label::setAttributedText(std::move(built));
    upToDate_ = true;
}

std::optional<AttributedString> PlumeTextStyledLabel::attributedText() const {
    platform::ui::requireMainThread(kindName(), "attributedText");
    // The platform label is the cache, so a read may fill it.
    auto* self = const_cast<PlumeTextStyledLabel*>(this);
    self->rebuildIfStale();
    // Still stale here means that the style or the text is missing, and the base label's own
    // string must not pass for a styled one.
    if (!upToDate_)
        return std::nullopt;
    return Label::attributedText();
}

platform::ui::Size PlumeTextStyledLabel::intrinsicContentSize() const {
    (void)attributedText();
    return Label::intrinsicContentSize();
}

AttributedString PlumeTextStyledLabel::attrString() const {
    if (!styleName_)
        platform::fatal("PlumeTextStyledLabel.attrString() needs a text style");
    return attrStr(preferredContentSizeCategory(*this), *styleName_, textColor(), language_);
}

AttributedString PlumeTextStyledLabel::attrStr(platform::ui::ContentSizeCategory for_,
                                               const PlumeTextStyleName& styleName,
                                               const platform::ui::Color& color,
                                               const std::optional<Language>&) const {
    auto style = plumeStyle(for_, styleName);
    if (!style)
        return AttributedString();
    // A missing text counts as empty here, whereas rebuildIfStale() builds nothing for it.
    auto out = AttributedString::fromUtf8(text().value_or(""));
    const platform::ui::TextRange whole{0, out.length()};
    platform::ui::TextAttributes attributes;
    attributes.font = style->VelkFont();
    attributes.foregroundColor = color;
    if (style->attributes.letterSpacing)
        attributes.kern = *style->attributes.letterSpacing;
    platform::ui::ParagraphStyle paragraph;
    paragraph.maximumLineHeight = style->attributes.lineHeight;
    // Lines wrap here, while the cached string truncates at the tail. The label's alignment is not
    // carried over either.
    paragraph.lineBreakMode = platform::ui::LineBreakMode::byWordWrapping;
    attributes.paragraphStyle = paragraph;
    out.addAttributes(attributes, whole);
    return out;
}

} // namespace plume
