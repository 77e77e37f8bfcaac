#include "menufx/bg_scrolling.h"

#include <cmath>

#include "platform/engine/number_text.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"

namespace pb {

PB_CLASS(bgScrollling) { return b.PB_FIELDS(speed, savedOffset); }

namespace {
// Writes x in its shortest form that reads back as the same float (the
// default number format: "0.5", "0.008333334"); returns the length.
int formatShortest(float x, char* out, size_t size) {
  size_t n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = writeGeneral(out, size, static_cast<double>(x), digits);
    float back;
    if (readFloat(out, back) && back == x) break;
  }
  return n > 0 && n < size ? static_cast<int>(n) : 0;
}
}  // namespace

Material* bgScrollling::material() const {
  auto* r = object().getComponent<SpriteRenderer>();
  return r ? r->sharedMaterial : nullptr;
}

void bgScrollling::start() {
  if (Material* m = material()) savedOffset = m->mainTextureOffset;
  else engine().logError("bgScrollling on " + object().path() + " has no renderer with a material to scroll");
  for (const char* name : {"collision", "partical1"}) {
    Object* o = engine().find(name);
    auto* particles = o ? o->getComponent<ParticleSystem>() : nullptr;
    if (!particles) continue;
    particles->setSortingOrder(50);
    particles->play();
  }
}

void bgScrollling::update() {
  float x = static_cast<float>(engine().time()) * speed;
  x -= std::floor(x);
  if (!(x < 1)) x = 0;  // a hair under a whole turn rounds up to it
  // "X1 :" and the number, in a buffer on the stack.
  char line[48] = "X1 :";
  int n = formatShortest(x, line + 4, sizeof line - 4);
  engine().logEveryFrame(std::string_view(line, 4 + n));
  if (Material* m = material()) m->mainTextureOffset = {x, 0};
}

void bgScrollling::onDisable() {
  if (Material* m = material()) m->mainTextureOffset = savedOffset;
}

}  // namespace pb
