/*
 * Resolves scenario words in layers: a name is split and checked, a component picked, then a field
 * or static read; a target can pass through all of these to reach the object a field references.
 * Nothing is cached, so each call sees the scenes as they are at that moment. `error` is written
 * only on failure and left alone on success.
 */
#include "platform/script/members.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/script/echo.h"
#include "platform/script/numbers.h"

namespace pb {

namespace {

// The live object at a path of names from a root of the current scene or of
// the objects that survive scene loads.
Object* atPath(Engine& e, const std::string& path) {
  // Empty names are kept: "A/" gives "A" and an empty name, and even an empty path gives one part,
  // so parts[0] exists.
  std::vector<std::string> parts;
  for (size_t pos = 0; pos <= path.size();) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  for (Scene* s : {e.activeScene(), &e.persistentScene()}) {
    if (!s) continue;
    for (int i = 0; i < s->rootCount(); ++i) {
      Object* o = s->root(i);
      if (!o->alive() || o->name() != parts[0]) continue;
      // A root of the right name without these descendants doesn't end the search: the next such
      // root is tried. Below the root there is no backtracking; each step follows the one child
      // findChild gives.
      for (size_t k = 1; o && k < parts.size(); ++k) o = o->findChild(parts[k]);
      if (o) return o;
    }
  }
  return nullptr;
}

}  // namespace

bool parseMemberName(const ClassRegistry& classes, const std::string& name, MemberName& out, std::string& error) {
  size_t dot = name.find('.');
  std::string cls = dot == std::string::npos ? std::string() : name.substr(0, dot);
  out = {};
  bool ok = dot != std::string::npos && dot > 0 && dot + 1 < name.size();
  if (ok) {
    out.member = name.substr(dot + 1);
    // For "Enemy#2.hp" cls is "Enemy#2" here: index becomes 2 and cls is cut to "Enemy". Plain
    // "Enemy.hp" keeps index 0.
    if (size_t hash = cls.find('#'); hash != std::string::npos) {
      ok = readWhole(std::string_view(cls).substr(hash + 1), 0, INT_MAX, out.index);
      cls.resize(hash);
    }
  }
  if (!ok || cls.empty()) {
    error = quoted(name) + " is not CLASS.MEMBER or CLASS#N.MEMBER (N from 0 to " + std::to_string(INT_MAX) + ")";
    return false;
  }
  out.cls = classes.find(cls);
  if (!out.cls) error = "no class named " + quoted(cls);
  return out.cls != nullptr;
}

Component* liveComponent(Engine& e, const MemberName& m, std::string& error) {
  Component* found = nullptr;
  int seen = 0;
  e.forEachObject([&](Object& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
      Component* c = o.component(i);
      // seen++ comes last, so dead or unrelated components use up no number; those of derived
      // classes do.
      if (c->alive() && c->classInfo().isA(*m.cls) && seen++ == m.index) {
        found = c;
        return false;
      }
    }
    return true;
  });
  if (!found)
    error = "no live " + m.cls->name + (m.index ? " #" + std::to_string(m.index) : std::string()) +
            " in the loaded scenes";
  return found;
}

bool readMember(Engine& e, const ClassRegistry& classes, const std::string& name, Value& out, std::string& error) {
  MemberName m;
  if (!parseMemberName(classes, name, m, error)) return false;
  // A static wins over a field of the same name and needs no component, so the index plays no
  // part.
  if (const StaticInfo* s = m.cls->findStatic(m.member)) {
    out = s->get();
    return true;
  }
  auto noMember = [&] {
    error = "class " + m.cls->name + " has no field or static " + quoted(m.member);
    return false;
  };
  Component* c = liveComponent(e, m, error);
  // Without a component the named class decides the reason: a known field keeps the one from
  // liveComponent, an unknown one is reported as missing.
  if (!c) return m.cls->findField(m.member) ? false : noMember();
  // A component of a derived class may name the field in its own table.
  const FieldInfo* f = c->classInfo().findField(m.member);
  if (!f) return noMember();
  out = f->get(*c);
  return true;
}

Object* resolveTarget(Engine& e, const ClassRegistry& classes, const std::string& target, std::string& error) {
  // A slash wins over a dot. "Door.1" is looked up as an object name when no class Door exists.
  bool isPath = target.find('/') != std::string::npos;
  // CLASS.FIELD (or CLASS#N.FIELD): the object a field of a live component references.
  if (size_t dot = target.find('.'); dot != std::string::npos && !isPath &&
                                     classes.find(target.substr(0, std::min(dot, target.find('#'))))) {
    Value v;
    if (!readMember(e, classes, target, v, error)) return nullptr;
    if (auto* ref = std::get_if<Ref<Object>>(&v.v)) {
      if (Object* o = ref->get()) return o;
      error = echoed(target) + " references no live object";
      return nullptr;
    }
    error = echoed(target) + " is not a reference to an object or widget";
    return nullptr;
  }
  if (isPath) {
    Object* found = atPath(e, target);
    if (!found) error = "no object at path " + quoted(target);
    return found;
  }
  Object* found = nullptr;
  int count = 0;
  // The walk goes on after a match, because the error reports the full count.
  e.forEachObject([&](Object& o) {
    if (o.name() == target) {
      if (!found) found = &o;
      ++count;
    }
    return true;
  });
  if (count == 0) error = "no object named " + quoted(target);
  if (count > 1) {
    error = quoted(target) + " names " + std::to_string(count) + " objects; use a path";
    return nullptr;
  }
  return found;
}

}  // namespace pb
