#include "platform/engine/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pb {

namespace {

// The bits of a value as another type of the same size (the web build's
// library has no std::bit_cast).
template <class To, class From>
To bitsAs(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

constexpr uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// An unsigned integer of up to 4096 bits in 32-bit limbs, lowest first: a
// double's exact value as a whole number (its mantissa times a power of
// two or five), or a read number's digits and the power of ten they are
// scaled by. The sizes used stay well inside it.
class Big {
 public:
  static constexpr int kLimbs = 128;

  explicit Big(uint64_t v = 0) {
    for (; v; v >>= 32) limb_[n_++] = static_cast<uint32_t>(v);
  }
  bool zero() const { return n_ == 0; }
  int bits() const { return n_ ? 32 * (n_ - 1) + std::bit_width(limb_[n_ - 1]) : 0; }

  void mulAdd(uint32_t m, uint32_t add) {
    uint64_t carry = add;
    for (int i = 0; i < n_; ++i) {
      uint64_t t = uint64_t(limb_[i]) * m + carry;
      limb_[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry && n_ < kLimbs) limb_[n_++] = static_cast<uint32_t>(carry);
  }
  void mulPow10(int e) {
    for (; e >= 9; e -= 9) mulAdd(kPow10[9], 0);
    mulAdd(kPow10[e], 0);
  }
  void mulPow5(int e) {
    for (; e >= 13; e -= 13) mulAdd(1220703125, 0);  // 5^13
    uint32_t p = 1;
    while (e-- > 0) p *= 5;
    mulAdd(p, 0);
  }
  void shiftLeft(int s) {
    if (zero() || s <= 0) return;
    const int limbs = s / 32, b = s % 32;
    const int n = std::min(n_ + limbs + 1, kLimbs);
    for (int i = n - 1; i >= 0; --i) {
      const int from = i - limbs;
      uint64_t hi = from >= 0 && from < n_ ? limb_[from] : 0, lo = from - 1 >= 0 && from - 1 < n_ ? limb_[from - 1] : 0;
      limb_[i] = static_cast<uint32_t>(b ? (hi << b) | (lo >> (32 - b)) : hi);
    }
    n_ = n;
    trim();
  }
  void shiftRightOne() {
    for (int i = 0; i < n_; ++i) limb_[i] = (limb_[i] >> 1) | (i + 1 < n_ ? limb_[i + 1] << 31 : 0);
    trim();
  }
  // Divides by d; returns the remainder.
  uint32_t divSmall(uint32_t d) {
    uint64_t r = 0;
    for (int i = n_ - 1; i >= 0; --i) {
      uint64_t t = (r << 32) | limb_[i];
      limb_[i] = static_cast<uint32_t>(t / d);
      r = t % d;
    }
    trim();
    return static_cast<uint32_t>(r);
  }
  friend int compare(const Big& a, const Big& b) {
    if (a.n_ != b.n_) return a.n_ < b.n_ ? -1 : 1;
    for (int i = a.n_ - 1; i >= 0; --i)
      if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
    return 0;
  }
  // *this -= b, where b is not larger.
  void subtract(const Big& b) {
    int64_t borrow = 0;
    for (int i = 0; i < n_; ++i) {
      int64_t t = int64_t(limb_[i]) - (i < b.n_ ? b.limb_[i] : 0) - borrow;
      borrow = t < 0;
      limb_[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
    trim();
  }

 private:
  void trim() {
    while (n_ && !limb_[n_ - 1]) --n_;
  }
  uint32_t limb_[kLimbs] = {};
  int n_ = 0;
};

// --- writing ----------------------------------------------------------------------

// A positive number's decimal digits: 0.d[0]d[1]... times 10^point.
struct Digits {
  char d[800];
  int n = 0;
  int point = 0;
};

// The exact digits of a positive finite double (at most 767 of them).
void exactDigits(double a, Digits& out) {
  const uint64_t bits = bitsAs<uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((uint64_t(1) << 52) - 1);
  int e = -1074;
  if (biased) m |= uint64_t(1) << 52, e = biased - 1075;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  Big b(m);
  if (e >= 0) b.shiftLeft(e);
  else b.mulPow5(-e);  // m / 2^k = m * 5^k / 10^k
  char rev[810];
  int n = 0;
  while (!b.zero()) {
    uint32_t chunk = b.divSmall(kPow10[9]);
    for (int i = 0; i < 9; ++i, chunk /= 10) rev[n++] = static_cast<char>('0' + chunk % 10);
  }
  while (n && rev[n - 1] == '0') --n;
  out.n = 0;
  for (int i = n - 1; i >= 0; --i) out.d[out.n++] = rev[i];
  out.point = out.n + std::min(e, 0);
  while (out.n && out.d[out.n - 1] == '0') --out.n;
}

// Keeps the first `keep` digits, rounding half to even on the digits left out.
void roundDigits(Digits& g, int keep) {
  if (keep >= g.n) return;
  if (keep < 0) {
    g.n = 0, g.point = 0;
    return;
  }
  bool rest = false;
  for (int i = keep + 1; i < g.n && !rest; ++i) rest = g.d[i] != '0';
  const char next = g.d[keep];
  const bool odd = keep > 0 && (g.d[keep - 1] - '0') % 2;
  g.n = keep;
  if (next < '5' || (next == '5' && !rest && !odd)) {
    while (g.n && g.d[g.n - 1] == '0') --g.n;
    if (!g.n) g.point = 0;
    return;
  }
  while (g.n && g.d[g.n - 1] == '9') --g.n;
  if (g.n) ++g.d[g.n - 1];
  else g.d[0] = '1', g.n = 1, ++g.point;
}

class Text {
 public:
  void put(char c) {
    if (n_ < sizeof buf_) buf_[n_++] = c;
  }
  void put(const char* s) {
    while (*s) put(*s++);
  }
  // Digit i of g, 0 past its ends.
  void digit(const Digits& g, int i) { put(i >= 0 && i < g.n ? g.d[i] : '0'); }
  void fixed(const Digits& g, int decimals) {
    if (g.point <= 0) put('0');
    for (int i = 0; i < g.point; ++i) digit(g, i);
    if (decimals > 0) put('.');
    for (int i = 0; i < decimals; ++i) digit(g, g.point + i);
  }
  // Drops the fraction's trailing zeros, and the point when nothing is left after it.
  void trimFraction(size_t from) {
    if (!std::memchr(buf_ + from, '.', n_ - from)) return;
    while (buf_[n_ - 1] == '0') --n_;
    if (buf_[n_ - 1] == '.') --n_;
  }
  size_t size() const { return n_; }
  size_t copyTo(char* out, size_t size) const {
    if (size) {
      const size_t n = std::min(n_, size - 1);
      std::memcpy(out, buf_, n);
      out[n] = '\0';
    }
    return n_;
  }

 private:
  char buf_[400];
  size_t n_ = 0;
};

// The sign, and "inf" or "nan" for a number that is not finite; false then.
bool begin(Text& t, double v) {
  if (std::signbit(v)) t.put('-');
  if (std::isfinite(v)) return true;
  t.put(std::isnan(v) ? "nan" : "inf");
  return false;
}

// --- reading ----------------------------------------------------------------------

struct Format {
  int mantissa;  // bits, the leading one included
  int exponentBits;
  int minUnit;     // the exponent of the smallest subnormal
  int maxTop;      // a value of 2^maxTop or more is infinite
  int maxLead;     // a decimal of 10^maxLead or more is infinite,
  int minLead;     // one below 10^minLead is 0
  int exactPow10;  // the largest power of ten the format holds exactly
};
constexpr Format kDouble{53, 11, -1074, 1024, 310, -330, 22};
constexpr Format kFloat{24, 8, -149, 128, 40, -50, 10};

// The bits of the nearest value of format `f` (half to even) to q * 2^e2,
// a little more where `sticky`; q is not 0.
uint64_t nearest(uint64_t q, bool sticky, int64_t e2, const Format& f) {
  const int lead = std::countl_zero(q);
  q <<= lead;
  e2 -= lead;
  const uint64_t infinity = uint64_t((1 << f.exponentBits) - 1) << (f.mantissa - 1);
  if (63 + e2 >= f.maxTop) return infinity;
  if (63 + e2 <= f.minUnit - 2) return 0;
  int unit = static_cast<int>(std::max<int64_t>(63 + e2 - (f.mantissa - 1), f.minUnit));
  const int drop = static_cast<int>(unit - e2);  // 11 to 64
  uint64_t kept = drop == 64 ? 0 : q >> drop;
  const bool half = (q >> (drop - 1)) & 1;
  const bool rest = sticky || (drop == 1 ? false : (q & ((uint64_t(1) << (drop - 1)) - 1)) != 0);
  if (half && (rest || (kept & 1))) ++kept;
  if (kept >> f.mantissa) kept >>= 1, ++unit;
  if (!kept) return 0;
  const int top = std::bit_width(kept) - 1;
  if (top + unit >= f.maxTop) return infinity;
  if (top < f.mantissa - 1) return kept;  // subnormal
  const int bias = f.maxTop - 1;
  return (uint64_t(top + unit + bias) << (f.mantissa - 1)) | (kept & ((uint64_t(1) << (f.mantissa - 1)) - 1));
}

bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (digit(c)) return c - '0';
  c = static_cast<char>(c | 32);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// An exponent's digits after `p`'s letter and sign, when there are any
// (large ones held at 100000, far past any finite value).
const char* exponent(const char* p, int64_t& e) {
  const char* q = p + 1;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  if (!digit(*q)) return p;
  int64_t v = 0;
  for (; digit(*q); ++q) v = std::min<int64_t>(v * 10 + (*q - '0'), 100000);
  e += negative ? -v : v;
  return q;
}

// The digits after "0x": their value as q * 2^e2 (and a sticky bit), read as strtod does.
const char* readHex(const char* p, uint64_t& q, bool& sticky, int64_t& e2) {
  bool point = false;
  for (;; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    const int h = hexValue(*p);
    if (h < 0) break;
    if (q >> 60 == 0) {
      q = q << 4 | h;
      if (point) e2 -= 4;
    } else {
      sticky |= h != 0;
      if (!point) e2 += 4;
    }
  }
  if ((*p | 32) == 'p') p = exponent(p, e2);
  return p;
}

// Decimal digits: the first 800 significant ones (a 1 after them stands for
// any others that are not 0: no halfway point between two doubles needs
// more than 767) and the power of ten they are scaled by.
struct Decimal {
  char d[801];
  int n = 0;
  int64_t exp10 = 0;
  bool any = false;  // any digit at all
};

const char* readDecimal(const char* p, Decimal& g) {
  bool point = false, more = false;
  for (;; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (!digit(*p)) break;
    g.any = true;
    if (g.n == 0 && *p == '0') {
      if (point) --g.exp10;
    } else if (g.n < 800) {
      g.d[g.n++] = *p;
      if (point) --g.exp10;
    } else {
      more |= *p != '0';
      if (!point) ++g.exp10;
    }
  }
  if (g.any && (*p | 32) == 'e') p = exponent(p, g.exp10);
  if (more) g.d[g.n++] = '1', --g.exp10;
  while (g.n && g.d[g.n - 1] == '0') --g.n, ++g.exp10;
  return p;
}

uint64_t nearestDecimal(const Decimal& g, const Format& f) {
  if (!g.n) return 0;
  const int64_t lead = g.n + g.exp10;  // the value is below 10^lead
  if (lead > f.maxLead) return nearest(1, false, f.maxTop, f);
  if (lead < f.minLead) return 0;
  Big num, den(1);
  for (int i = 0; i < g.n;) {
    uint32_t chunk = 0;
    int k = 0;
    for (; k < 9 && i < g.n; ++k, ++i) chunk = chunk * 10 + (g.d[i] - '0');
    num.mulAdd(kPow10[k], chunk);
  }
  if (g.exp10 >= 0) num.mulPow10(static_cast<int>(g.exp10));
  else den.mulPow10(static_cast<int>(-g.exp10));
  // Scaled so that the quotient has 63 or 64 bits.
  const int s = 63 - (num.bits() - den.bits());
  if (s > 0) num.shiftLeft(s);
  else den.shiftLeft(-s);
  uint64_t q = 0;
  den.shiftLeft(63);
  for (int bit = 63; bit >= 0; --bit, den.shiftRightOne()) {
    if (compare(num, den) >= 0) num.subtract(den), q |= uint64_t(1) << bit;
  }
  return nearest(q, !num.zero(), -s, f);
}

template <class T>
T scaled(uint64_t v, int e, bool up) {
  T scale = 1;
  while (e-- > 0) scale *= 10;
  return up ? T(v) * scale : T(v) / scale;
}

// A few digits scaled by a small power of ten, both exact in the format:
// one multiplication or division then rounds once, as the exact reading.
bool readShort(const Decimal& g, const Format& f, uint64_t& bits) {
  if (g.n > 9 || g.exp10 > f.exactPow10 || g.exp10 < -f.exactPow10) return false;
  uint64_t v = 0;
  for (int i = 0; i < g.n; ++i) v = v * 10 + (g.d[i] - '0');
  if (v > uint64_t(1) << f.mantissa) return false;
  const bool up = g.exp10 >= 0;
  const int e = static_cast<int>(up ? g.exp10 : -g.exp10);
  bits = f.mantissa == kDouble.mantissa ? bitsAs<uint64_t>(scaled<double>(v, e, up))
                                        : bitsAs<uint32_t>(scaled<float>(v, e, up));
  return true;
}

// The number at the start of `text` in format f, as bits; the characters read.
size_t readNumber(const char* text, const Format& f, uint64_t& bits, bool& negative) {
  const char* p = text;
  while (space(*p)) ++p;
  negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  bits = 0;
  if (p[0] == '0' && (p[1] | 32) == 'x' && (hexValue(p[2]) >= 0 || (p[2] == '.' && hexValue(p[3]) >= 0))) {
    uint64_t q = 0;
    bool sticky = false;
    int64_t e2 = 0;
    p = readHex(p + 2, q, sticky, e2);
    if (q) bits = nearest(q, sticky, e2, f);
    return p - text;
  }
  Decimal g;
  p = readDecimal(p, g);
  if (!g.any) return negative = false, 0;
  if (!readShort(g, f, bits)) bits = nearestDecimal(g, f);
  return p - text;
}

}  // namespace

size_t writeFixed(char* out, size_t size, double v, int decimals) {
  Text t;
  if (begin(t, v)) {
    Digits g;
    if (v != 0) exactDigits(std::fabs(v), g), roundDigits(g, g.point + decimals);
    t.fixed(g, decimals);
  }
  return t.copyTo(out, size);
}

size_t writeGeneral(char* out, size_t size, double v, int precision) {
  Text t;
  if (begin(t, v)) {
    const int p = std::max(precision, 1);
    Digits g;
    if (v != 0) exactDigits(std::fabs(v), g), roundDigits(g, p);
    const int x = g.n ? g.point - 1 : 0;  // the exponent in d.ddd form
    const size_t from = t.size();
    if (x < p && x >= -4) {
      t.fixed(g, p - 1 - x);
      t.trimFraction(from);
    } else {
      t.digit(g, 0);
      if (p > 1) t.put('.');
      for (int i = 1; i < p; ++i) t.digit(g, i);
      t.trimFraction(from);
      t.put(x < 0 ? "e-" : "e+");
      const int ax = std::abs(x);
      if (ax >= 100) t.put(static_cast<char>('0' + ax / 100));
      t.put(static_cast<char>('0' + ax / 10 % 10));
      t.put(static_cast<char>('0' + ax % 10));
    }
  }
  return t.copyTo(out, size);
}

size_t readDouble(const char* text, double& out) {
  uint64_t bits;
  bool negative;
  const size_t n = readNumber(text, kDouble, bits, negative);
  out = bitsAs<double>(bits);
  if (negative) out = -out;
  return n;
}

size_t readFloat(const char* text, float& out) {
  uint64_t bits;
  bool negative;
  const size_t n = readNumber(text, kFloat, bits, negative);
  out = bitsAs<float>(static_cast<uint32_t>(bits));
  if (negative) out = -out;
  return n;
}

}  // namespace pb
