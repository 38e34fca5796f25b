/*
 * Looks up texts in the main bundle's strings tables and fills printf-style formats with typed
 * arguments. A localized format goes through the lookup first, and the text found is then scanned
 * from left to right. Each placeholder is taken apart, matched with an argument and rebuilt as a
 * specification that fits the argument's real type before the C library sees it. A placeholder
 * that cannot be filled is copied unchanged. No state is kept between calls.
 */
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"

#include <cstdio>
#include <string_view>

#include "platform/bundle/Bundle.hpp"
#include "platform/core/Format.hpp"

namespace tovix {

std::string localizedString(const std::string& key, const std::optional<std::string>& table) {
    return platform::bundle::Bundle::main()->localizedString(key, "", table.value_or(""));
}

namespace {

// One conversion written by the C library with a format made here from checked parts, so
// the argument's type always matches the conversion.
template <class T> std::string cFormat(const std::string& spec, T value) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    // A negative result is an encoding or format error, and the piece is then empty.
    if (n < 0)
        return {};
    // The result does not count the terminating zero, so the text fits only when n is strictly
    // below 128.
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // Longer texts are written a second time at their exact size. For 300 characters the string
    // gets 301 bytes, as snprintf also writes a terminator, and is then cut back to 300.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The text a number gives in a "%@" or "%s" placeholder: 4 reads "4" and 2.5 reads "2.5".
std::string description(const FormatArgument& argument) {
    if (auto text = std::get_if<std::string>(&argument))
        return *text;
    if (auto i = std::get_if<long long>(&argument))
        return std::to_string(*i);
    if (auto u = std::get_if<unsigned long long>(&argument))
        return std::to_string(*u);
    return platform::doubleDescription(std::get<double>(argument));
}

// Independent of the locale, and unlike std::isdigit it is well defined for negative char values,
// such as UTF-8 bytes where char is signed.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatWithArguments(const std::string& format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    std::size_t next = 0; // the next argument taken without a position
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // Remembers where the '%' stands, so that the placeholder can be copied verbatim if it
        // turns out to be unfillable.
        const std::size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Position "n$".
        std::optional<std::size_t> position;
        {
            // A trial scan with its own index: in "%5d" no '$' follows the digit, so i stays put
            // and the 5 is read again as the width. "%2$@" gives position 1, as positions count
            // from one. Requiring n > 0 keeps "%0$" from wrapping around to a huge index.
            std::size_t j = i;
            std::size_t n = 0;
            while (j < format.size() && isDigit(format[j]) && j - i < 4)
                n = n * 10 + static_cast<std::size_t>(format[j++] - '0');
            if (j > i && j < format.size() && format[j] == '$' && n > 0) {
                position = n - 1;
                i = j + 1;
            }
        }
        std::string flags;
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos) {
            if (format[i] != '\'') // grouping is locale business the C locale ignores
                flags += format[i];
            ++i;
        }
        std::string width;
        // At most three digits, which bounds the padding a format can ask for. In "%1000d" the
        // fourth digit is then taken for an unknown conversion and the text stays as written.
        while (i < format.size() && isDigit(format[i]) && width.size() < 3)
            width += format[i++];
        std::string precision;
        if (i < format.size() && format[i] == '.') {
            precision = ".";
            ++i;
            while (i < format.size() && isDigit(format[i]) && precision.size() < 4)
                precision += format[i++];
        }
        while (i < format.size() && std::string_view("hlqzjtL").find(format[i]) != std::string_view::npos)
            ++i; // the argument's own type decides the C length modifier
        // The format ended inside a placeholder, so there is nothing to convert: "50%" keeps its
        // percent sign.
        if (i >= format.size()) {
            out += format.substr(start);
            break;
        }
        const char conversion = format[i++];
        const std::string written = format.substr(start, i - start);
        const std::size_t index = position ? *position : next;
        if (index >= arguments.size()) {
            out += written;
            continue;
        }
        const FormatArgument& argument = arguments[index];
        // Only the flags the C library defines for the conversion.
        auto base = [&](std::string_view allowed) {
            // A flag that a conversion does not define is undefined behaviour in snprintf, so it
            // is dropped: "%05s" is passed on as "%5s".
            std::string kept;
            for (char f : flags)
                if (allowed.find(f) != std::string_view::npos)
                    kept += f;
            return "%" + kept + width + precision;
        };
        std::string piece;
        bool filled = true;
        switch (conversion) {
        case '@':
        case 's':
            // The temporary description lives until the end of the full expression, so its pointer
            // stays valid during the call.
            piece = cFormat(base("-") + "s", description(argument).c_str());
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            const bool isSigned = conversion == 'd' || conversion == 'i';
            long long signedValue = 0;
            unsigned long long unsignedValue = 0;
            // Both views of the integer are prepared, as the conversion and not the argument
            // decides which is written. A negative number in an unsigned conversion wraps modulo
            // 2^64.
            if (auto v = std::get_if<long long>(&argument)) {
                signedValue = *v;
                unsignedValue = static_cast<unsigned long long>(*v);
            } else if (auto u = std::get_if<unsigned long long>(&argument)) {
                signedValue = static_cast<long long>(*u);
                unsignedValue = *u;
            } else {
                // Texts and floating-point numbers do not fit an integer conversion and are not
                // truncated to one.
                filled = false;
                break;
            }
            // The "ll" matches the 64-bit value passed, whatever modifier the format had, so a
            // plain "%d" cannot cut off a large number. "%#o" becomes "%#llo" and writes 8 as
            // "010".
            piece = isSigned
                        ? cFormat(base("-+ 0") + "lld", signedValue)
                        : cFormat(base(conversion == 'u' ? "-0" : "-#0") + "ll" + std::string(1, conversion),
                                  unsignedValue);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            // Integers are widened, so "%.2f" with 3 gives "3.00"; beyond 2^53 a double can no
            // longer hold every integer exactly.
            double value = 0;
            if (auto d = std::get_if<double>(&argument))
                value = *d;
            else if (auto v = std::get_if<long long>(&argument))
                value = static_cast<double>(*v);
            else if (auto u = std::get_if<unsigned long long>(&argument))
                value = static_cast<double>(*u);
            else {
                filled = false;
                break;
            }
            piece = cFormat(base("-+ #0") + std::string(1, conversion), value);
            break;
        }
        default:
            filled = false;
            break;
        }
        // The argument is not used up and stays for the next placeholder: "%k %@" with "z" gives
        // "%k z".
        if (!filled) {
            out += written;
            continue;
        }
        out += piece;
        // A positioned placeholder leaves the running index alone, so in "%2$@ %@" the second one
        // takes the first argument.
        if (!position)
            ++next;
    }
    return out;
}

std::string localizedFormattedString(const std::string& key, const std::vector<FormatArgument>& arguments,
                                     const std::optional<std::string>& table) {
    return formatWithArguments(localizedString(key, table), arguments);
}

} // namespace tovix
