// What a frame's draw list changes on screen against the last one painted,
// so that a painter paints nothing when nothing changed and otherwise only
// what did:
//   changed       anything differs (the live camera picture always does)
//   firstChanged  the commands before it are the last list's, unchanged
//   everywhere    the change cannot be bounded (a full-screen fill, text
//                 of no width) or covers the screen; else `min`..`max`
//                 (screen px, the draw list's coordinates) holds every
//                 changed command, where it was and where it is now
//   parts         the same in two boxes apart (`partCount` 2), where the
//                 one box around them would be much larger than both (a
//                 logo popping in at the top, a ring spinning at the
//                 bottom); else one, the box above
// Commands are compared by their place from the start and from the end of
// the lists, and in between run by run (commands of one kind and picture
// in a row, as a pool's particles): so one that comes or goes changes only
// its own box, in the middle of the list too; texts by their content.
// Outside the bounds every pixel is covered by the same commands in the
// same order, so repainting the commands that reach into the bounds,
// clipped to them, gives the same picture as repainting everything.
//
// The tracker keeps a copy of the last list (and its texts); it grows to
// the largest list seen and allocates nothing after that.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"

namespace pb {

struct ScreenBox {
  Vec2 min, max;
};

struct ScreenChange {
  bool changed = true;
  int firstChanged = 0;
  bool everywhere = true;
  Vec2 min, max;
  int partCount = 0;  // 2 when the change lies in two boxes apart
  ScreenBox parts[2];
};

class ChangeTracker {
 public:
  // Compares `list` with the list of the last call and remembers it; the
  // first call (and the first after reset) reports a change everywhere.
  const ScreenChange& compare(const DrawList& list, Vec2 screen);
  // The next compare reports a change everywhere (the screen was resized or
  // its pixels lost).
  void reset() { primed_ = false; }
  const ScreenChange& last() const { return change_; }

 private:
  // A kept command's text and texture name, in kept_.
  struct Kept {
    size_t end = 0, textSize = 0;  // both end at `end`; the text comes first
    bool text = false, texture = false;
  };
  // Where the runs at cmds[i] and last_[j] end, and whether they are runs
  // of the same kind and picture (else both are changed up to the ends).
  struct Runs {
    bool alike;
    size_t nowEnd, wasEnd;
  };
  // How many runs ahead the lists are searched for runs alike again.
  static constexpr size_t kRunWindow = 4;
  bool same(const DrawCmd& now, size_t i) const;
  Runs runsAt(const std::vector<DrawCmd>& cmds, size_t i, size_t nowEnd, size_t j, size_t wasEnd) const;
  // Adds to `c` what changed between cmds[first, nowEnd) and last_[first, wasEnd).
  void addBetween(ScreenChange& c, const std::vector<DrawCmd>& cmds, size_t first, size_t nowEnd, size_t wasEnd) const;
  std::string_view keptText(size_t i) const;
  void remember(const DrawList& list);

  std::vector<DrawCmd> last_;  // text and texture pointers cleared: the content is in keptText_
  std::vector<Kept> kept_;
  std::string keptText_;
  ScreenChange change_;
  bool primed_ = false;
};

// The screen-aligned box a command with that text paints into (a little
// margin included); false when it cannot be bounded.
bool paintBounds(const DrawCmd& c, std::string_view text, Vec2& min, Vec2& max);

}  // namespace pb
