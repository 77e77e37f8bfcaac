// A text label with simple style tags, parsed into styled runs for drawing:
//   <b>bold</b>   <color=#rrggbb>colour</color> (or #rrggbbaa)   <size=N>size</size>
// Tags are lowercase and nest; a closing tag ends the latest open tag of its
// kind, and a tag left open runs to the end of the text. Anything else in
// angle brackets (an unknown or malformed tag, a closing tag with nothing
// open) is shown as it is written.
//
// A RichText is a Text: `text` holds the raw string, tags included, and the
// label's colour, font size and weight are the style outside any tag. Draw
// runs(), not `text`.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/widgets.h"

namespace pb {

struct TextRun {
  std::string text;
  Color color;
  float fontSize = 0;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Parses `raw` into runs (replacing out's contents), starting from the base
// style. Neighbouring pieces of one style share a run; no run is empty.
void parseRichText(std::string_view raw, Color color, float fontSize, bool bold, std::vector<TextRun>& out);

class RichText : public ComponentOf<RichText, Text> {
 public:
  static const ClassInfo& info();
  // The styled runs of the current text; parsed again only after the text
  // or the base style changed.
  const std::vector<TextRun>& runs() const;
  void describe(JsonWriter& w) const override;

 private:
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable float parsedSize_ = 0;
  mutable bool parsedBold_ = false;
  mutable bool parsed_ = false;
};

}  // namespace pb
