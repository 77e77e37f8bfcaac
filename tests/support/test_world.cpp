/*
 * Owns an engine whose trace lines are parsed and appended to one list, which the query methods
 * filter. A restart replaces the engine in place and hooks it up again, so the list runs on across
 * engines.
 */
#include "tests/support/test_world.h"

#include <memory>

namespace pb::test {

TestWorld::TestWorld() : engine(devices.services(&store)) { attach(); }

// Must follow each construction of the engine, or the new one's trace would not reach `lines`. The
// sink holds `this`, so the world has to stay at one address.
void TestWorld::attach() {
  devices.audio.setClock(&engine);
  engine.trace().setSink([this](std::string_view l) { lines.push_back(parseLine(l)); });
}

void TestWorld::restart(const std::function<void()>& between) { renew(devices.services(&store), between); }

void TestWorld::restart(const Services& services) { renew(services, {}); }

void TestWorld::renew(const Services& services, const std::function<void()>& between) {
  // The member is ended and begun again in its own storage, so every use of
  // `engine` reaches the new one.
  std::destroy_at(&engine);
  // No engine exists during this call, so `between` must not use it.
  if (between) between();
  std::construct_at(&engine, services);
  attach();
}

void TestWorld::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine.step(dt);
}

std::vector<Line> TestWorld::events(std::string_view ev) const {
  std::vector<Line> out;
  for (const Line& l : lines)
    if (l.ev() == ev) out.push_back(l);
  return out;
}

int TestWorld::errors() const {
  int n = 0;
  for (const Line& l : lines) n += l.ev() == "log" && l.str("level") == "error";
  return n;
}

std::vector<std::string> TestWorld::raw() const {
  std::vector<std::string> out;
  for (const Line& l : lines) out.push_back(l.raw);
  return out;
}

}  // namespace pb::test
