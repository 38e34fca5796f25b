#pragma once
// The errors of the JSON decoder and encoder, shaped like the platform's own: four
// decoding kinds and one encoding kind, each with the coding path to the value at
// fault and a debug description.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"

namespace platform::json {

// One step of a coding path: a member name, or a position in an array ("Index 3").
struct CodingKey {
    std::string stringValue;
    std::optional<int> intValue;

    static CodingKey key(std::string name) { return {std::move(name), std::nullopt}; }
    static CodingKey index(int i) { return {"Index " + std::to_string(i), i}; }
    bool operator==(const CodingKey&) const = default;
};

using CodingPath = std::vector<CodingKey>;

// "items.Index 3.title"; empty for the top level.
std::string describe(const CodingPath& path);

inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* kDebugDescriptionKey = "NSDebugDescription";
inline constexpr const char* kCodingPathKey = "NSCodingPath";

class DecodingError : public ErrorBase {
public:
    enum class Kind { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

    // The platform's coder error codes: a missing value or key reads as 4865, the rest as 4864.
    static constexpr std::int64_t kReadCorruptCode = 4864;
    static constexpr std::int64_t kValueNotFoundCode = 4865;

    static DecodingError typeMismatch(std::string expectedType, CodingPath path,
                                      std::string debugDescription);
    static DecodingError valueNotFound(std::string expectedType, CodingPath path,
                                       std::string debugDescription);
    // `path` is the path of the object that lacks the key, without the key.
    static DecodingError keyNotFound(CodingKey key, CodingPath path, std::string debugDescription);
    static DecodingError dataCorrupted(CodingPath path, std::string debugDescription);

    Kind kind() const { return kind_; }
    const CodingPath& codingPath() const { return path_; }
    const std::string& debugDescription() const { return debugDescription_; }
    // The expected type of a type mismatch or missing value; empty otherwise.
    const std::string& expectedType() const { return expectedType_; }
    // The missing key of a key-not-found error.
    const std::optional<CodingKey>& key() const { return key_; }

    std::string domain() const override { return kCocoaErrorDomain; }
    std::int64_t code() const override;
    AnyMap userInfo() const override;
    // "The data couldn’t be read because it is missing." (key or value not found)
    // "The data couldn’t be read because it isn’t in the correct format." (the other two)
    std::string localizedDescription() const override;

private:
    DecodingError(Kind kind, CodingPath path, std::string debugDescription)
        : kind_(kind), path_(std::move(path)), debugDescription_(std::move(debugDescription)) {}
    Kind kind_;
    CodingPath path_;
    std::string debugDescription_;
    std::string expectedType_;
    std::optional<CodingKey> key_;
};

class EncodingError : public ErrorBase {
public:
    enum class Kind { invalidValue };
    static constexpr std::int64_t kInvalidValueCode = 4866;

    static EncodingError invalidValue(CodingPath path, std::string debugDescription);

    Kind kind() const { return Kind::invalidValue; }
    const CodingPath& codingPath() const { return path_; }
    const std::string& debugDescription() const { return debugDescription_; }

    std::string domain() const override { return kCocoaErrorDomain; }
    std::int64_t code() const override { return kInvalidValueCode; }
    AnyMap userInfo() const override;
    // "The data couldn’t be written because it isn’t in the correct format."
    std::string localizedDescription() const override;

private:
    EncodingError(CodingPath path, std::string debugDescription)
        : path_(std::move(path)), debugDescription_(std::move(debugDescription)) {}
    CodingPath path_;
    std::string debugDescription_;
};

} // namespace platform::json
