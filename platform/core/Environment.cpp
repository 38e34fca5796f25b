/*
 * Supplies the process environment and the device facts from two process-wide slots, each behind
 * its own mutex and replaceable by tests. DeviceFacts::current() fills its slot on first use
 * through detect(), which reads variables through the shared ProcessEnvironment, so an environment
 * meant to shape the facts must be installed before that. Setting the facts also raises a
 * generation counter, by which readers notice that values they derived are out of date.
 */
#include "platform/core/Environment.hpp"

#include <sys/utsname.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/Date.hpp"
#include "platform/core/HexDigit.hpp"
#include "platform/core/Locale.hpp"
#include "platform/core/Uuid.hpp"

extern char** environ;

namespace platform {

namespace {
std::mutex envMutex;
// Built on first use, so it works during static initialization too; callers hold envMutex while
// they use the reference.
std::shared_ptr<const ProcessEnvironment>& envSlot() {
    static std::shared_ptr<const ProcessEnvironment> env = std::make_shared<SystemEnvironment>();
    return env;
}

std::mutex factsMutex;
std::atomic<std::uint64_t> factsGeneration{0};
// Empty means not detected yet, or reset; callers hold factsMutex.
std::optional<DeviceFacts>& factsOverride() {
    static std::optional<DeviceFacts> facts;
    return facts;
}

// "en_GB.UTF-8" -> "en_GB"; "C" and "POSIX" -> "en_US_POSIX".
std::string localeFromPosix(std::string value) {
    // Cuts at whichever mark comes first, so "de_DE@euro" gives "de_DE".
    if (auto p = value.find_first_of(".@"); p != std::string::npos)
        value.erase(p);
    if (value.empty() || value == "C" || value == "POSIX")
        return "en_US_POSIX";
    return value;
}
} // namespace

// The returned pointer keeps its environment alive even if setShared() replaces it meanwhile.
std::shared_ptr<const ProcessEnvironment> ProcessEnvironment::shared() {
    std::lock_guard lock(envMutex);
    return envSlot();
}

void ProcessEnvironment::setShared(std::shared_ptr<const ProcessEnvironment> environment) {
    std::lock_guard lock(envMutex);
    envSlot() = environment ? std::move(environment) : std::make_shared<SystemEnvironment>();
}

std::optional<std::string> SystemEnvironment::value(const std::string& name) const {
    if (const char* v = std::getenv(name.c_str()))
        return std::string(v);
    return std::nullopt;
}

std::map<std::string, std::string> SystemEnvironment::all() const {
    std::map<std::string, std::string> out;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        auto eq = entry.find('=');
        // Splits at the first '=' only: "A=b=c" gives the name "A" and the value "b=c". For a
        // repeated name emplace keeps the first entry.
        if (eq != std::string::npos)
            out.emplace(entry.substr(0, eq), entry.substr(eq + 1));
    }
    return out;
}

std::optional<std::string> FixedEnvironment::value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

namespace {

// The machine id: 32 hex digits; none when the file is missing or holds anything else.
std::optional<std::string> machineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    // Reads one word, which leaves out the line's newline; vendorIdentifierFor checks its form.
    if (!(in >> id))
        return std::nullopt;
    return id;
}

// What names the running application to the system: its program's file name.
std::string applicationIdentity() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !program.filename().empty())
        return program.filename().string();
    // Used when the link cannot be read or gives no file name.
    return program_invocation_short_name;
}

} // namespace

std::optional<std::string> vendorIdentifierFor(std::string_view machineId, std::string_view application) {
    if (machineId.size() != 32)
        return std::nullopt;
    std::array<unsigned char, 16> machine{};
    for (std::size_t i = 0; i < machine.size(); ++i) {
        const int high = hexDigitValue(machineId[2 * i]), low = hexDigitValue(machineId[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Two digits make one byte: "a3" gives 10 * 16 + 3 = 163.
        machine[i] = static_cast<unsigned char>(high * 16 + low);
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    static const char noName = 0;
    // An empty view may hold a null pointer, so an empty name passes the address of noName with
    // length 0.
    if (!HMAC(EVP_sha256(), application.empty() ? &noName : application.data(),
              static_cast<int>(application.size()), machine.data(), machine.size(), digest.data(), &length) ||
        length < 16)
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    // Shaped as the system's own identifiers (version 4, the standard variant).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes).uuidString();
}

DeviceFacts DeviceFacts::detect() {
    DeviceFacts f;
    struct utsname u {};
    if (uname(&u) == 0) {
        f.model = u.machine;
        f.systemName = u.sysname;
        f.systemVersion = u.release;
        f.name = u.nodename;
    } else {
        f.systemName = "Linux";
    }
    auto env = ProcessEnvironment::shared();
    std::string lang = env->value("LC_ALL").value_or("");
    // LC_ALL wins over LANG, and an empty LC_ALL counts as unset.
    if (lang.empty())
        lang = env->value("LANG").value_or("");
    f.localeIdentifier = localeFromPosix(lang);
    if (auto languages = env->value("LANGUAGE"); languages && !languages->empty()) {
        std::size_t i = 0;
        // "en_GB:en" gives "en-GB", then "en". After a trailing colon i equals the size, where
        // substr still yields an empty part, which is skipped.
        while (i <= languages->size()) {
            auto colon = languages->find(':', i);
            std::string part =
                languages->substr(i, colon == std::string::npos ? std::string::npos : colon - i);
            if (!part.empty()) {
                for (char& c : part)
                    if (c == '_')
                        c = '-';
                f.preferredLanguages.push_back(part);
            }
            if (colon == std::string::npos)
                break;
            i = colon + 1;
        }
    }
    if (f.preferredLanguages.empty()) {
        // The POSIX locale is mapped to a plain language tag. As localeIdentifier is not empty
        // here, the list ends with at least one language.
        std::string tag = f.localeIdentifier == "en_US_POSIX" ? "en-US" : f.localeIdentifier;
        for (char& c : tag)
            if (c == '_')
                c = '-';
        f.preferredLanguages.push_back(tag);
    }
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (zone)
        zone->getID(id);
    id.toUTF8String(f.timeZoneIdentifier);
    // Covers a zone that was not obtained, whose id stays empty, and ICU's name for an unknown
    // one.
    if (f.timeZoneIdentifier.empty() || f.timeZoneIdentifier == "Etc/Unknown")
        f.timeZoneIdentifier = "UTC";
    // Never the machine id itself (machine-id(5)): a hash of it keyed by the application.
    if (auto machine = machineId())
        f.vendorIdentifier = vendorIdentifierFor(*machine, applicationIdentity());
    // No tracking permission on this machine: the system reports the zero identifier.
    f.advertisingIdentifier = "00000000-0000-0000-0000-000000000000";
    return f;
}

DeviceFacts DeviceFacts::current() {
    std::lock_guard lock(factsMutex);
    // Detection runs under the lock, so threads arriving together detect once. detect() must
    // therefore not call current() or setCurrent(), which would lock factsMutex again.
    if (!factsOverride())
        factsOverride() = detect();
    return *factsOverride();
}

void DeviceFacts::setCurrent(std::optional<DeviceFacts> facts) {
    std::lock_guard lock(factsMutex);
    factsOverride() = std::move(facts);
    // Raised after the new facts are in place, so a reader that sees the new number and then calls
    // current() gets these facts or later ones. A reader that caches should take the number before
    // the facts.
    factsGeneration.fetch_add(1, std::memory_order_release);
}

std::uint64_t DeviceFacts::generation() {
    return factsGeneration.load(std::memory_order_acquire);
}

int currentTimeZoneOffsetSeconds() {
    // The offset is taken for the current date, so daylight saving time counts where the zone has
    // it.
    return TimeZone::current().secondsFromGmt(Date::now());
}

} // namespace platform
