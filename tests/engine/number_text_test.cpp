// Numbers as text: the digits the C library's printf writes and the values
// its strtod and strtof read, compared on the cases where conversions go
// wrong (ties, carries into a new digit, subnormals, the ends of the range,
// long inputs, halfway points between neighbouring values) and on many
// random ones.
#include "platform/engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace pb::test {
namespace {

// Every format the app writes numbers in, against printf's.
void expectWrittenAsPrintfDoes(double v) {
  // The longest text is -DBL_MAX with six decimals: a sign, 309 digits, the point and six more, so
  // 317 characters and the terminator.
  char want[512], got[512];
  for (int decimals : {0, 6}) {
    std::snprintf(want, sizeof want, "%.*f", decimals, v);
    writeFixed(got, sizeof got, v, decimals);
    ASSERT_STREQ(got, want) << "%." << decimals << "f of " << std::hexfloat << v;
  }
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(want, sizeof want, "%.*g", precision, v);
    writeGeneral(got, sizeof got, v, precision);
    ASSERT_STREQ(got, want) << "%." << precision << "g of " << std::hexfloat << v;
  }
}

void expectReadAsStrtodDoes(const std::string& text) {
  char* end = nullptr;
  const double want = std::strtod(text.c_str(), &end);
  // For text without a number strtod returns zero and consumes nothing, so the -1 would expose a
  // reader that leaves its output untouched there.
  double got = -1;
  ASSERT_EQ(readDouble(text.c_str(), got), static_cast<size_t>(end - text.c_str())) << '"' << text << '"';
  // Comparing bits tells -0 from +0 and catches an error of one unit in the last place.
  ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << '"' << text << '"';
  // The float is read from the text, not narrowed from the double, because rounding twice can land
  // on a different float than rounding once.
  const float wantF = std::strtof(text.c_str(), &end);
  float gotF = -1;
  ASSERT_EQ(readFloat(text.c_str(), gotF), static_cast<size_t>(end - text.c_str())) << '"' << text << '"';
  ASSERT_EQ(std::bit_cast<uint32_t>(gotF), std::bit_cast<uint32_t>(wantF)) << '"' << text << '"';
}

TEST(NumberText, WritesTheDigitsPrintfWrites) {
  // Ties decide many of these: with halves going to the even digit, 1.5 and 2.5 both become 2
  // without decimals, and 0.0078125 becomes 0.007812 at six. 999999.5 carries into a new digit and
  // gives 1000000.
  const double cases[] = {0.0,
                          1,
                          0.5,
                          1.5,
                          2.5,
                          0.0078125,
                          3.0 / 128,
                          999999.5,
                          9.9999995,
                          0.0000005,
                          1e-5,
                          1e-4,
                          0.1,
                          1.0 / 3,
                          99.5,
                          0.995,
                          8.5,
                          1e15,
                          1e15 - 1,
                          1e16,
                          1e17,
                          1e21,
                          1e22,
                          1e23,
                          1e100,
                          123456789012345678.0,
                          9007199254740993.0,
                          DBL_MAX,
                          DBL_MIN,
                          DBL_TRUE_MIN,
                          2.2250738585072009e-308,
                          1e-308,
                          INFINITY,
                          NAN};
  for (double v : cases) {
    expectWrittenAsPrintfDoes(v);
    expectWrittenAsPrintfDoes(-v);
  }
  std::mt19937_64 random(1);
  for (int i = 0; i < 3000; ++i) {
    // Random bits read as a double spread evenly over the exponents, subnormals included, where
    // random decimal values would crowd into a narrow band.
    const double any = std::bit_cast<double>(random());
    if (!std::isnan(any)) expectWrittenAsPrintfDoes(any);
    expectWrittenAsPrintfDoes(std::ldexp(double(random() >> 11), int(random() % 80) - 90));  // the trace's magnitudes
    expectWrittenAsPrintfDoes(double(random() % 100000000) / 128);                           // ties at six decimals
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isnan(f)) expectWrittenAsPrintfDoes(f);
  }
}

TEST(NumberText, ReadsTheNumbersStrtodReads) {
  // Some entries end early: 1e is read as 1 with one character used, 1..2 stops after the first
  // point, and 0x gives the zero before the x. Others sit at an edge: 9007199254740993 is 2^53 +
  // 1, halfway between two doubles, and the two values near 2.47e-324 fall on either side of half
  // the smallest subnormal, giving zero and that subnormal.
  const char* cases[] = {"",
                         " ",
                         "-",
                         ".",
                         "e5",
                         "1e",
                         "1e+",
                         "1.5e-",
                         "--1",
                         "1..2",
                         "-0",
                         "+0.0e10",
                         " \t\n12x",
                         "0x",
                         "0xg",
                         "0x.8",
                         "0X1.8P1",
                         "0x1p",
                         "0x123456789abcdef123p0",
                         "0x1.fffffffffffff8p1023",
                         "0x0.0000000000001p-1022",
                         "1e400",
                         "-1e400",
                         "1e-400",
                         "1e100000000000",
                         "1e-100000000000",
                         "1.7976931348623157e308",
                         "1.7976931348623159e308",
                         "2.4703282292062327e-324",
                         "2.4703282292062328e-324",
                         "3.4028235e38",
                         "3.4028236e38",
                         "7e-46",
                         "9007199254740993",
                         "9007199254740992.5",
                         "16777217",
                         "16777217.000001",
                         "1.000000059604644775390625",
                         "00000000000000000000000001.5",
                         "123456789012345678901234567890",
                         "0.1"};
  for (const char* text : cases) expectReadAsStrtodDoes(text);
  // A halfway point written out in full, and one a digit past it far down.
  std::string exactHalf = "9007199254740993.";
  // The 900 zeros leave the tie, which goes to the even neighbour 9007199254740992. The final 1 in
  // the next call puts the value above it, so the answer is 9007199254740994; a reader that drops
  // far digits would miss that.
  expectReadAsStrtodDoes(exactHalf + std::string(900, '0'));
  expectReadAsStrtodDoes(exactHalf + std::string(900, '0') + "1");
  std::mt19937_64 random(2);
  char buf[80];
  for (int i = 0; i < 3000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    for (int n = int(random() % 25) + 1, k = 0; k < n; ++k) {
      text += static_cast<char>('0' + random() % 10);
      // The position is drawn anew for each digit, so a text can have no point, one, or several; a
      // second point ends the number, and the count of characters used must agree there too.
      if (k == int(random() % 30)) text += '.';
    }
    if (random() % 2) text += "e" + std::to_string(int(random() % 700) - 350);
    expectReadAsStrtodDoes(text);
    const double v = std::bit_cast<double>(random() & 0x7fefffffffffffffULL);
    std::snprintf(buf, sizeof buf, "%.40e", v / 2 + std::nextafter(v, INFINITY) / 2);
    expectReadAsStrtodDoes(buf);
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7f7fffffu);
    // A double has room for the exact midpoint of two neighbouring floats, so the text gives it to
    // 31 digits; for f = 1 it is 1.000000059604644775390625, a tie that goes to 1.
    std::snprintf(buf, sizeof buf, "%.30e", double(f) / 2 + double(std::nextafter(f, INFINITY)) / 2);
    expectReadAsStrtodDoes(buf);
  }
}

}  // namespace
}  // namespace pb::test
