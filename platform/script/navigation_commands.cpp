/*
 * Adds three commands that ask the host for its engine each time they run and answer through its
 * trace. `back` and `open` advance one frame before replying, while `route` only reads. The
 * handlers hold the host by reference, so it must outlive them.
 */
#include "platform/script/navigation_commands.h"

#include <memory>

#include "platform/ui/navigation.h"

namespace pb {

void addNavigationCommands(Interpreter& in, ScriptHost& host) {
  // A gesture arrives between frames: it acts in the next one, as a tap.
  in.addCommand("back", {0, 0, true, [&host](const Interpreter::Words&, std::string&) {
                           Engine* e = host.engine();
                           // Shared with the posted closure, so the flag lives as long as either
                           // side needs it. The reply is written after the frame has run, when the
                           // result of the press is known.
                           auto pressed = std::make_shared<bool>(false);
                           e->post([e, pressed] { *pressed = pressBack(*e); });
                           host.advance(1);
                           e->trace().reply().field("back", *pressed);
                           return true;
                         }});
  in.addCommand("route", {0, 0, true, [&host](const Interpreter::Words&, std::string&) {
                            Engine* e = host.engine();
                            std::string address;
                            auto line = e->trace().reply();
                            if (addresses(*e).current(address)) line.field("route", address);
                            else line.nullField("route");
                            return true;
                          }});
  in.addCommand("open", {1, 1, true, [&host](const Interpreter::Words& w, std::string&) {
                           Engine* e = host.engine();
                           // `found` is what open returned before the frame ran.
                           bool found = addresses(*e).open(w[1]);
                           host.advance(1);
                           e->trace().reply().field("open", w[1]).field("found", found);
                           return true;
                         }});
}

}  // namespace pb
