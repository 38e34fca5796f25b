#pragma once
// A small text-layout stack: text storage, layout manager and text container, connected
// as on the platform (the storage keeps its layout managers, a layout manager its
// containers, in order). A layout manager lays the storage's text into its containers line by
// line: lines wrap at word boundaries (a word wider than the line breaks between
// characters) and at line breaks; text that fills one container flows into the next; a line
// that does not fit a container's height below the lines before it is not placed there.
//
// Metrics come from the toolkit's text measurer (TextMeasurer.hpp). One glyph is one UTF-16
// unit, so glyph ranges equal character ranges. Layout is computed at each query from the
// current text and container sizes: nothing goes stale. Main thread only.
#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class LayoutManager;

class TextContainer {
public:
    static std::shared_ptr<TextContainer> create(Size size = {});
    explicit TextContainer(Size size = {}) : size_(size) {}

    Size size() const { return size_; }
    void setSize(Size size);
    // Inset of the text at both ends of every line; the platform's default is 5.
    double lineFragmentPadding() const { return padding_; }
    void setLineFragmentPadding(double padding);
    std::shared_ptr<LayoutManager> layoutManager() const { return layoutManager_.lock(); }

    // The greatest finite height, for measuring.
    static constexpr double greatestFiniteMagnitude = std::numeric_limits<double>::max();

private:
    friend class LayoutManager;
    Size size_;
    double padding_ = 5;
    std::weak_ptr<LayoutManager> layoutManager_;
};

class TextStorage;

// One laid-out line.
struct LineFragment {
    std::size_t container = 0; // index among the layout manager's containers
    TextRange glyphRange;
    Rect rect;     // the full width of the container
    Rect usedRect; // the text's width plus the padding at both ends
    bool operator==(const LineFragment&) const = default;
};

class LayoutManager : public std::enable_shared_from_this<LayoutManager> {
public:
    static std::shared_ptr<LayoutManager> create();

    const std::vector<std::shared_ptr<TextContainer>>& textContainers() const { return containers_; }
    void addTextContainer(const std::shared_ptr<TextContainer>& container);
    std::shared_ptr<TextStorage> textStorage() const { return storage_.lock(); }

    // Every placed line, container by container.
    std::vector<LineFragment> lineFragments() const;
    // The glyphs placed in the container; {first glyph not placed before it, 0} when none
    // fits; {0, 0} for a container of another layout manager.
    TextRange glyphRange(const TextContainer& container) const;
    // The union of the used rectangles of the container's lines; zero when none.
    Rect usedRect(const TextContainer& container) const;
    // Draws the lines of the glyph range into the current graphics context: one text run per
    // line, at origin plus the line's origin and padding. Nothing without a current context.
    void drawGlyphs(TextRange glyphRange, Point origin) const;

private:
    friend class TextStorage;
    std::vector<std::shared_ptr<TextContainer>> containers_;
    std::weak_ptr<TextStorage> storage_;
};

class TextStorage : public std::enable_shared_from_this<TextStorage> {
public:
    static std::shared_ptr<TextStorage> create(AttributedString text = {});
    explicit TextStorage(AttributedString text = {}) : text_(std::move(text)) {}

    const AttributedString& attributedString() const { return text_; }
    // Replaces the whole text (the platform's setAttributedString).
    void setAttributedString(AttributedString text);
    const std::vector<std::shared_ptr<LayoutManager>>& layoutManagers() const { return managers_; }
    void addLayoutManager(const std::shared_ptr<LayoutManager>& manager);

private:
    AttributedString text_;
    std::vector<std::shared_ptr<LayoutManager>> managers_;
};

// Measuring an attributed text on its own, as the platform's string drawing and its
// framesetter do: the text is laid out with no line padding.
enum class StringDrawingOptions : unsigned { none = 0, usesLineFragmentOrigin = 1 };

// The box the text takes within size. With usesLineFragmentOrigin the text wraps at the given
// width and the height is that of its lines; without it the text is one line (the platform's
// single-line measure), as wide as its advances. Unrounded.
Rect boundingRect(const AttributedString& text, Size size,
                  StringDrawingOptions options = StringDrawingOptions::usesLineFragmentOrigin);
// The framesetter's suggested size within the constraints: the lines that fit, as wide as the
// widest line. Unrounded.
Size suggestFrameSize(const AttributedString& text, Size constraints);

} // namespace platform::ui
