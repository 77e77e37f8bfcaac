/*
 * Turns a tagged string into runs of one style each, in a single pass from left to right. Opening
 * tags push a colour or size on a stack or raise the bold count, closing tags undo that, and the
 * text in between goes out in whatever style is then current. RichText keeps the result next to
 * the inputs it was made from, and runs() parses again when one of them differs.
 */
#include "platform/ui/rich_text.h"

#include <cmath>

#include "platform/engine/json.h"

namespace pb {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool parseColor(std::string_view s, Color& out) {
  // The length check comes first: it makes every s[i + 1] below a valid index, since the digits
  // after '#' are then 6 or 8.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Alpha stays 1 when the string has no fourth pair: "#ff8000" gives 1, 128/255 (about 0.5), 0
  // and 1.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

// A positive number: digits, optionally a point and more digits.
bool parseSize(std::string_view s, float& out) {
  double v = 0, scale = 1;
  bool digits = false, point = false;
  for (char c : s) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits = true;
    // Each digit after the point counts a tenth of the one before: "12.5" goes 1, 12, then 12 + 5
    // * 0.1. A second point falls through to the digit check and is refused.
    if (point) v += (c - '0') * (scale /= 10);
    else v = v * 10 + (c - '0');
  }
  // Refuses an empty string, a lone point, zero, and so many digits that the double overflows to
  // infinity.
  if (!digits || !(v > 0) || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

class Parser {
 public:
  Parser(Color c, float size, bool bold, std::vector<TextRun>& out)
      : baseColor_(c), baseSize_(size), baseBold_(bold), out_(out) {}

  void run(std::string_view raw) {
    out_.clear();
    size_t i = 0;
    while (i < raw.size()) {
      if (raw[i] == '<') {
        size_t close = raw.find('>', i + 1);
        if (close != std::string_view::npos && tag(raw.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Plain text up to the next '<' (or this '<', shown as written).
      size_t next = raw.find('<', i + 1);
      if (next == std::string_view::npos) next = raw.size();
      // `next` is at least i + 1, so each pass consumes something and the loop ends. An unknown
      // tag goes out together with the text after it: "<x>a" is one piece.
      emit(raw.substr(i, next - i));
      i = next;
    }
  }

 private:
  // Applies one tag, given without its brackets. False means that no style was changed, and run()
  // then shows the tag as text.
  bool tag(std::string_view t) {
    if (t == "b") {
      ++bold_;
      return true;
    }
    // Bold is a count, so in "<b><b>x</b>y" the y is still bold.
    if (t == "/b") return bold_ > 0 && (--bold_, true);
    if (t == "/color") return pop(colors_);
    if (t == "/size") return pop(sizes_);
    if (t.starts_with("color=")) {
      Color c;
      if (!parseColor(t.substr(6), c)) return false;
      colors_.push_back(c);
      return true;
    }
    if (t.starts_with("size=")) {
      float s;
      if (!parseSize(t.substr(5), s)) return false;
      sizes_.push_back(s);
      return true;
    }
    return false;
  }

  template <class V>
  static bool pop(V& v) {
    if (v.empty()) return false;
    v.pop_back();
    return true;
  }

  void emit(std::string_view s) {
    if (s.empty()) return;
    Color c = colors_.empty() ? baseColor_ : colors_.back();
    float size = sizes_.empty() ? baseSize_ : sizes_.back();
    bool bold = baseBold_ || bold_ > 0;
    if (!out_.empty()) {
      TextRun& last = out_.back();
      // Tags that change nothing do not split a run: "a<b></b>b" gives the single run "ab".
      if (last.color == c && last.fontSize == size && last.bold == bold) {
        last.text += s;
        return;
      }
    }
    out_.push_back({std::string(s), c, size, bold});
  }

  Color baseColor_;
  float baseSize_;
  bool baseBold_;
  int bold_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<TextRun>& out_;
};

}  // namespace

void parseRichText(std::string_view raw, Color color, float fontSize, bool bold, std::vector<TextRun>& out) {
  Parser(color, fontSize, bold, out).run(raw);
}

PB_CLASS(RichText) { return b; }

const std::vector<TextRun>& RichText::runs() const {
  // The text and base style are public fields that change without any call, so a change is found
  // by comparing. A new parse overwrites the vector that earlier callers hold by reference.
  if (!parsed_ || parsedText_ != text || !(parsedColor_ == color) || parsedSize_ != fontSize || parsedBold_ != bold) {
    parseRichText(text, color, fontSize, bold, runs_);
    parsedText_ = text;
    parsedColor_ = color;
    parsedSize_ = fontSize;
    parsedBold_ = bold;
    parsed_ = true;
  }
  return runs_;
}

void RichText::describe(JsonWriter& w) const {
  Text::describe(w);
  std::string plain;
  for (const TextRun& r : runs()) plain += r.text;
  w.key("plainText").value(plain);
}

}  // namespace pb
