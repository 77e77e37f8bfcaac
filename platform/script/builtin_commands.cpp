/*
 * Turns the words of a scenario line into actions on the app and replies about its state. A
 * handler checks its words first and, on failure, fills `error` and returns false. Loads, presses
 * and operation calls are posted to the engine and followed by a request for one frame; get, show
 * and count reply at once and advance nothing. addBuiltinCommands binds the handlers to one host,
 * so that host must outlive the commands.
 */
#include "platform/script/builtin_commands.h"

#include <climits>
#include <cmath>

#include "platform/prefs/prefs.h"
#include "platform/script/describe.h"
#include "platform/script/echo.h"
#include "platform/script/members.h"
#include "platform/script/numbers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

using Words = Interpreter::Words;

// The scene name is checked now, while the command can still report an error; the load itself is
// posted.
bool load(ScriptHost& host, const Words& w, std::string& error) {
  Engine* e = host.engine();
  if (!e->hasScene(w[1])) {
    error = "no scene named " + quoted(w[1]);
    return false;
  }
  // The posted closure holds its own copy of the name, so it does not depend on `w` when it runs.
  std::string name = w[1];
  e->post([e, name] { e->loadScene(name); });
  host.advance(1);
  return true;
}

bool wait(ScriptHost& host, const Words& w, std::string& error) {
  // The frames it runs must fit the frame counter of one request.
  const double most = std::floor(static_cast<double>(INT_MAX) / host.fps());
  double seconds;
  // At 60 frames per second the limit is 35791394 seconds, whose 2147483640 frames still fit an
  // int.
  if (!readNumber(w[1], 0, most, seconds)) {
    error = numberError("\"wait\"", "a number of seconds", 0, most, w[1]);
    return false;
  }
  // Rounds to the nearest frame: at 60 frames per second 0.51 s is 30.6 and gives 31 frames, while
  // 0.008 s gives none.
  host.advance(static_cast<int>(std::lround(seconds * host.fps())));
  return true;
}

bool frames(ScriptHost& host, const Words& w, std::string& error) {
  int n;
  if (!readWhole(w[1], 0, INT_MAX, n)) {
    error = numberError("\"frames\"", "a whole number", 0, INT_MAX, w[1]);
    return false;
  }
  host.advance(n);
  return true;
}

// click, down and up go through the UI event system as the scenario
// pointer at the control's centre, so they select, press and release as a
// finger would; they reach the named control even when something covers it.
bool pointer(ScriptHost& host, const Words& w, std::string& error) {
  Engine& e = *host.engine();
  Object* o = resolveTarget(e, host.classes(), w[1], error);
  if (!o) return false;
  if (!o->getComponent<Button>() && !o->getComponent<Toggle>() && !o->getComponent<PointerEvents>()) {
    error = echoed(w[1]) + " is not a button, toggle or press area";
    return false;
  }
  // One handler serves three commands, so the command word itself picks the press; what is neither
  // click nor down is up.
  EventSystem::Press what = w[0] == "click" ? EventSystem::Press::Click
                            : w[0] == "down" ? EventSystem::Press::Down
                                             : EventSystem::Press::Up;
  eventSystem(e);  // exists before the frame runs
  // Held as a Ref because the object may be destroyed before the posted work runs; the press is
  // then dropped.
  Ref<Object> ref(o);
  e.post([ref, what] {
    if (Object* t = ref.get()) eventSystem(t->engine()).scriptedPointer(*t, what);
  });
  host.advance(1);
  return true;
}

// The argument as the operation takes it, within the range of its type.
bool operationArg(const std::string& opName, Arg::Kind kind, const std::string& word, Arg& out, std::string& error) {
  double d = 0;
  bool isBool = word == "true" || word == "false";
  // Read without a limit first, so that a word that is no number gets this error and a number out
  // of range gets the one naming the range of its type.
  if (!isBool && !readNumber(word, -HUGE_VAL, HUGE_VAL, d)) {
    error = "argument " + quoted(word) + " is not an integer, a boolean or a number";
    return false;
  }
  if (kind == Arg::Kind::None) {
    error = opName + " takes no argument";
    return false;
  }
  // The words true and false are taken for every kind but None, numeric kinds included.
  if (isBool) {
    out = Arg::ofBool(word == "true");
  } else if (kind == Arg::Kind::Int) {
    if (!readNumber(word, INT_MIN, INT_MAX, d)) {
      error = numberError(opName, "an integer", INT_MIN, INT_MAX, word);
      return false;
    }
    // The range check above keeps the cast defined; a fraction is cut toward zero, so 2.7 becomes
    // 2.
    out = Arg::ofInt(static_cast<int64_t>(d));
  } else {
    if (kind == Arg::Kind::Float && !readNumber(word, -kFloatLimit, kFloatLimit, d)) {
      error = numberError(opName, "a number", -kFloatLimit, kFloatLimit, word);
      return false;
    }
    // Carries the number and its truth value together: 0 gives false, 0.5 gives true.
    out = Arg{Arg::Kind::Float, 0, d, d != 0};
  }
  return true;
}

// Everything that can fail (the name, a live component, the operation, its argument) is settled
// before anything is posted, so a refused call changes nothing.
bool call(ScriptHost& host, const Words& w, std::string& error) {
  Engine& e = *host.engine();
  MemberName m;
  if (!parseMemberName(host.classes(), w[1], m, error)) return false;
  Component* c = liveComponent(e, m, error);
  if (!c) return false;
  const OpInfo* op = c->classInfo().findOp(m.member);
  if (!op) {
    error = "class " + m.cls->name + " has no operation " + quoted(m.member);
    return false;
  }
  std::string opName = m.cls->name + "." + m.member;
  Arg arg;
  if (w.size() > 2) {
    if (!operationArg(opName, op->arg, w[2], arg, error)) return false;
  } else if (op->arg != Arg::Kind::None) {
    error = opName + " needs an argument";
    return false;
  }
  // The component may be gone when the posted work runs; the call is then skipped.
  Ref<Component> target(c);
  auto fn = op->call;
  e.post([target, fn, arg] {
    if (Component* t = target.get()) fn(*t, arg);
  });
  host.advance(1);
  return true;
}

bool get(ScriptHost& host, const Words& w, std::string& error) {
  Engine& e = *host.engine();
  Value v;
  // Read before the reply is opened, so a failed read leaves no half-written line.
  if (!readMember(e, host.classes(), w[1], v, error)) return false;
  auto line = e.trace().reply();
  line.field("get", w[1]);
  line.writer().key("value");
  writeValue(v, line.writer());
  return true;
}

bool show(ScriptHost& host, const Words& w, std::string& error) {
  Engine& e = *host.engine();
  Object* o = resolveTarget(e, host.classes(), w[1], error);
  if (!o) return false;
  auto line = e.trace().reply();
  line.field("show", w[1]);
  describeObject(*o, line.writer());
  return true;
}

// How many loaded objects carry a name, and how many of them are active in
// hierarchy: pooled effects are checked this way.
bool count(ScriptHost& host, const Words& w, std::string&) {
  Engine& e = *host.engine();
  int64_t total = 0, active = 0;
  // Counts in one pass; a name nobody carries is no error but replies 0 and 0. Three pooled
  // objects with one showing give active 1, total 3.
  e.forEachObject([&](Object& o) {
    if (o.name() == w[1]) {
      ++total;
      active += o.activeInHierarchy();
    }
    return true;
  });
  e.trace().reply().field("count", w[1]).field("active", active).field("total", total);
  return true;
}

// The command word counts too, so "prefs set KEY VALUE" is four words. prefs relies on this shape:
// it reads w[2] and w[3] unchecked and takes whatever is not "set" as a dump.
bool prefsCheck(const Words& w, std::string& error) {
  bool ok = (w[1] == "dump" && w.size() == 2) || (w[1] == "set" && w.size() == 4);
  if (!ok) error = "prefs takes \"set KEY VALUE\" or \"dump\"";
  return ok;
}

bool prefs(ScriptHost& host, const Words& w, std::string& error) {
  PrefsStore& store = host.store();
  if (w[1] == "set") {
    int64_t v;
    if (!readWhole(w[3], INT32_MIN, INT32_MAX, v)) {
      error = "prefs value " + quoted(w[3]) + " is not a 32-bit integer (" + rangeText(INT32_MIN, INT32_MAX) + ")";
      return false;
    }
    // Lossless, since the value was read within the 32-bit range.
    store.set(w[2], static_cast<int32_t>(v));
    return true;
  }
  JsonWriter obj;
  obj.beginObject();
  for (auto& [k, v] : store.all()) obj.key(k).value(static_cast<int64_t>(v));
  obj.endObject();
  if (Engine* e = host.engine()) {
    e->trace().reply().rawField("prefs", obj.str());
  } else {
    // Before start there is no clock: print frame 0.
    Trace t;
    int64_t f = 0;
    double tm = 0;
    t.setClock(&f, &tm);
    std::string out;
    t.setSink([&](std::string_view l) { out = l; });
    t.reply().rawField("prefs", obj.str());
    host.print(out);
  }
  return true;
}

}  // namespace

void addBuiltinCommands(Interpreter& in, ScriptHost& host) {
  using Fn = bool (*)(ScriptHost&, const Words&, std::string&);
  // The handlers are plain functions; the wrapper adds the host they work on, held by reference.
  auto bind = [&host](Fn fn) { return [&host, fn](const Words& w, std::string& error) { return fn(host, w, error); }; };
  in.addCommand("start", {0, 1, false,
                          [&host](const Words& w, std::string& error) {
                            return host.boot(w.size() > 1 ? w[1] : std::string(), error);
                          },
                          "start [SCENE]"});
  in.addCommand("load", {1, 1, true, bind(load), "load SCENE"});
  in.addCommand("wait", {1, 1, true, bind(wait), "wait SECONDS"});
  in.addCommand("frames", {1, 1, true, bind(frames), "frames N"});
  for (const char* press : {"click", "down", "up"})
    in.addCommand(press, {1, 1, true, bind(pointer), std::string(press) + " TARGET"});
  in.addCommand("call", {1, 2, true, bind(call), "call CLASS.OPERATION [ARG]"});
  in.addCommand("get", {1, 1, true, bind(get), "get CLASS.FIELD"});
  in.addCommand("show", {1, 1, true, bind(show), "show TARGET"});
  in.addCommand("count", {1, 1, true, bind(count), "count NAME"});
  // Registered with false, unlike the commands above that use the engine unchecked: prefs also
  // works while there is no engine.
  in.addCommand("prefs", {1, 3, false, bind(prefs), "prefs set KEY VALUE | prefs dump", prefsCheck});
}

}  // namespace pb
