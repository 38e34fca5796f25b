#pragma once
// The badge drawn over a card image (small, medium or large, each with an optional icon path,
// text and spoken text) or none, with the metrics the badge view lays itself out by; and the
// icon asset names the app builds badges with. Plain values, any thread.
#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/Geometry.hpp"

namespace tovix {

class VelkRichMediaType {
public:
    enum class Case { small, medium, large, none };
    struct Payload {
        std::optional<std::string> imgPath;
        std::optional<std::string> text;
        std::optional<std::string> accessibilityText;
        bool operator==(const Payload&) const = default;
    };
    struct Padding {
        float top, leading, bottom, trailing;
        bool operator==(const Padding&) const = default;
    };

    static VelkRichMediaType small(std::optional<std::string> imgPath, std::optional<std::string> text,
                                   std::optional<std::string> accessibilityText) {
        return {Case::small, {std::move(imgPath), std::move(text), std::move(accessibilityText)}};
    }
    static VelkRichMediaType medium(std::optional<std::string> imgPath, std::optional<std::string> text,
                                    std::optional<std::string> accessibilityText) {
        return {Case::medium, {std::move(imgPath), std::move(text), std::move(accessibilityText)}};
    }
    static VelkRichMediaType large(std::optional<std::string> imgPath, std::optional<std::string> text,
                                   std::optional<std::string> accessibilityText) {
        return {Case::large, {std::move(imgPath), std::move(text), std::move(accessibilityText)}};
    }
    static VelkRichMediaType none() { return {Case::none, {}}; }

    Case kind() const { return case_; }
    bool isNone() const { return case_ == Case::none; }
    // The carried strings; none for none.
    std::optional<Payload> payload() const;

    Padding padding() const;
    // 0 × 0 without an image path, whatever the case.
    platform::ui::Size imageSize() const;
    // 0 unless both the image path and the text are present (an empty text counts).
    float imageLabelSpacing() const;
    double backgroundAlpha() const;
    std::optional<std::string> imgPath() const;
    std::optional<std::string> text() const;
    // The spoken text; empty when absent.
    std::string accessibilityText() const;

    bool operator==(const VelkRichMediaType& other) const;

private:
    VelkRichMediaType(Case c, Payload p) : case_(c), payload_(std::move(p)) {}
    Case case_;
    Payload payload_;
};

void PrintTo(const VelkRichMediaType& type, std::ostream* os);

// The icons of badges, by asset name of the design library's catalogue.
class VelkRichMediaIcon {
public:
    enum class Case { collections, play };
    constexpr VelkRichMediaIcon(Case c) : case_(c) {}
    static constexpr VelkRichMediaIcon collections() { return Case::collections; }
    static constexpr VelkRichMediaIcon play() { return Case::play; }

    Case kind() const { return case_; }
    // The 16-point icon; always present.
    std::optional<std::string> small() const;
    // The 24-point icon; always present.
    std::optional<std::string> large() const;
    // The vector icon.
    std::string image() const;

    bool operator==(const VelkRichMediaIcon&) const = default;

private:
    Case case_;
};

} // namespace tovix

template <> struct std::hash<tovix::VelkRichMediaIcon> {
    std::size_t operator()(const tovix::VelkRichMediaIcon& icon) const noexcept {
        return std::hash<int>()(static_cast<int>(icon.kind()));
    }
};
