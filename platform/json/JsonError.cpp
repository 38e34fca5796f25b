/*
 * Builds the errors of the JSON decoder and encoder and presents them in the platform's error
 * form. The constructors are private, so an error is made through a static factory, which moves
 * the path and text in and then sets the extra field its kind needs. Code, user info and localized
 * text are worked out from the stored members when asked for, so they cannot drift from the error
 * they describe.
 */
#include "platform/json/JsonError.hpp"

namespace platform::json {

namespace {
// Keeps the text of each step alone: a position becomes "Index 3" and its intValue is dropped.
AnyValue pathValue(const CodingPath& path) {
    AnyList list;
    list.reserve(path.size());
    for (const auto& k : path)
        list.emplace_back(k.stringValue);
    return AnyValue(std::move(list));
}
} // namespace

std::string describe(const CodingPath& path) {
    std::string out;
    // A dot is added once out holds text, so a path of one step has none.
    for (const auto& k : path) {
        if (!out.empty())
            out += '.';
        out += k.stringValue;
    }
    return out;
}

DecodingError DecodingError::typeMismatch(std::string expectedType, CodingPath path,
                                          std::string debugDescription) {
    DecodingError e(Kind::typeMismatch, std::move(path), std::move(debugDescription));
    e.expectedType_ = std::move(expectedType);
    return e;
}

DecodingError DecodingError::valueNotFound(std::string expectedType, CodingPath path,
                                           std::string debugDescription) {
    DecodingError e(Kind::valueNotFound, std::move(path), std::move(debugDescription));
    e.expectedType_ = std::move(expectedType);
    return e;
}

DecodingError DecodingError::keyNotFound(CodingKey key, CodingPath path, std::string debugDescription) {
    DecodingError e(Kind::keyNotFound, std::move(path), std::move(debugDescription));
    e.key_ = std::move(key);
    return e;
}

DecodingError DecodingError::dataCorrupted(CodingPath path, std::string debugDescription) {
    return DecodingError(Kind::dataCorrupted, std::move(path), std::move(debugDescription));
}

std::int64_t DecodingError::code() const {
    // With no default label, a compiler that warns about unhandled enumerators points here when a
    // Kind is added.
    switch (kind_) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
        return kValueNotFoundCode;
    case Kind::typeMismatch:
    case Kind::dataCorrupted:
        break;
    }
    return kReadCorruptCode;
}

AnyMap DecodingError::userInfo() const {
    return {{kCodingPathKey, pathValue(path_)}, {kDebugDescriptionKey, debugDescription_}};
}

std::string DecodingError::localizedDescription() const {
    // Chosen by code() instead of by kind, so the text and the code stay paired.
    if (code() == kValueNotFoundCode)
        return "The data couldn\u2019t be read because it is missing.";
    return "The data couldn\u2019t be read because it isn\u2019t in the correct format.";
}

EncodingError EncodingError::invalidValue(CodingPath path, std::string debugDescription) {
    return EncodingError(std::move(path), std::move(debugDescription));
}

AnyMap EncodingError::userInfo() const {
    return {{kCodingPathKey, pathValue(path_)}, {kDebugDescriptionKey, debugDescription_}};
}

std::string EncodingError::localizedDescription() const {
    return "The data couldn\u2019t be written because it isn\u2019t in the correct format.";
}

} // namespace platform::json
