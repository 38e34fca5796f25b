/*
 * Holds the origin of a navigation and the place of a rendering as read-only values. A referrer's
 * content is either a media type or a module type, and a small tagged value keeps the two kinds
 * apart. Equality and std::hash of the two larger values both go through hashValue(), so that one
 * method decides which fields count. The tagged content type differs here: it compares its
 * contents directly.
 */
#pragma once
// Where a navigation came from, and where a piece of content was rendered. Both
// travel as values inside context dictionaries; equality compares hash values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/MediaType.hpp"

namespace analytics {

// Built through the two named factories, since the constructor is private; the factory used fixes
// which kind is held.
class LinkReferrerContentType {
public:
    static LinkReferrerContentType mediaType(MediaType t) { return LinkReferrerContentType(t); }
    static LinkReferrerContentType moduleType(ModuleType t) { return LinkReferrerContentType(t); }

    // For any value one of these two tests is true and the other false.
    bool isMediaType() const { return std::holds_alternative<MediaType>(v_); }
    bool isModuleType() const { return std::holds_alternative<ModuleType>(v_); }
    std::optional<MediaType> asMediaType() const;
    std::optional<ModuleType> asModuleType() const;

    // Case index (0 media type, 1 module type), then the payload's raw value.
    std::int64_t hashValue() const;
    // Compares the held kind first and the payload second, so a media type never equals a module
    // type, even if their texts match.
    bool operator==(const LinkReferrerContentType& other) const = default;

private:
    explicit LinkReferrerContentType(std::variant<MediaType, ModuleType> v) : v_(v) {}
    std::variant<MediaType, ModuleType> v_;
};

// The fields are private and have no setters, so a referrer changes only by assigning a whole new
// one. The constructors take several neighbouring arguments of the same optional text type;
// swapping moduleId and modulecontext, or recipeid and variantid, still compiles.
class LinkReferrer {
public:
    // The module path comes last among the arguments although it is the eighth field.
    LinkReferrer(MediaType contentType, std::string contentId, ContentSource contentSource,
                 std::int64_t itemPosition, std::string moduleLabel, std::optional<std::string> moduleId,
                 std::optional<std::string> modulecontext, std::optional<std::string> recipeid,
                 std::optional<std::string> variantid, std::int64_t listPosition,
                 std::optional<std::string> modulePath);
    // The type of the first argument selects the overload. The remaining parameters match those of
    // the media overload and should be changed together with them.
    LinkReferrer(ModuleType contentType, std::string contentId, ContentSource contentSource,
                 std::int64_t itemPosition, std::string moduleLabel, std::optional<std::string> moduleId,
                 std::optional<std::string> modulecontext, std::optional<std::string> recipeid,
                 std::optional<std::string> variantid, std::int64_t listPosition,
                 std::optional<std::string> modulePath);

    const LinkReferrerContentType& contentType() const { return contentType_; }
    const std::string& contentId() const { return contentId_; }
    ContentSource contentSource() const { return contentSource_; }
    std::int64_t itemPosition() const { return itemPosition_; }
    const std::string& moduleLabel() const { return moduleLabel_; }
    const std::optional<std::string>& moduleId() const { return moduleId_; }
    const std::optional<std::string>& modulecontext() const { return modulecontext_; }
    const std::optional<std::string>& modulePath() const { return modulePath_; }
    const std::optional<std::string>& recipeid() const { return recipeid_; }
    const std::optional<std::string>& variantid() const { return variantid_; }
    std::int64_t listPosition() const { return listPosition_; }

    // Defines equality as well as hashing: a field left out here would no longer distinguish two
    // referrers.
    std::int64_t hashValue() const;
    // Not field by field: two referrers are equal exactly when their hash values are.
    bool operator==(const LinkReferrer& other) const { return hashValue() == other.hashValue(); }

private:
    LinkReferrerContentType contentType_;
    std::string contentId_;
    ContentSource contentSource_;
    std::int64_t itemPosition_;
    std::string moduleLabel_;
    std::optional<std::string> moduleId_;
    std::optional<std::string> modulecontext_;
    // Members are initialised in declaration order, so this one is set before recipeid_ although
    // its argument comes last.
    std::optional<std::string> modulePath_;
    std::optional<std::string> recipeid_;
    std::optional<std::string> variantid_;
    std::int64_t listPosition_;
};

// Unlike a referrer it has no optional parts: all four values must be given. The id comes before
// the generator, and as both are texts the compiler does not notice a swap.
class RenderContext {
public:
    RenderContext(ContentSource source, MediaType type, std::string id, std::string generator)
        : source_(source), type_(type), id_(std::move(id)), generator_(std::move(generator)) {}

    ContentSource source() const { return source_; }
    MediaType type() const { return type_; }
    const std::string& id() const { return id_; }
    const std::string& generator() const { return generator_; }

    std::int64_t hashValue() const;
    bool operator==(const RenderContext& other) const { return hashValue() == other.hashValue(); }

private:
    ContentSource source_;
    MediaType type_;
    std::string id_;
    std::string generator_;
};

} // namespace analytics

// Forwards to the value that operator== compares, so equal referrers share a bucket. The cast
// wraps negative hashes into the unsigned range: -1 becomes the largest std::size_t.
template <> struct std::hash<analytics::LinkReferrer> {
    std::size_t operator()(const analytics::LinkReferrer& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
template <> struct std::hash<analytics::RenderContext> {
    std::size_t operator()(const analytics::RenderContext& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
