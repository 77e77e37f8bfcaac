#include "platform/ui/access.h"

namespace pb {

PB_CLASS(Accessible) { return b.PB_FIELDS(name, locked, hold); }

PB_CLASS(Announce) { return b.PB_FIELDS(text); }

void Announce::onEnable() {
  if (!text.empty()) announcements(engine()).say(text);
}

void Announcements::say(std::string_view text) {
  // One line a text (a line break inside one becomes a space).
  for (char c : text) pending_ += c == '\n' ? ' ' : c;
  pending_ += '\n';
}

const std::string& Announcements::take() {
  taken_.swap(pending_);
  pending_.clear();
  return taken_;
}

}  // namespace pb
