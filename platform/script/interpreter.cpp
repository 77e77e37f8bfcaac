#include "platform/script/interpreter.h"

#include <charconv>
#include <cmath>

#include "platform/prefs/prefs.h"
#include "platform/script/describe.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

bool parseInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Splits "CLASS#N.MEMBER" into its parts.
bool splitMemberName(const std::string& name, std::string& cls, int& index, std::string& member) {
  auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
  cls = name.substr(0, dot);
  member = name.substr(dot + 1);
  index = 0;
  if (auto hash = cls.find('#'); hash != std::string::npos) {
    int64_t n;
    if (!parseInt(cls.substr(hash + 1), n) || n < 0) return false;
    index = static_cast<int>(n);
    cls.resize(hash);
  }
  return !cls.empty();
}

Component* nthComponent(Engine& e, const ClassInfo& cls, int index) {
  Component* found = nullptr;
  int seen = 0;
  e.forEachObject([&](Object& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
      Component* c = o.component(i);
      if (c->alive() && c->classInfo().isA(cls) && seen++ == index) {
        found = c;
        return false;
      }
    }
    return true;
  });
  return found;
}

}  // namespace

Interpreter::Interpreter(ScriptHost& host) : host_(host) {}

bool Interpreter::split(std::string_view line, Words& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          word += d;
          continue;
        }
        if (i >= line.size()) break;
        char e = line[i++];
        switch (e) {
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          case 'r': word += '\r'; break;
          case '0': word += '\0'; break;
          default: word += e;
        }
      }
      if (!closed) {
        error = "unterminated quoted word";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

bool Interpreter::checkWords(const Words& w, std::string& error) const {
  static const std::map<std::string, std::pair<int, int>, std::less<>> builtin = {
      {"start", {0, 1}}, {"load", {1, 1}}, {"wait", {1, 1}}, {"frames", {1, 1}}, {"click", {1, 1}},
      {"down", {1, 1}},  {"up", {1, 1}},   {"call", {1, 2}}, {"get", {1, 1}},    {"show", {1, 1}},
      {"prefs", {1, 3}}};
  int args = static_cast<int>(w.size()) - 1;
  std::pair<int, int> range;
  if (auto it = builtin.find(w[0]); it != builtin.end()) {
    range = it->second;
  } else if (auto h = commands_.find(w[0]); h != commands_.end()) {
    range = {h->second.minArgs, h->second.maxArgs};
  } else {
    error = "unknown command \"" + w[0] + "\"";
    return false;
  }
  if (args < range.first || args > range.second) {
    error = "\"" + w[0] + "\" takes " +
            (range.first == range.second ? std::to_string(range.first)
                                         : std::to_string(range.first) + " to " + std::to_string(range.second)) +
            " argument(s), got " + std::to_string(args);
    return false;
  }
  if (w[0] == "prefs") {
    bool ok = (w[1] == "dump" && args == 1) || (w[1] == "set" && args == 3);
    if (!ok) {
      error = "prefs takes \"set KEY VALUE\" or \"dump\"";
      return false;
    }
  }
  return true;
}

namespace {
// Calls fn(words) for each line of the script, counting lines in `line`;
// stops when fn or the splitting fails.
template <class F>
bool eachLine(std::string_view script, int& line, std::string& error, F&& fn) {
  line = 0;
  size_t pos = 0;
  Interpreter::Words w;
  while (pos <= script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    ++line;
    if (!Interpreter::split(script.substr(pos, end - pos), w, error)) return false;
    if (!w.empty() && !fn(w)) return false;
    pos = end + 1;
  }
  return true;
}
}  // namespace

bool Interpreter::check(std::string_view script, std::string& error, int& line) {
  return eachLine(script, line, error, [&](const Words& w) { return checkWords(w, error); });
}

bool Interpreter::run(std::string_view script, std::string& error, int& line) {
  if (!check(script, error, line)) return false;
  return eachLine(script, line, error, [&](const Words& w) { return exec(w, error); });
}

bool Interpreter::runLine(std::string_view line, std::string& error) {
  Words w;
  if (!split(line, w, error)) return false;
  if (w.empty()) return true;
  return checkWords(w, error) && exec(w, error);
}

bool Interpreter::exec(const Words& w, std::string& error) {
  const std::string& cmd = w[0];
  if (cmd == "start") return host_.boot(w.size() > 1 ? w[1] : std::string(), error);
  if (cmd == "prefs") return prefsCmd(w, error);
  if (auto h = commands_.find(cmd); h != commands_.end()) {
    if (h->second.needsApp && !host_.engine()) {
      error = "\"" + cmd + "\" needs a running app: use start first";
      return false;
    }
    return h->second.run(w, error);
  }
  Engine* e = host_.engine();
  if (!e) {
    error = "\"" + cmd + "\" needs a running app: use start first";
    return false;
  }
  if (cmd == "load") {
    if (!e->hasScene(w[1])) {
      error = "no scene named \"" + w[1] + "\"";
      return false;
    }
    std::string name = w[1];
    e->post([e, name] { e->loadScene(name); });
    host_.advance(1);
    return true;
  }
  if (cmd == "wait" || cmd == "frames") {
    double amount;
    if (!parseDouble(w[1], amount) || amount < 0) {
      error = "\"" + cmd + "\" needs a number of " + (cmd == "wait" ? "seconds" : "frames") + " >= 0";
      return false;
    }
    int frames = cmd == "wait" ? static_cast<int>(std::lround(amount * host_.fps())) : static_cast<int>(amount);
    if (cmd == "frames" && frames != amount) {
      error = "\"frames\" needs a whole number";
      return false;
    }
    host_.advance(frames);
    return true;
  }
  if (cmd == "click" || cmd == "down" || cmd == "up") return pointer(w, error);
  if (cmd == "call") return call(w, error);
  if (cmd == "get") return get(w, error);
  if (cmd == "show") return show(w, error);
  error = "unknown command \"" + cmd + "\"";
  return false;
}

Component* Interpreter::resolveComponent(const std::string& name, const ClassInfo*& cls, std::string& member,
                                         std::string& error, bool allowStatic, const StaticInfo** statik) {
  std::string clsName;
  int index = 0;
  if (!splitMemberName(name, clsName, index, member)) {
    error = "\"" + name + "\" is not CLASS.MEMBER or CLASS#N.MEMBER";
    return nullptr;
  }
  cls = host_.classes().find(clsName);
  if (!cls) {
    error = "no class named \"" + clsName + "\"";
    return nullptr;
  }
  if (allowStatic && statik) {
    *statik = cls->findStatic(member);
    if (*statik) return nullptr;
  }
  Component* c = nthComponent(*host_.engine(), *cls, index);
  if (!c) {
    error = "no live " + clsName + (index ? " #" + std::to_string(index) : std::string()) + " in the loaded scenes";
    return nullptr;
  }
  return c;
}

Object* Interpreter::resolveTarget(const std::string& target, std::string& error) {
  Engine& e = *host_.engine();
  // CLASS.FIELD: the object a field of a live component references.
  if (auto dot = target.find('.'); dot != std::string::npos && target.find('/') == std::string::npos) {
    std::string clsName = target.substr(0, std::min(dot, target.find('#')));
    if (host_.classes().find(clsName)) {
      const ClassInfo* cls = nullptr;
      std::string member;
      const StaticInfo* statik = nullptr;
      Component* c = resolveComponent(target, cls, member, error, true, &statik);
      Value v;
      if (statik) {
        v = statik->get();
      } else {
        if (!c) return nullptr;
        const FieldInfo* f = c->classInfo().findField(member);
        if (!f) {
          error = "class " + cls->name + " has no field \"" + member + "\"";
          return nullptr;
        }
        v = f->get(*c);
      }
      if (auto* ref = std::get_if<Ref<Object>>(&v.v)) {
        if (Object* o = ref->get()) return o;
        error = target + " references no live object";
        return nullptr;
      }
      error = target + " is not a reference to an object or widget";
      return nullptr;
    }
  }
  // A path from a scene root, or a name unique in the loaded scenes.
  if (target.find('/') != std::string::npos) {
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= target.size()) {
      size_t end = target.find('/', pos);
      if (end == std::string::npos) end = target.size();
      parts.push_back(target.substr(pos, end - pos));
      pos = end + 1;
    }
    Object* found = nullptr;
    for (Scene* s : {e.activeScene(), &e.persistentScene()}) {
      if (!s || found) continue;
      for (int i = 0; i < s->rootCount() && !found; ++i) {
        Object* o = s->root(i);
        if (!o->alive() || o->name() != parts[0]) continue;
        for (size_t k = 1; o && k < parts.size(); ++k) o = o->findChild(parts[k]);
        found = o;
      }
    }
    if (!found) error = "no object at path \"" + target + "\"";
    return found;
  }
  Object* found = nullptr;
  int count = 0;
  e.forEachObject([&](Object& o) {
    if (o.name() == target) {
      if (!found) found = &o;
      ++count;
    }
    return true;
  });
  if (count == 0) error = "no object named \"" + target + "\"";
  else if (count > 1) {
    error = "\"" + target + "\" names " + std::to_string(count) + " objects; use a path";
    return nullptr;
  }
  return found;
}

// click, down and up go through the UI event system as the scenario
// pointer at the control's centre, so they select, press and release as a
// finger would; they reach the named control even when something covers it.
bool Interpreter::pointer(const Words& w, std::string& error) {
  Object* o = resolveTarget(w[1], error);
  if (!o) return false;
  Engine& e = *host_.engine();
  if (!o->getComponent<Button>() && !o->getComponent<Toggle>() && !o->getComponent<PointerEvents>()) {
    error = w[1] + " is not a button, toggle or press area";
    return false;
  }
  EventSystem::Press what = w[0] == "click" ? EventSystem::Press::Click
                            : w[0] == "down" ? EventSystem::Press::Down
                                             : EventSystem::Press::Up;
  eventSystem(e);  // exists before the frame runs
  Ref<Object> ref(o);
  e.post([ref, what] {
    if (Object* t = ref.get()) eventSystem(t->engine()).scriptedPointer(*t, what);
  });
  host_.advance(1);
  return true;
}

bool Interpreter::call(const Words& w, std::string& error) {
  const ClassInfo* cls = nullptr;
  std::string member;
  Component* c = resolveComponent(w[1], cls, member, error, false, nullptr);
  if (!c) return false;
  const OpInfo* op = c->classInfo().findOp(member);
  if (!op) {
    error = "class " + cls->name + " has no operation \"" + member + "\"";
    return false;
  }
  Arg arg;
  if (w.size() > 2) {
    const std::string& a = w[2];
    int64_t i;
    double d;
    if (a == "true" || a == "false") arg = Arg::ofBool(a == "true");
    else if (parseInt(a, i)) arg = Arg::ofInt(i);
    else if (parseDouble(a, d)) arg = Arg::ofFloat(d);
    else {
      error = "argument \"" + a + "\" is not an integer, a boolean or a number";
      return false;
    }
    if (op->arg == Arg::Kind::None) {
      error = cls->name + "." + member + " takes no argument";
      return false;
    }
  } else if (op->arg != Arg::Kind::None) {
    error = cls->name + "." + member + " needs an argument";
    return false;
  }
  Ref<Component> target(c);
  auto fn = op->call;
  host_.engine()->post([target, fn, arg] {
    if (Component* t = target.get()) fn(*t, arg);
  });
  host_.advance(1);
  return true;
}

bool Interpreter::get(const Words& w, std::string& error) {
  const ClassInfo* cls = nullptr;
  std::string member;
  const StaticInfo* statik = nullptr;
  Component* c = resolveComponent(w[1], cls, member, error, true, &statik);
  Value v;
  if (statik) {
    v = statik->get();
  } else {
    if (!c) {
      if (cls && !cls->findField(member)) error = "class " + cls->name + " has no field or static \"" + member + "\"";
      return false;
    }
    const FieldInfo* f = c->classInfo().findField(member);
    if (!f) {
      error = "class " + cls->name + " has no field or static \"" + member + "\"";
      return false;
    }
    v = f->get(*c);
  }
  auto line = host_.engine()->trace().reply();
  line.field("get", w[1]);
  line.writer().key("value");
  writeValue(v, line.writer());
  return true;
}

bool Interpreter::show(const Words& w, std::string& error) {
  Object* o = resolveTarget(w[1], error);
  if (!o) return false;
  auto line = host_.engine()->trace().reply();
  line.field("show", w[1]);
  describeObject(*o, line.writer());
  return true;
}

bool Interpreter::prefsCmd(const Words& w, std::string& error) {
  PrefsStore& store = host_.store();
  if (w[1] == "set") {
    int64_t v;
    if (!parseInt(w[3], v) || v < INT32_MIN || v > INT32_MAX) {
      error = "prefs value \"" + w[3] + "\" is not a 32-bit integer";
      return false;
    }
    store.set(w[2], static_cast<int32_t>(v));
    return true;
  }
  JsonWriter obj;
  obj.beginObject();
  for (auto& [k, v] : store.all()) obj.key(k).value(static_cast<int64_t>(v));
  obj.endObject();
  if (Engine* e = host_.engine()) {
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
    host_.print(out);
  }
  return true;
}

}  // namespace pb
