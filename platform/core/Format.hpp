#pragma once
// Number texts exactly as the platform writes them.
#include <string>

namespace platform {

// printf-style formatting with the C library's exact rules: "%0.0f" rounds half to
// even on the binary value (12.5 -> "12", 13.5 -> "14"), "%f" gives six decimals,
// "%02d" pads. Integers of 64 bits need "%lld" / "%llu".
std::string stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shortest text that reads back as the same double, always with a fraction or an
// exponent: 30.0 -> "30.0", 0.1 -> "0.1", 1e-05 -> "1e-05", 2e+20 -> "2e+20", "nan", "inf".
std::string doubleDescription(double value);
// The same for single precision (0.1f -> "0.1").
std::string floatDescription(float value);

// Halves go away from zero: 2.5 -> 3, -2.5 -> -3.
double roundHalfAwayFromZero(double value);
// To a number of decimal places, halves away from zero on the decimal text (1.005 -> 1.01).
double roundHalfAwayFromZero(double value, int places);

} // namespace platform
