/*
 * Turns a password into a one-line text record and later tells whether a password gives that
 * record again. Both directions derive the key through one helper: a new record uses a fresh salt
 * and the default rounds, a check the salt and rounds read back out of the record. Nothing is kept
 * between calls, so the record alone must hold what a check needs.
 */
#include "services/src/PasswordHash.hpp"

#include <optional>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/crypto/Crypto.hpp"

namespace services {

namespace {

constexpr const char* kPasswordScheme = "pbkdf2-sha512";
// The rounds recommended for PBKDF2-HMAC-SHA512 (OWASP, 2023).
constexpr int kPasswordRounds = 210000;
constexpr std::size_t kPasswordSaltBytes = 16;
// The check refuses a stored key of another length, so changing this turns away records already
// written; the salt's length may change, as a check takes the salt it finds.
constexpr std::size_t kPasswordKeyBytes = 64;

std::optional<platform::Data> derivePasswordKey(const std::string& password, const platform::Data& salt,
                                                int rounds) {
    std::vector<unsigned char> key(kPasswordKeyBytes);
    const auto& s = salt.bytes();
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), s.data(),
                          static_cast<int>(s.size()), rounds, EVP_sha512(), static_cast<int>(key.size()),
                          key.data()) != 1)
        return std::nullopt;
    return platform::Data(std::move(key));
}

} // namespace

std::optional<std::string> passwordRecord(const std::string& password) {
    std::vector<unsigned char> salt(kPasswordSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        return std::nullopt;
    platform::Data saltData(std::move(salt));
    auto key = derivePasswordKey(password, saltData, kPasswordRounds);
    if (!key)
        return std::nullopt;
    return std::string(kPasswordScheme) + "$" + std::to_string(kPasswordRounds) + "$" +
           platform::crypto::base64Encode(saltData) + "$" + platform::crypto::base64Encode(*key);
}

bool passwordMatchesRecord(const std::string& record, const std::string& password) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto end = record.find('$');; end = record.find('$', start)) {
        parts.push_back(record.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Digits alone, at most nine of them, keep std::stoi from throwing: 999999999 still fits a
    // 32-bit int. The split keeps empty pieces, hence the test for one.
    if (parts.size() != 4 || parts[0] != kPasswordScheme || parts[1].empty() || parts[1].size() > 9 ||
        parts[1].find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int rounds = std::stoi(parts[1]);
    auto salt = platform::crypto::base64Decode(parts[2]);
    auto stored = platform::crypto::base64Decode(parts[3]);
    // "0" passes the digit test, so the lower bound is checked here.
    if (rounds < 1 || !salt || !stored || stored->bytes().size() != kPasswordKeyBytes)
        return false;
    auto key = derivePasswordKey(password, *salt, rounds);
    return key && platform::crypto::constantTimeEquals(*key, *stored);
}

} // namespace services
