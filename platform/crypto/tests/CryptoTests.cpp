/*
 * Checks the digests, the message authentication codes and the text encodings against fixed known
 * answers, then feeds malformed text to the decoders. The tests share no state and can run in any
 * order. Digests are compared as hex text, so a fault in hexEncode makes the digest tests fail as
 * well.
 */
#include "platform/crypto/Crypto.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::crypto;

namespace {

Data repeated(std::uint8_t byte, std::size_t n) {
    return Data(std::vector<std::uint8_t>(n, byte));
}

Data keyOneTo25() {
    std::vector<std::uint8_t> k;
    for (std::uint8_t i = 1; i <= 25; ++i)
        k.push_back(i);
    return Data(std::move(k));
}

struct HmacCase {
    const char* name;
    Data key;
    Data message;
    const char* expected; // may be a prefix (truncated output)
};

TEST(Crypto, HmacSha256Rfc4231Vectors) {
    // Keys of 131 bytes exceed the 64-byte block of SHA-256, so HMAC hashes them first; the keys
    // of 4, 20 and 25 bytes are padded to the block instead. Both paths need a case.
    const HmacCase cases[] = {
        {"1", repeated(0x0b, 20), Data::fromString("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", Data::fromString("Jefe"), Data::fromString("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", repeated(0xaa, 20), repeated(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", keyOneTo25(), repeated(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"5", repeated(0x0c, 20), Data::fromString("Test With Truncation"),
         "a3b6167473100ee06e0c796c2955552b"},
        {"6", repeated(0xaa, 131), Data::fromString("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", repeated(0xaa, 131),
         Data::fromString(
             "This is a test using a larger than block-size key and a larger than block-size data. The "
             "key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        Data mac = hmacSha256(c.key, c.message);
        ASSERT_EQ(mac.size(), 32u) << c.name;
        // A prefix match serves case 5, which lists 32 hex digits, or 16 of the 32 bytes. For the
        // 64-digit answers the size check above makes it a full match.
        EXPECT_TRUE(hexEncode(mac).starts_with(c.expected)) << "case " << c.name << ": " << hexEncode(mac);
    }
    EXPECT_EQ(hmacSha256(std::string_view("Jefe"), std::string_view("what do ya want for nothing?")),
              hmacSha256(Data::fromString("Jefe"), Data::fromString("what do ya want for nothing?")));
    // An empty key and an empty message are valid input and still give a full-length code.
    EXPECT_EQ(hmacSha256(Data(), Data()).size(), 32u);
}

TEST(Crypto, Sha256) {
    EXPECT_EQ(hexEncode(sha256(std::string_view(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hexEncode(sha256(std::string_view("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, HexRoundTripAndErrors) {
    Data bytes(std::vector<std::uint8_t>{0x00, 0x0f, 0xa5, 0xff});
    EXPECT_EQ(hexEncode(bytes), "000fa5ff");
    EXPECT_EQ(hexEncode(bytes, true), "000FA5FF");
    EXPECT_EQ(hexDecode("000FA5ff"), bytes);
    // Empty text decodes to zero bytes, which is a value; only malformed text gives none.
    EXPECT_EQ(hexDecode(""), Data());
    EXPECT_EQ(hexDecode("abc"), std::nullopt);
    EXPECT_EQ(hexDecode("zz"), std::nullopt);
}

TEST(Crypto, Base64) {
    // Prefixes of "foobar" cover each remainder of the length by three: "f" leaves one byte and
    // needs two "=", "fo" leaves two and needs one, "foo" needs none.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(Data::fromString(plain)), encoded);
        EXPECT_EQ(base64Decode(encoded), Data::fromString(plain)) << encoded;
    }
    // These 24 bits split into the six-bit groups 62, 63, 63, 62, the two digits for which the
    // standard and URL-safe alphabets differ.
    Data binary(std::vector<std::uint8_t>{0xfb, 0xff, 0xfe});
    EXPECT_EQ(base64Encode(binary), "+//+");
    EXPECT_EQ(base64UrlEncode(binary), "-__-");
    EXPECT_EQ(base64UrlDecode("-__-"), binary);
    EXPECT_EQ(base64UrlEncode(Data::fromString("f")), "Zg");
    EXPECT_EQ(base64UrlDecode("Zg"), Data::fromString("f"));
    EXPECT_EQ(base64Decode("Zg", false), Data::fromString("f"));

    // "Z===" carries six bits, too few for a byte; "Zm=v" and "=Zm9" have padding before data.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v YmFy", "Zm9v\n", "Zm=v", "Zm9*", "=Zm9"})
        EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
    EXPECT_EQ(base64UrlDecode("+//+"), std::nullopt);
}

TEST(Crypto, ConstantTimeEquals) {
    EXPECT_TRUE(constantTimeEquals(Data::fromString("abc"), Data::fromString("abc")));
    EXPECT_FALSE(constantTimeEquals(Data::fromString("abc"), Data::fromString("abd")));
    EXPECT_FALSE(constantTimeEquals(Data::fromString("abc"), Data::fromString("ab")));
    EXPECT_TRUE(constantTimeEquals(Data(), Data()));
}

} // namespace
