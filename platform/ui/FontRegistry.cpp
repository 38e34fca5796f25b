/*
 * Keeps a process-wide map from PostScript name to face description, filled from font bytes.
 * Registering parses the bytes with FreeType into a plain Face first, then takes the registry's
 * lock to check the name and insert. Lookups take the same lock and hand out copies, so callers
 * hold nothing that a later reset could invalidate.
 */
#include "platform/ui/FontRegistry.hpp"

#include <map>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace platform::ui {

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, FontRegistry::Face, std::less<>> faces;
};

Registry& registry() {
    static Registry r;
    return r;
}

FontWeight weightOfClass(unsigned weightClass) {
    if (weightClass == 0)
        return FontWeight::regular;
    static constexpr FontWeight byHundred[] = {
        FontWeight::ultraLight, FontWeight::thin, FontWeight::light, FontWeight::regular, FontWeight::medium,
        FontWeight::semibold,   FontWeight::bold, FontWeight::heavy, FontWeight::black};
    // Rounds to the nearest hundred, then clamps to 1 to 9: 449 gives 4 (regular), 450 gives 5
    // (medium), 1000 gives 9 (black).
    unsigned index = (weightClass + 50) / 100;
    index = index < 1 ? 1 : index > 9 ? 9 : index;
    return byHundred[index - 1];
}

// Reads the first face's PostScript name and metrics; the face is freed before returning.
Result<FontRegistry::Face> readFace(const Data& bytes) {
    using Error_ = FontRegistrationError;
    if (bytes.empty())
        return Result<FontRegistry::Face>::failure(Error_(Error_::Code::invalidFontData));
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return Result<FontRegistry::Face>::failure(Error_(Error_::Code::invalidFontData));
    FT_Face ftFace = nullptr;
    // FreeType reads from the caller's bytes without copying them, so they must outlive the face.
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &ftFace) != 0) {
        FT_Done_FreeType(library);
        return Result<FontRegistry::Face>::failure(Error_(Error_::Code::invalidFontData));
    }
    FontRegistry::Face face;
    const char* name = FT_Get_Postscript_Name(ftFace);
    if (name)
        face.postScriptName = name;
    // A face without scalable outlines can have no em size; its metrics then stay zero, and the
    // division is avoided.
    if (ftFace->units_per_EM > 0) {
        double em = ftFace->units_per_EM;
        face.metrics.ascender = ftFace->ascender / em;
        face.metrics.descender = ftFace->descender / em;
        // The descender is negative, so subtracting it adds: ascender 800, descender -200 and
        // height 1200 in an em of 1000 leave a leading of 0.2.
        double leading = (ftFace->height - (ftFace->ascender - ftFace->descender)) / em;
        face.metrics.leading = leading > 0 ? leading : 0;
    }
    // FreeType marks an absent OS/2 table with version 0xFFFF; the bold style flag then decides.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF)
        face.weight = weightOfClass(os2->usWeightClass);
    else if (ftFace->style_flags & FT_STYLE_FLAG_BOLD)
        face.weight = FontWeight::bold;
    FT_Done_Face(ftFace);
    FT_Done_FreeType(library);
    if (face.postScriptName.empty())
        return Result<FontRegistry::Face>::failure(Error_(Error_::Code::missingPostScriptName));
    return Result<FontRegistry::Face>::success(std::move(face));
}

} // namespace

std::string FontRegistrationError::localizedDescription() const {
    switch (code_) {
    case Code::invalidFontData:
        return "The font data could not be read.";
    case Code::missingPostScriptName:
        return "The font has no PostScript name.";
    case Code::alreadyRegistered:
        return "A font named " + name_ + " is already registered.";
    }
    return genericDescription();
}

Result<std::string> FontRegistry::registerFont(const Data& fontFile) {
    auto read = readFace(fontFile);
    if (read.isFailure())
        return Result<std::string>::failure(read.error());
    auto face = read.value();
    auto& r = registry();
    // Held across both the check and the insertion, so two threads cannot both register one name.
    std::lock_guard lock(r.mutex);
    if (r.faces.count(face.postScriptName))
        return Result<std::string>::failure(
            FontRegistrationError(FontRegistrationError::Code::alreadyRegistered, face.postScriptName));
    // Copied out because the face is moved into the map on the next line.
    std::string name = face.postScriptName;
    r.faces.emplace(name, std::move(face));
    return Result<std::string>::success(name);
}

std::optional<FontRegistry::Face> FontRegistry::face(std::string_view postScriptName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.faces.find(postScriptName);
    if (it == r.faces.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> FontRegistry::registeredNames() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& [name, face] : r.faces)
        out.push_back(name);
    return out;
}

void FontRegistry::resetForTesting() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.faces.clear();
}

} // namespace platform::ui
