/*
 * Turns numbers into text and rounds them, mostly by working on decimal digits rather than on the
 * binary value. describeFloating settles nan, infinity and zero first, since those have no usable
 * exponent, then takes the shortest digits from std::to_chars and picks a layout that describe
 * writes out. Rounding to decimal places goes through text as well and comes back with strtod. The
 * printf-style function stands apart and measures before it allocates.
 */
#include "platform/core/Format.hpp"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform {

std::string stringWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so the second pass for long texts needs this copy, taken
    // before that call.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    // n is the full length without the terminator, even when the text was cut: 255 characters
    // still fit in small, 256 take the heap path with a 257-byte buffer.
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        out.clear();
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, copy);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(copy);
    return out;
}

namespace {

// Lays out shortest scientific digits ("d.ddde±x") the way the platform describes
// numbers: plain decimal between 1e-4 and the limit, exponential outside.
std::string describe(std::string_view sci, bool exponential) {
    bool negative = !sci.empty() && sci.front() == '-';
    if (negative)
        sci.remove_prefix(1);
    auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    // atoi accepts the sign, so "-1.25e+02" gives digits "125" and exp 2, written as "-125.0".
    int exp = std::atoi(std::string(sci.substr(e + 1)).c_str());
    std::string out = negative ? "-" : "";
    if (exponential) {
        out += digits[0];
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out += exp < 0 ? "e-" : "e+";
        int a = std::abs(exp);
        if (a < 10)
            out += '0';
        out += std::to_string(a);
        return out;
    }
    if (exp >= 0) {
        // The integer part has exp + 1 digits. "3" with exp 1 is padded to "30.0"; "125" with exp
        // 1 is split into "12.5".
        auto intLen = static_cast<std::size_t>(exp) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0') + ".0";
        } else {
            out.append(digits, 0, intLen);
            out.push_back('.');
            out.append(digits, intLen, std::string::npos);
        }
    } else {
        // One zero fewer than the exponent follows the point: 1.5e-03 becomes "0." + "00" + "15".
        out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    }
    return out;
}

template <typename F> std::string describeFloating(F value, F limit) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";
    char buf[64];
    // Called with F itself, so a float gets the shortest digits for single precision; widened to
    // double, 0.1f would show its extra digits.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    auto e = sci.find('e');
    int exp = std::atoi(std::string(sci.substr(e + 1)).c_str());
    // The limit itself stays decimal: 2^54 prints as "18014398509481984.0". At the low end 0.0001
    // has exp -4 and stays decimal, while 0.00001 becomes "1e-05".
    bool exponential = exp < -4 || std::fabs(value) > limit;
    return describe(sci, exponential);
}

} // namespace

std::string doubleDescription(double value) {
    return describeFloating(value, std::ldexp(1.0, 54));
}

std::string floatDescription(float value) {
    return describeFloating(value, std::ldexp(1.0f, 25));
}

double roundHalfAwayFromZero(double value) {
    return std::round(value);
}

double roundHalfAwayFromZero(double value, int places) {
    if (!std::isfinite(value))
        return value;
    // Work on the shortest decimal text so that 1.005 rounds as written, not as stored.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, static_cast<std::size_t>(r.ptr - buf));
    bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    auto dot = text.find('.');
    // Negative places round to tens, hundreds and so on: 1250 with -2 is 12.5, then 13, then 1300.
    // Without a point there are no decimals to drop.
    if (dot == std::string::npos || places < 0)
        return places < 0 ? std::round(value / std::pow(10.0, -places)) * std::pow(10.0, -places) : value;
    std::size_t keep = dot + 1 + static_cast<std::size_t>(places);
    if (keep >= text.size())
        return value;
    // The first dropped digit decides alone. For 1.005 and 2 places, keep is 4, text[4] is '5',
    // and digits "100" becomes "101", read back as 1.01.
    bool up = text[keep] >= '5';
    std::string digits = text.substr(0, dot) + text.substr(dot + 1, static_cast<std::size_t>(places));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        // The carry runs left through nines: 9.995 at 2 places has digits "999", which turn into
        // "000" and then "1000".
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    // Appended piecewise: gcc 12 at -O3 reports a false -Wrestrict overlap for
    // `"." + std::string` inlined here.
    std::size_t whole = digits.size() - static_cast<std::size_t>(places);
    std::string rounded(digits, 0, whole);
    if (places > 0) {
        rounded.push_back('.');
        rounded.append(digits, whole, std::string::npos);
    }
    double out = std::strtod(rounded.c_str(), nullptr);
    return negative ? -out : out;
}

} // namespace platform
