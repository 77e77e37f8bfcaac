// The phone's back gesture and the app's addresses.
//
// Back. A BackKey marks a control that "back" presses: a screen's own back
// control (level 0), the close control of a panel over it (1), the close
// control of a full-screen ad (2). pressBack() taps the one of the highest
// level among those shown that can act, the last in drawing order among
// equals, as a finger would; with none (the top of the app) it returns
// false and the back gesture leaves the app.
//
// Addresses. Every place of the app that a link can open has an address
// ("time-bomb/c4": the part after "#/" in the browser). The app installs
// its address book; the backends and the scenario runner only pass
// addresses through it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"

namespace pb {

class BackKey : public ComponentOf<BackKey> {
 public:
  static const ClassInfo& info();
  int level = 0;
};

bool pressBack(Engine& e);

class Addresses : public Extension {
 public:
  struct Book {
    // The address of what the screen shows; false while there is none to
    // give (the splash, a screen still setting up, a screen with no
    // address).
    std::function<bool(Engine&, std::string& out)> current;
    // Opens an address as a link would; false (and the mode list opens)
    // when it names nothing.
    std::function<bool(Engine&, std::string_view)> open;
    // Every address, for tests and for walking the app.
    std::function<std::vector<std::string>()> all;
    // A title for a shared link to the address.
    std::function<std::string(std::string_view)> title;
  };

  explicit Addresses(Engine& e) : engine_(e) {}
  Book book;

  // The current address in `out` (kept between calls: no allocation once it
  // is long enough); false while there is none.
  bool current(std::string& out) { return book.current && book.current(engine_, out); }
  bool open(std::string_view address) { return book.open && book.open(engine_, address); }
  std::vector<std::string> all() const { return book.all ? book.all() : std::vector<std::string>{}; }
  std::string title(std::string_view address) const { return book.title ? book.title(address) : std::string(); }

 private:
  Engine& engine_;
};

inline Addresses& addresses(Engine& e) { return e.ext<Addresses>(); }

}  // namespace pb
