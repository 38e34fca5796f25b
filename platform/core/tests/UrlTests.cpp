/*
 * Checks how URLs are parsed, resolved, edited, encoded and joined again from their parts. Url is
 * tested as a value whose editing calls return a new URL, while UrlComponents is changed in place
 * and joined by string() or url(), which give nothing when the parts don't form a URL. Many tests
 * are tables of input and expected text, with the input added to the failure message. The
 * recurring rules are that accessors give decoded paths, that an absent part differs from an empty
 * one, and that text put into one part can't spill into the next.
 */
#include "platform/core/Url.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ParseCase {
    const char* text;
    bool valid;
};

TEST(UrlParse, AcceptsUrlTextAndRefusesMalformedText) {
    // Text outside ASCII and spaces must arrive percent-encoded, and a percent sign needs two hex
    // digits after it. Brackets hold IPv6 only: a bare IPv4 address is refused, the same address
    // in mapped form is accepted, and "::" may occur once. Empty text is refused here, though with
    // a base it resolves to that base.
    const ParseCase cases[] = {
        {"http://h/a", true},
        {"https://user:pw@example.com:8443/p/q?x=1#frag", true},
        {"/relative/path?x=1", true},
        {"items/7", true},
        {"mailto:a@b.c", true},
        {"http://[::1]:8080/x", true},
        {"tovix://show/123?play=1", true},
        {"", false},
        {"http://h/a b", false},
        {"http://h/%zz", false},
        {"http://h/100%", false},
        {"http://h:12x/", false},
        {"http://h/caf\xC3\xA9", false},
        {"http://h/a#b#c", false},
        {"http://h/<x>", false},
        {"http://[::1/x", false},
        {"http://[:]", false},
        {"https://[0::0::0]", false},
        {"http://[]/", false},
        {"http://[abc]/", false},
        {"http://[1.2.3.4]/", false},
        {"http://[::ffff:1.2.3.4]/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::parse(c.text).has_value(), c.valid) << c.text;
}

struct AccessorCase {
    const char* text;
    std::optional<std::string> scheme, host;
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query, fragment;
    std::string last, ext;
};

TEST(UrlParse, Accessors) {
    const AccessorCase cases[] = {
        {"https://example.com:8443/a/b%20c.mp4?x=1&y#top", "https", "example.com", 8443, "/a/b c.mp4",
         "x=1&y", "top", "b c.mp4", "mp4"},
        {"http://h", "http", "h", std::nullopt, "", std::nullopt, std::nullopt, "", ""},
        {"http://h/", "http", "h", std::nullopt, "/", std::nullopt, std::nullopt, "/", ""},
        {"http://h/dir/", "http", "h", std::nullopt, "/dir", std::nullopt, std::nullopt, "dir", ""},
        {"http://h/p?", "http", "h", std::nullopt, "/p", "", std::nullopt, "p", ""},
        {"http://[::1]:80/.hidden", "http", "::1", 80, "/.hidden", std::nullopt, std::nullopt, ".hidden", ""},
        {"items/7.json", std::nullopt, std::nullopt, std::nullopt, "items/7.json", std::nullopt, std::nullopt,
         "7.json", "json"},
        {"file:///tmp/a.tar.gz", "file", "", std::nullopt, "/tmp/a.tar.gz", std::nullopt, std::nullopt,
         "a.tar.gz", "gz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto u = Url::parse(c.text);
        // The checks below dereference the result, so a failed parse has to end the test here.
        ASSERT_TRUE(u);
        EXPECT_EQ(u->absoluteString(), c.text);
        EXPECT_EQ(u->scheme(), c.scheme);
        EXPECT_EQ(u->host(), c.host);
        EXPECT_EQ(u->port(), c.port);
        EXPECT_EQ(u->path(), c.path);
        EXPECT_EQ(u->query(), c.query);
        EXPECT_EQ(u->fragment(), c.fragment);
        EXPECT_EQ(u->lastPathComponent(), c.last);
        EXPECT_EQ(u->pathExtension(), c.ext);
    }
}

TEST(UrlParse, PathComponentsAreDecodedAndRootedAtSlash) {
    // A rooted path begins with a "/" component, a relative one doesn't. Doubled and trailing
    // slashes yield no empty components.
    EXPECT_EQ(Url::parse("http://h/a/b%20c/")->pathComponents(), (std::vector<std::string>{"/", "a", "b c"}));
    EXPECT_EQ(Url::parse("a//b")->pathComponents(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Url::parse("http://h")->pathComponents().empty());
}

TEST(UrlParse, UserAndPassword) {
    // The escaped "@" and ":" are data, so the parts must be split before they are decoded;
    // decoding first would move the boundaries.
    auto u = Url::parse("ftp://an%40na:s%3Acret@h/");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->user(), "an@na");
    EXPECT_EQ(u->password(), "s:cret");
}

struct AppendCase {
    const char* base;
    const char* component;
    const char* expected;
};

TEST(UrlAppend, ExactlyOneSlashAndPathCharactersEncoded) {
    // Slashes where the two texts meet collapse to one, and a slash at the end of the component is
    // kept. A valid escape such as "%C3" passes unchanged, but a percent sign without two hex
    // digits becomes "%25", so "50%zz" gives "50%25zz". The component goes in before any query or
    // fragment of the base.
    const AppendCase cases[] = {
        {"http://h/api", "items/7", "http://h/api/items/7"},
        {"http://h/api/", "items/7", "http://h/api/items/7"},
        {"http://h", "x", "http://h/x"},
        {"http://h/", "x", "http://h/x"},
        {"http://h/api", "/items", "http://h/api/items"},
        {"http://h/api/", "//items", "http://h/api/items"},
        {"http://h/api?x=1", "items", "http://h/api/items?x=1"},
        {"http://h/api?x=1#f", "items", "http://h/api/items?x=1#f"},
        {"http://h/api", "a?b=1", "http://h/api/a%3Fb=1"},
        {"http://h/api", "a#b", "http://h/api/a%23b"},
        {"http://h/api", "a b", "http://h/api/a%20b"},
        {"http://h/api", "caf\xC3\xA9", "http://h/api/caf%C3%A9"},
        {"http://h/api", "caf%C3%A9", "http://h/api/caf%C3%A9"},
        {"http://h/api", "100%", "http://h/api/100%25"},
        {"http://h/api", "50%zz", "http://h/api/50%25zz"},
        {"http://h/api", "dir/", "http://h/api/dir/"},
        {"http://h/api", "a;b=c:d@e", "http://h/api/a;b=c:d@e"},
        {"http://h/api", "", "http://h/api"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.component);
        auto u = Url::parse(c.base);
        ASSERT_TRUE(u);
        Url r = u->appendingPathComponent(c.component);
        EXPECT_EQ(r.absoluteString(), c.expected);
        // Appended text never starts a query or fragment.
        EXPECT_EQ(r.query(), u->query());
        // Comparing with the original URL shows that its own query and fragment survive and that a
        // "?" or "#" in the component adds none.
        EXPECT_EQ(r.fragment(), u->fragment());
    }
}

TEST(UrlAppend, PathAndExtensionEdits) {
    auto u = *Url::parse("http://h/a/b.mp4?x=1");
    // The slash before the removed component stays, and so does the query.
    EXPECT_EQ(u.deletingLastPathComponent().absoluteString(), "http://h/a/?x=1");
    EXPECT_EQ(u.deletingPathExtension().absoluteString(), "http://h/a/b?x=1");
    EXPECT_EQ(Url::parse("http://h/a/b")->appendingPathExtension("json").absoluteString(),
              "http://h/a/b.json");
    // A trailing slash belongs to the last component and goes with it, so "/a/b/" becomes "/a/"
    // and not "/a/b".
    EXPECT_EQ(Url::parse("http://h/a/b/")->deletingLastPathComponent().absoluteString(), "http://h/a/");
}

TEST(UrlResolve, AgainstBase) {
    auto base = *Url::parse("http://a/b/c/d;p?q");
    // A relative path replaces what follows the base's last slash: "/b/c/" plus "g". "?y" keeps
    // the base path but replaces its query, and "#s" keeps both. Steps above the root are dropped,
    // so "../../../g" gives "/g". In "g;x=1/../y" the whole "g;x=1" is one segment, which ".."
    // removes.
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"", "http://a/b/c/d;p?q"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"https://other/x", "https://other/x"},
    };
    for (const auto& [rel, expected] : cases) {
        auto u = Url::parse(rel, base);
        ASSERT_TRUE(u) << rel;
        EXPECT_EQ(u->absoluteString(), expected) << rel;
        // The text as given is kept next to the resolved form.
        EXPECT_EQ(u->relativeString(), rel);
        // The base is kept for every row, even where the text is absolute and takes nothing from
        // it.
        ASSERT_NE(u->baseUrl(), nullptr);
    }
    EXPECT_EQ(Url::parse("x", *Url::parse("http://h"))->absoluteString(), "http://h/x");
}

TEST(UrlResolve, RelativePathIsTheUnresolvedPath) {
    auto base = *Url::parse("http://h/a/b/");
    struct Case {
        const char* text;
        bool relative;
        const char* relativePath;
        const char* path;
    };
    // relativePath() decodes the URL's own path and drops the trailing slash, but leaves ".."
    // steps alone; path() gives the result after resolving. With "?q=1" the own path is empty
    // while the resolved one is the base's "/a/b".
    const Case cases[] = {
        {"c/d", true, "c/d", "/a/b/c/d"},
        {"c/d/", true, "c/d", "/a/b/c/d"},
        {"../c%20d", true, "../c d", "/a/c d"},
        {"/x/y", true, "/x/y", "/x/y"},
        {"?q=1", true, "", "/a/b"},
        {"http://other/p/q/", false, "/p/q", "/p/q"},
        {"http://other", false, "", ""},
        {"file:///tmp/cap%23.vtt", false, "/tmp/cap#.vtt", "/tmp/cap#.vtt"},
    };
    for (const auto& c : cases) {
        // Absolute rows are parsed without a base, where both paths must agree.
        auto u = c.relative ? Url::parse(c.text, base) : Url::parse(c.text);
        ASSERT_TRUE(u) << c.text;
        EXPECT_EQ(u->relativePath(), c.relativePath) << c.text;
        EXPECT_EQ(u->path(), c.path) << c.text;
    }
}

TEST(UrlFile, FileUrlsEncodeThePath) {
    Url u = Url::fileUrl("/tmp/a b/c#d.txt");
    // The "#" has to be escaped, or "d.txt" would be read back as a fragment.
    EXPECT_EQ(u.absoluteString(), "file:///tmp/a%20b/c%23d.txt");
    EXPECT_TRUE(u.isFileUrl());
    EXPECT_EQ(u.path(), "/tmp/a b/c#d.txt");
    EXPECT_EQ(u.pathExtension(), "txt");
    // The second argument marks a directory, which shows as a trailing slash in the text.
    EXPECT_EQ(Url::fileUrl("/tmp/dir", true).absoluteString(), "file:///tmp/dir/");
    EXPECT_TRUE(Url::fileUrl("/tmp/dir", true).hasDirectoryPath());
}

TEST(UrlEncoding, PercentEncodeSets) {
    struct Case {
        const char* text;
        UrlCharacterSet set;
        const char* expected;
    };
    // The sets differ in which delimiters stay plain. A path keeps "/" and a single segment
    // escapes it; a whole query keeps "&", "=" and "+". An item name escapes all three, while a
    // value may keep "=", because an item is split at its first "=". A percent sign is escaped
    // even if the input was meant as encoded, so encoding twice changes the text.
    const Case cases[] = {
        {"a b/c?d#e", UrlCharacterSet::path, "a%20b/c%3Fd%23e"},
        {"a b/c", UrlCharacterSet::pathSegment, "a%20b%2Fc"},
        {"a=b&c+d/e?", UrlCharacterSet::query, "a=b&c+d/e?"},
        {"a=b&c+d", UrlCharacterSet::queryItemName, "a%3Db%26c%2Bd"},
        {"a=b&c+d", UrlCharacterSet::queryItemValue, "a=b%26c%2Bd"},
        {"exp=1~acl=/*~hmac=ab", UrlCharacterSet::queryItemValue, "exp=1~acl=/*~hmac=ab"},
        {"50%", UrlCharacterSet::query, "50%25"},
        {"\xE2\x80\x99", UrlCharacterSet::unreserved, "%E2%80%99"},
        {"-._~", UrlCharacterSet::unreserved, "-._~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentEncode(c.text, c.set), c.expected) << c.text;
    EXPECT_EQ(percentDecode("a%20b%e2%80%99"), "a b\xE2\x80\x99");
    // A plus sign is not read as a space.
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    // One broken escape makes the whole result absent instead of leaving part of the text
    // undecoded.
    EXPECT_EQ(percentDecode("50%"), std::nullopt);
    EXPECT_EQ(percentDecode("%g0"), std::nullopt);
}

// MARK: components and query items

std::vector<UrlQueryItem> items(std::initializer_list<UrlQueryItem> l) {
    return l;
}

TEST(UrlComponentsTests, QueryItemsParseOrderedWithDuplicatesAndAbsentValues) {
    auto c = UrlComponents::parse("http://h/p?x=1&a=&b&x=2&e=a%20b%2B+c&&k=v=w");
    ASSERT_TRUE(c);
    auto q = c->queryItems();
    ASSERT_TRUE(q);
    // "a=" has an empty value and "b" has none. "&&" yields an item with an empty name, and
    // "k=v=w" splits at the first "=" only. In "a%20b%2B+c" both the escaped and the plain plus
    // come out as "+".
    EXPECT_EQ(*q, items({{"x", "1"},
                         {"a", ""},
                         {"b", std::nullopt},
                         {"x", "2"},
                         {"e", "a b++c"},
                         {"", std::nullopt},
                         {"k", "v=w"}}));
    EXPECT_FALSE(UrlComponents::parse("http://h/p")->queryItems());
    // A bare "?" is a query with no items, unlike the URL above, which has no query.
    EXPECT_EQ(UrlComponents::parse("http://h/p?")->queryItems(), std::vector<UrlQueryItem>{});
}

TEST(UrlComponentsTests, RequestAssemblyQueryRules) {
    struct Case {
        const char* base;
        std::vector<UrlQueryItem> add;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/api?x=1", items({{"a", "1"}, {"b", std::nullopt}}), "http://h/api?x=1&a=1&b"},
        {"http://h/api", items({{"a", "1"}, {"a", "2"}, {"a", "1"}}), "http://h/api?a=1&a=2&a=1"},
        {"http://h/api", items({{"b", ""}, {"c", std::nullopt}}), "http://h/api?b=&c"},
        {"http://h/api", items({{"q", "tom & jerry"}, {"r", "a+b=c"}}),
         "http://h/api?q=tom%20%26%20jerry&r=a%2Bb=c"},
        {"http://h/api", items({{"k=", "\xE2\x80\x99#"}}), "http://h/api?k%3D=%E2%80%99%23"},
        {"http://h/api#frag", items({{"a", "1"}}), "http://h/api?a=1#frag"},
    };
    for (const auto& c : cases) {
        auto comps = UrlComponents::parse(c.base);
        ASSERT_TRUE(comps) << c.base;
        // setQueryItems replaces the whole list, so the present items are read first and the new
        // ones put after them. A URL without a query starts from an empty list.
        auto existing = comps->queryItems().value_or(std::vector<UrlQueryItem>{});
        existing.insert(existing.end(), c.add.begin(), c.add.end());
        comps->setQueryItems(existing);
        EXPECT_EQ(comps->string(), c.expected);
        ASSERT_TRUE(comps->url());
        EXPECT_EQ(comps->url()->absoluteString(), c.expected);
    }
}

TEST(UrlComponentsTests, AppendedQuestionMarkStaysInThePath) {
    // The "?" is stored as "%3F", so the components see no query, and the items set later begin
    // one of their own.
    Url u = Url::parse("http://h/api")->appendingPathComponent("a?b c");
    auto comps = *UrlComponents::fromUrl(u, false);
    EXPECT_EQ(comps.queryItems(), std::nullopt);
    comps.setQueryItems(items({{"x", "1"}}));
    EXPECT_EQ(comps.string(), "http://h/api/a%3Fb%20c?x=1");
    EXPECT_EQ(comps.url()->path(), "/api/a?b c");
    EXPECT_EQ(comps.queryItems(), items({{"x", "1"}}));
}

TEST(UrlComponentsTests, EmptyListGivesPresentEmptyQueryAndAbsentRemovesIt) {
    auto c = *UrlComponents::parse("tovix://show/1");
    // An empty list leaves a bare "?", while an absent list removes the question mark too.
    c.setQueryItems(std::vector<UrlQueryItem>{});
    EXPECT_EQ(c.string(), "tovix://show/1?");
    EXPECT_EQ(c.percentEncodedQuery(), "");
    c.setQueryItems(std::nullopt);
    EXPECT_EQ(c.string(), "tovix://show/1");
}

TEST(UrlComponentsTests, UntouchedParsedItemsKeepTheirSourceText) {
    // Encoding these items afresh would change them: "a%2fb%3D" decodes to "a/b=", which would be
    // written plain, and "a+b" would become "a%2Bb". Signed URLs depend on such exact text.
    const char* source = "https://cdn.example/v/master.m3u8?sig=a%2fb%3D&path=/x/*&t=a+b&n";
    auto c = *UrlComponents::parse(source);
    auto q = *c.queryItems();
    // Round trip keeps lower-case escapes, "+" and "/" exactly as they came.
    c.setQueryItems(q);
    EXPECT_EQ(c.string(), source);

    // Append a token the way playable URLs are built, then strip it again.
    q.push_back({"hdnea", "exp=1700000000~acl=/*~hmac=0a1b"});
    q.push_back({"extra", "1"});
    c.setQueryItems(q);
    EXPECT_EQ(c.string(), std::string(source) + "&hdnea=exp=1700000000~acl=/*~hmac=0a1b&extra=1");
    auto parsed = *UrlComponents::parse(*c.string());
    auto back = *parsed.queryItems();
    // The source has four items, so the first appended one is at index 4.
    EXPECT_EQ(back[4].value, "exp=1700000000~acl=/*~hmac=0a1b");
    std::erase_if(back, [](const UrlQueryItem& i) { return i.name == "hdnea" || i.name == "extra"; });
    parsed.setQueryItems(back);
    EXPECT_EQ(parsed.string(), source);

    // A changed item is encoded anew; its neighbours keep their text.
    auto edited = *c.queryItems();
    // The old value was "a/b=". The new one shows "/" and "=" plain, which proves it was encoded
    // again, while "t=a+b" still has its plain plus.
    edited[0].value = "a/c=";
    c.setQueryItems(edited);
    EXPECT_TRUE(c.string()->starts_with("https://cdn.example/v/master.m3u8?sig=a/c=&path=/x/*&t=a+b&n&"));
}

TEST(UrlComponentsTests, SettersEncodeAndJoinChecksShape) {
    UrlComponents c;
    c.setScheme("https");
    c.setHost("example.com");
    c.setPath("/a b/c?d");
    c.setFragment("x y");
    EXPECT_EQ(c.string(), "https://example.com/a%20b/c%3Fd#x%20y");
    EXPECT_EQ(c.path(), "/a b/c?d");
    // Text that isn't properly encoded is refused at once. "relative" is well encoded, so the
    // setter takes it, and only joining finds that it doesn't fit a host.
    EXPECT_FALSE(c.setPercentEncodedPath("/a b"));
    EXPECT_TRUE(c.setPercentEncodedPath("relative"));
    EXPECT_EQ(c.string(), std::nullopt); // a host needs a rooted path
    EXPECT_EQ(c.url(), std::nullopt);

    UrlComponents noHost;
    // Without a host, "//x" would read back as host x, and "a:b" below as scheme a. Joining gives
    // nothing rather than text that means something else.
    noHost.setPercentEncodedPath("//x");
    EXPECT_EQ(noHost.string(), std::nullopt);
    noHost.setPercentEncodedPath("a:b");
    EXPECT_EQ(noHost.string(), std::nullopt);

    c.setPort(8080);
    // The rooted path makes the components joinable again after "relative". The bare IPv6 host
    // gets its brackets when joined, as the port's colon would otherwise run into it.
    c.setPath("/");
    c.setHost("::1");
    EXPECT_EQ(c.string(), "https://[::1]:8080/#x%20y");
}

// Whatever parses joins again, to text that parses to the same parts.
TEST(UrlComponentsTests, WhatParsesAlwaysJoins) {
    // None of these starts a valid scheme, since that needs a letter first, and a relative path
    // may not have a colon in its first segment. So neither reading works.
    for (const char* text : {"1a:b", "1a:b/c", "%41:b", "-x:y"})
        EXPECT_FALSE(UrlComponents::parse(text)) << text;
    // In "./a:b" and "b/a:c" the colon comes after a slash, so it can't end a scheme.
    for (const char* text : {"a:b", "./a:b", "./x:y:z", "b/a:c", "?q=a:b", "#a:b", "//h:8/p:q",
                             "http://h/a:b", "", "mailto:x@y", "file:///tmp/a", "x/y?z#w"}) {
        auto c = UrlComponents::parse(text);
        ASSERT_TRUE(c) << text;
        auto joined = c->string();
        ASSERT_TRUE(joined) << text;
        EXPECT_EQ(*joined, text);
        // Equal text isn't enough; the parts read from it must match as well.
        EXPECT_EQ(UrlComponents::parse(*joined), c) << text;
    }
}

TEST(UrlComponentsTests, SetHostRefusesTextThatIsNoHost) {
    auto c = *UrlComponents::parse("https://example.com/a");
    for (const char* bad : {"a/b", "a?b", "a#b", "user@evil", "a b", "a:b", "::zz", "[::1", "a\\b", "a\nb", "[abc]",
                            "[:]", "[0::0::0]", "[]"}) {
        // The same components serve every row, so a refused host must leave the former one in
        // place.
        EXPECT_FALSE(c.setHost(bad)) << bad;
        EXPECT_EQ(c.string(), "https://example.com/a") << bad;
    }
    // A bare IPv6 address gains brackets and a bracketed one isn't wrapped twice. Other characters
    // outside ASCII are percent-encoded as UTF-8, so the ü becomes "%C3%BC".
    const std::pair<const char*, const char*> good[] = {
        {"cdn.example", "https://cdn.example/a"},
        {"::1", "https://[::1]/a"},
        {"[fe80::1]", "https://[fe80::1]/a"},
        {"127.0.0.1", "https://127.0.0.1/a"},
        {"bücher.example", "https://b%C3%BCcher.example/a"},
    };
    for (const auto& [host, joined] : good) {
        EXPECT_TRUE(c.setHost(host)) << host;
        EXPECT_EQ(c.string(), joined) << host;
        EXPECT_TRUE(Url::parse(*c.string())) << host;
    }
    EXPECT_TRUE(c.setHost(std::nullopt));
    // With the host gone, the "//" goes too.
    EXPECT_EQ(c.string(), "https:/a");
}

// Parsing and setHost share one host check: a bracketed host either passes both or neither.
TEST(UrlComponentsTests, ParseAndSetHostAgreeOnBracketedHosts) {
    for (const char* inner : {":", "0::0::0", "", "abc", "1.2.3.4", "::1", "fe80::1", "::ffff:1.2.3.4", "1:2:3:4:5:6:7:8",
                              "1:2:3:4:5:6:7:8:9", "g::1"}) {
        // Fresh components for each row keep an accepted host from carrying over into the next.
        auto c = *UrlComponents::parse("https://example.com/a");
        const bool parsed = Url::parse(std::string("https://[") + inner + "]/a").has_value();
        // Only agreement is checked here; the parse table above fixes which of several bracketed
        // forms are valid.
        EXPECT_EQ(c.setHost(std::string("[") + inner + "]"), parsed) << inner;
    }
}

TEST(UrlComponentsTests, FromUrlResolvesOnlyWhenAsked) {
    auto u = *Url::parse("c?x=1", *Url::parse("http://h/a/b"));
    // "c" replaces the "b" of the base path. Without resolving, only the URL's own text is taken
    // and the base is left out.
    EXPECT_EQ(UrlComponents::fromUrl(u, true)->string(), "http://h/a/c?x=1");
    EXPECT_EQ(UrlComponents::fromUrl(u, false)->string(), "c?x=1");
}

TEST(UrlEquality, ByTextAndBase) {
    EXPECT_EQ(*Url::parse("http://h/a"), *Url::parse("http://h/a"));
    EXPECT_NE(*Url::parse("http://h/a"), *Url::parse("http://h/a/"));
    EXPECT_NE(*Url::parse("a", *Url::parse("http://h/")), *Url::parse("http://h/a"));
    EXPECT_EQ(std::hash<Url>{}(*Url::parse("http://h/a")), std::hash<Url>{}(*Url::parse("http://h/a")));
}

} // namespace
