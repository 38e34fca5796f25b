/*
 * Implements the lookups and hash values of the types that say where content comes from and what
 * led to it. Types holding one of two alternatives probe with get_if, which gives null for the
 * other alternative, and so answer without throwing. The hashes are built upwards: a link
 * referrer's hash includes that of its content type, and a source type's hash is taken from its
 * key text.
 */
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/HashCombining.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"

namespace analytics {

// Feeds hashKey, so a changed name here changes the hash of that predefined source.
std::string_view caseName(ContentSource source) {
    switch (source) {
    // These three cases need their own text because their raw values are all lower case, such as
    // "onair" for onAir.
    case ContentSource::onAir:
        return "onAir";
    case ContentSource::mpegMedia:
        return "mpegMedia";
    case ContentSource::mobAPI:
        return "mobAPI";
    default:
        // Every other case name equals its raw value.
        return rawValue(source);
    }
}

std::optional<ContentSource> ContentSourceType::asPredefined() const {
    if (auto p = std::get_if<ContentSource>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<std::string> ContentSourceType::asCustom() const {
    if (auto p = std::get_if<std::string>(&v_))
        return *p;
    return std::nullopt;
}

std::string ContentSourceType::asString() const {
    if (auto p = std::get_if<ContentSource>(&v_))
        return rawString(*p);
    // The variant has two alternatives, so once the test above fails it holds the custom text.
    return std::get<std::string>(v_);
}

// The prefix keeps the two kinds apart: the predefined onAir gives "predefined_onAir" and a custom
// "onAir" gives "custom_onAir", while asString gives "onair" and "onAir".
std::string ContentSourceType::hashKey() const {
    if (auto p = std::get_if<ContentSource>(&v_))
        return "predefined_" + std::string(caseName(*p));
    return "custom_" + std::get<std::string>(v_);
}

std::int64_t ContentSourceType::hashValue() const {
    return hashOfText(hashKey());
}

std::optional<MediaType> LinkReferrerContentType::asMediaType() const {
    if (auto p = std::get_if<MediaType>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<ModuleType> LinkReferrerContentType::asModuleType() const {
    if (auto p = std::get_if<ModuleType>(&v_))
        return *p;
    return std::nullopt;
}

// The leading 0 or 1 marks which alternative is held, so a media type and a module type with the
// same raw text do not feed the same parts into the hash.
std::int64_t LinkReferrerContentType::hashValue() const {
    if (auto p = std::get_if<MediaType>(&v_))
        return combineHashes({hashOfInteger(0), hashOfText(rawValue(*p))});
    return combineHashes({hashOfInteger(1), hashOfText(rawValue(std::get<ModuleType>(v_)))});
}

// Wraps the media type so that both constructors fill the same member. The module path is the last
// parameter, after the list position, although it is stored next to the other module fields.
LinkReferrer::LinkReferrer(MediaType contentType, std::string contentId, ContentSource contentSource,
                           std::int64_t itemPosition, std::string moduleLabel,
                           std::optional<std::string> moduleId, std::optional<std::string> modulecontext,
                           std::optional<std::string> recipeid, std::optional<std::string> variantid,
                           std::int64_t listPosition, std::optional<std::string> modulePath)
    : contentType_(LinkReferrerContentType::mediaType(contentType)), contentId_(std::move(contentId)),
      contentSource_(contentSource), itemPosition_(itemPosition), moduleLabel_(std::move(moduleLabel)),
      moduleId_(std::move(moduleId)), modulecontext_(std::move(modulecontext)),
      modulePath_(std::move(modulePath)), recipeid_(std::move(recipeid)), variantid_(std::move(variantid)),
      listPosition_(listPosition) {}

// Differs from the constructor above only in the type of its first argument, which selects the
// module alternative.
LinkReferrer::LinkReferrer(ModuleType contentType, std::string contentId, ContentSource contentSource,
                           std::int64_t itemPosition, std::string moduleLabel,
                           std::optional<std::string> moduleId, std::optional<std::string> modulecontext,
                           std::optional<std::string> recipeid, std::optional<std::string> variantid,
                           std::int64_t listPosition, std::optional<std::string> modulePath)
    : contentType_(LinkReferrerContentType::moduleType(contentType)), contentId_(std::move(contentId)),
      contentSource_(contentSource), itemPosition_(itemPosition), moduleLabel_(std::move(moduleLabel)),
      moduleId_(std::move(moduleId)), modulecontext_(std::move(modulecontext)),
      modulePath_(std::move(modulePath)), recipeid_(std::move(recipeid)), variantid_(std::move(variantid)),
      listPosition_(listPosition) {}

// Six parts are present in each case, and up to five optional ones follow. With a module id and a
// variant id set, eight parts are combined.
std::int64_t LinkReferrer::hashValue() const {
    std::vector<std::int64_t> hashes{
        contentType_.hashValue(),     hashOfText(contentId_),   hashOfText(rawValue(contentSource_)),
        hashOfInteger(itemPosition_), hashOfText(moduleLabel_), hashOfInteger(listPosition_)};
    // Absent optionals add nothing, so the list does not record which field a text came from.
    for (const auto* field : {&moduleId_, &modulecontext_, &modulePath_, &recipeid_, &variantid_})
        if (*field)
            hashes.push_back(hashOfText(**field));
    return combineHashes(hashes);
}

// All four fields take part, so two contexts that differ only in their generator feed different
// parts into the hash.
std::int64_t RenderContext::hashValue() const {
    return combineHashes({hashOfText(rawValue(source_)), hashOfText(rawValue(type_)), hashOfText(id_),
                          hashOfText(generator_)});
}

} // namespace analytics
