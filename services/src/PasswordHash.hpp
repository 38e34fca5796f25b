#pragma once
// Passwords as the identity service keeps them: a salted PBKDF2-HMAC-SHA512 record that says
// how it was made ("pbkdf2-sha512$<rounds>$<salt>$<key>", base64), so that a record written
// with other rounds still checks after the default changes.
#include <optional>
#include <string>

namespace services {

// A record for the password, with a fresh random salt; none when no random salt can be had.
std::optional<std::string> passwordRecord(const std::string& password);
// Whether the password gives the record; a record of another shape matches nothing.
bool passwordMatchesRecord(const std::string& record, const std::string& password);

} // namespace services
