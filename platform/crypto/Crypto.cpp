/*
 * Wraps OpenSSL's SHA-256, HMAC and base64 routines for Data values and adds hex coding and a
 * timing-independent comparison. The string_view overloads turn their text into Data and call the
 * Data versions. The URL form of base64 is built on the plain one, changing the alphabet and
 * padding before or after it. Decoders return nothing for malformed text, while empty text decodes
 * to empty Data.
 */
#include "platform/crypto/Crypto.hpp"
#include "platform/core/HexDigit.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace platform::crypto {

Data sha256(const Data& message) {
    std::vector<std::uint8_t> out(SHA256_DIGEST_LENGTH);
    unsigned int len = 0;
    EVP_Digest(message.data(), message.size(), out.data(), &len, EVP_sha256(), nullptr);
    out.resize(len);
    return Data(std::move(out));
}

Data sha256(std::string_view message) {
    return sha256(Data::fromString(message));
}

Data hmacSha256(const Data& key, const Data& message) {
    // The buffer has room for the largest digest OpenSSL knows; len then cuts it to the 32 bytes
    // written.
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    // Gives HMAC a real address when the key or message is empty. The length passed is zero, so
    // the byte isn't part of the input.
    static const std::uint8_t empty = 0;
    HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
         message.empty() ? &empty : message.data(), message.size(), out.data(), &len);
    out.resize(len);
    return Data(std::move(out));
}

Data hmacSha256(std::string_view key, std::string_view message) {
    return hmacSha256(Data::fromString(key), Data::fromString(message));
}

bool constantTimeEquals(const Data& a, const Data& b) {
    // Different lengths return early, so the time taken may show the length but not where
    // equal-sized contents differ.
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hexEncode(const Data& data, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (std::uint8_t b : data.bytes()) {
        // High half first: 0xAF gives 10, then 15, so "af".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<Data> hexDecode(std::string_view text) {
    if (text.size() % 2)
        return std::nullopt;
    auto value = [](char c) { return hexDigitValue(c); };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = value(text[i]), lo = value(text[i + 1]);
        // A negative value marks a character that is no hex digit.
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return Data(std::move(out));
}

std::string base64Encode(const Data& data) {
    // Every started group of three bytes takes four characters: 1 byte needs 4, 4 bytes need 8.
    // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                            static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<Data> base64Decode(std::string_view text, bool requirePadding) {
    std::string padded(text);
    // Two leftover characters get "==" and three get "=". A single one would need "===", which the
    // loop below refuses.
    if (!requirePadding)
        while (padded.size() % 4)
            padded += '=';
    if (padded.size() % 4)
        return std::nullopt;
    // EVP_DecodeBlock skips white space and ignores nothing else; check the alphabet first.
    std::size_t pad = 0;
    for (std::size_t i = 0; i < padded.size(); ++i) {
        char c = padded[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/';
        if (c == '=') {
            // Padding may stand only in the last two places. The size is at least 4 inside the
            // loop, so the subtraction can't wrap.
            if (i < padded.size() - 2)
                return std::nullopt;
            ++pad;
        } else if (!alpha || pad > 0) {
            return std::nullopt;
        }
    }
    if (padded.empty())
        return Data();
    std::vector<std::uint8_t> out(padded.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(padded.data()),
                            static_cast<int>(padded.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, and taking off 2 leaves the
    // one real byte.
    out.resize(static_cast<std::size_t>(n) - pad);
    return Data(std::move(out));
}

std::string base64UrlEncode(const Data& data) {
    std::string s = base64Encode(data);
    while (!s.empty() && s.back() == '=')
        s.pop_back();
    for (char& c : s) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return s;
}

std::optional<Data> base64UrlDecode(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (c == '+' || c == '/')
            return std::nullopt;
    }
    // Missing padding is filled in there, and correct padding is accepted too. The plain
    // alphabet's "+" and "/" were already refused above.
    return base64Decode(s, false);
}

} // namespace platform::crypto
