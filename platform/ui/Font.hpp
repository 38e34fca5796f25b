#pragma once
// A font value: a PostScript name (a registered face) or the system face, a point size and a
// weight, with the face's vertical metrics. Looking a name up succeeds only once a face of that
// name was registered with FontRegistry. Plain values: any thread.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform::ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// Vertical metrics of a face, as fractions of the point size; descender is negative.
struct FaceMetrics {
    double ascender = 0, descender = 0, leading = 0;
    bool operator==(const FaceMetrics&) const = default;
};

class Font {
public:
    // The registered face named postScriptName at size; none when no such face is registered.
    static std::optional<Font> named(std::string_view postScriptName, double size);
    // The system face of a weight; its PostScript name is ".SFUI-<Weight>" (".SFUI-Regular").
    static Font systemFont(double size, FontWeight weight = FontWeight::regular);
    static Font boldSystemFont(double size) { return systemFont(size, FontWeight::bold); }
    // The system face's metrics: ascender 0.952, descender -0.241, no leading.
    static FaceMetrics systemFaceMetrics() { return {0.952, -0.241, 0}; }

    const std::string& fontName() const { return name_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isSystemFont() const { return system_; }

    double ascender() const { return metrics_.ascender * size_; }
    double descender() const { return metrics_.descender * size_; }
    double leading() const { return metrics_.leading * size_; }
    // The natural line height: ascender minus descender plus leading.
    double lineHeight() const { return ascender() - descender() + leading(); }

    Font withSize(double size) const {
        Font f = *this;
        f.size_ = size;
        return f;
    }

    bool operator==(const Font&) const = default;

private:
    Font(std::string name, double size, FontWeight weight, bool system, FaceMetrics metrics)
        : name_(std::move(name)), size_(size), weight_(weight), system_(system), metrics_(metrics) {}
    std::string name_;
    double size_ = 0;
    FontWeight weight_ = FontWeight::regular;
    bool system_ = false;
    FaceMetrics metrics_;
};

inline std::ostream& operator<<(std::ostream& os, const Font& f) {
    return os << f.fontName() << " " << f.pointSize();
}

} // namespace platform::ui
