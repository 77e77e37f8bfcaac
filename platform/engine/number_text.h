// Numbers as text with the C library's digits and rounding, but not its
// printf and strtod, which with the 128-bit arithmetic their scanner uses
// made the web build's core 17 KB larger. The conversions are exact: the
// digits written are those of the binary value, rounded half to even, and
// a number read is the nearest double (or float) to the decimal written.
#pragma once
#include <cstddef>

namespace pb {

// printf's "%.*f": `decimals` (0 to 20) digits after the point. Writes at
// most size - 1 characters and a NUL; returns the length of the whole text.
size_t writeFixed(char* out, size_t size, double v, int decimals);
// printf's "%.*g": `precision` (1 to 17) significant digits, as "%.*f" or
// with an exponent ("1.5e+20"), trailing zeros left out.
size_t writeGeneral(char* out, size_t size, double v, int precision);

// strtod's and strtof's reading of the number at the start of `text`
// (blanks, a sign, decimal or hexadecimal digits, an exponent): returns the
// characters read, 0 when none form a number (then `out` is 0). Infinities
// and NaNs written out are not read: every caller refuses them.
size_t readDouble(const char* text, double& out);
size_t readFloat(const char* text, float& out);

}  // namespace pb
