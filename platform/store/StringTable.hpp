#pragma once
// String tables: the ".strings" files of a bundle, UTF-8, lines like
//
//   /* comment */  // comment
//   "greeting" = "Hello, %@";
//   "plain";                      (the key is its own value)
//   unquoted_key = unquoted.value;   (letters, digits and _ . - $ : / +)
//
// Quoted texts take the escapes \" \\ \' \n \t \r \0 \a \b \f \v and \uXXXX (surrogate pairs
// joined). A repeated key keeps its last value. Lookups of a missing key fall back to the key.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"

namespace platform::store {

class StringTableError : public ErrorBase {
public:
    StringTableError(std::size_t line, std::string detail) : line_(line), detail_(std::move(detail)) {}
    std::size_t line() const { return line_; }
    std::string domain() const override { return "NSCocoaErrorDomain"; }
    std::int64_t code() const override { return 3840; }
    std::string localizedDescription() const override {
        return "The data couldn’t be read because it isn’t in the correct format.";
    }
    const std::string& detail() const { return detail_; }

private:
    std::size_t line_;
    std::string detail_;
};

class StringTable {
public:
    StringTable() = default;
    static Result<StringTable> parse(std::string_view text);
    // A missing file is an empty table; a malformed one an error.
    static Result<StringTable> load(const std::filesystem::path& file);

    std::optional<std::string> find(const std::string& key) const;
    // The table's value; else value when not empty; else the key itself.
    std::string localizedString(const std::string& key, const std::string& value = "") const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

} // namespace platform::store
