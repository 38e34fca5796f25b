#pragma once
// Reading records from JSON text in tests, and the codes of the decoder's errors.
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Data.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/JsonError.hpp"

namespace pagestest {

template <typename T> std::optional<T> read(std::string_view json) {
    auto r = platform::json::decode<T>(json);
    if (!r)
        return std::nullopt;
    return std::move(r.value());
}

// The decoder error a failed read ended with; absent when the read succeeded.
template <typename T> std::optional<platform::json::DecodingError> failure(std::string_view json) {
    auto r = platform::json::decode<T>(json);
    if (r)
        return std::nullopt;
    const auto* e = r.error().template as<platform::json::DecodingError>();
    EXPECT_NE(e, nullptr) << "not a decoding error: " << r.error().localizedDescription();
    if (!e)
        return std::nullopt;
    return *e;
}

using Texts = std::optional<std::vector<std::string>>;
inline Texts texts(std::initializer_list<const char*> l) {
    std::vector<std::string> v;
    for (const char* s : l)
        v.emplace_back(s);
    return v;
}

// Where a failed read broke: the coding path, with the missing key for a key-not-found
// ("_links.self.href"); absent when the read succeeded.
template <typename T> std::optional<std::string> faultAt(std::string_view json) {
    auto e = failure<T>(json);
    if (!e)
        return std::nullopt;
    platform::json::CodingPath path = e->codingPath();
    if (e->kind() == platform::json::DecodingError::Kind::keyNotFound && e->key())
        path.push_back(*e->key());
    return platform::json::describe(path);
}

// The text of a file under the fixtures folder ("pages/home.json").
std::string fixture(const std::string& relativePath);

} // namespace pagestest
