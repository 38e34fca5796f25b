#pragma once
// The process-wide registry of font faces, filled from font file bytes: each face is known by
// the PostScript name read from the file (FreeType). Registration and lookup are safe from any
// thread; the registry lives until the process ends or a test resets it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/ui/Font.hpp"

namespace platform::ui {

class FontRegistrationError : public ErrorBase {
public:
    enum class Code { invalidFontData = 1, missingPostScriptName = 2, alreadyRegistered = 3 };
    explicit FontRegistrationError(Code code, std::string name = {}) : code_(code), name_(std::move(name)) {}
    static constexpr const char* kDomain = "platform.ui.FontRegistry";
    std::string domain() const override { return kDomain; }
    std::int64_t code() const override { return static_cast<std::int64_t>(code_); }
    Code kind() const { return code_; }
    // "The font data could not be read." / "The font has no PostScript name." /
    // "A font named <name> is already registered."
    std::string localizedDescription() const override;

private:
    Code code_;
    std::string name_;
};

class FontRegistry {
public:
    // Reads the first face of a TrueType or OpenType file and registers it under its PostScript
    // name, which is the success value. A second face of a registered name is refused, and the
    // first stays.
    static Result<std::string> registerFont(const Data& fontFile);

    struct Face {
        std::string postScriptName;
        FontWeight weight = FontWeight::regular; // from the face's weight class
        FaceMetrics metrics;
        bool operator==(const Face&) const = default;
    };
    static std::optional<Face> face(std::string_view postScriptName);
    static std::vector<std::string> registeredNames(); // sorted

    // Forgets every registered face (tests only).
    static void resetForTesting();
};

} // namespace platform::ui
