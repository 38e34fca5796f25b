/*
 * Checks how .strings text becomes a StringTable and how lookups behave when a key is absent.
 * parse gives either a table or a StringTableError that carries a line, and localizedString falls
 * back from the table to a given value and last to the key itself. Syntax errors are failures,
 * while a file that does not exist is simply an empty table.
 */
#include "platform/store/StringTable.hpp"

#include <gtest/gtest.h>

using platform::store::StringTable;
using platform::store::StringTableError;

namespace {

TEST(StringTableTest, ParsesEntriesCommentsAndEscapes) {
    auto t = StringTable::parse("\xEF\xBB\xBF/* header */\n"
                                "\"greeting\" = \"Hello, %@\";\n"
                                "// a line comment\n"
                                "\"quote\" = \"say \\\"hi\\\"\\n\\tok\\\\\";\n"
                                "\"unicode\" = \"\\u00e9\\U263A\\ud83d\\ude00\";\n"
                                "bare_key = bare.value;\n"
                                "\"self\";\n"
                                "\"multi\" /* inline */ = \"line one\nline two\";\n"
                                "\"dup\" = \"first\"; \"dup\" = \"second\";\n"
                                "\"empty\" = \"\";");
    ASSERT_TRUE(t);
    const auto& table = t.value();
    const std::pair<const char*, const char*> expected[] = {
        {"greeting", "Hello, %@"},
        {"quote", "say \"hi\"\n\tok\\"},
        {"unicode", "\u00e9\u263A\U0001F600"},
        {"bare_key", "bare.value"},
        {"self", "self"},
        {"multi", "line one\nline two"},
        {"dup", "second"},
        {"empty", ""},
    };
    for (const auto& [k, v] : expected)
        EXPECT_EQ(table.find(k), v) << k;
    // Nine entries are written, but dup counts once, which leaves eight.
    EXPECT_EQ(table.size(), 8u);
}

TEST(StringTableTest, MissingKeysFallBackToTheValueThenTheKey) {
    auto t = StringTable::parse("\"known\" = \"Known\"; \"blank\" = \"\";");
    ASSERT_TRUE(t);
    EXPECT_EQ(t.value().localizedString("known"), "Known");
    EXPECT_EQ(t.value().localizedString("unknown"), "unknown");
    EXPECT_EQ(t.value().localizedString("unknown", "Fallback"), "Fallback");
    EXPECT_EQ(t.value().localizedString("blank"), "") << "a present empty value is a value";
    EXPECT_EQ(StringTable().localizedString("any.key"), "any.key");
}

TEST(StringTableTest, MalformedTablesReportTheLine) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"\"a\" = \"b\"", 1},             // missing ;
        {"\"a\" = \"b\";\n\"c\" = ;", 2}, // missing value
        {"\n\n\"open = \"x\";", 3},       // unterminated quote swallows the rest
        {"/* never closed", 1},
        {"\"a\" = \"\\u12\";", 1},
        {"\"a\" = \"\\ud800\";", 1},
        {"= \"x\";", 1},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        auto t = StringTable::parse(text);
        ASSERT_TRUE(t.isFailure());
        // The listed line is a lower bound, since an error such as an open quote may be noticed
        // only further on.
        EXPECT_GE(t.error().as<StringTableError>()->line(), line);
    }
}

TEST(StringTableTest, AMissingFileIsAnEmptyTable) {
    auto t = StringTable::load("/nonexistent/Localizable.strings");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t.value().empty());
}

} // namespace
