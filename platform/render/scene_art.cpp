/*
 * Turns a scene's effect pictures into a draw list of sprite commands, in two passes. The first
 * walks the roots and every template tree, running each component's hook to gather extra trees,
 * left-out objects, forced objects and growth factors. The second walks the same trees and sizes
 * pictures with what was gathered, so all hooks must have run before it begins. Both passes share
 * one object's scratch lists, which live for a single call.
 */
#include "platform/render/scene_art.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

constexpr int kMostSteps = 40;  // quarter octaves: a size range of 1000x

bool sameCmd(const DrawCmd& a, const Sprite* s, Vec2 size, Color tint, bool particle, Vec2 at) {
  return a.sprite == s && a.size == size && a.color == tint && a.particle == particle && a.center == at;
}

}  // namespace

void SceneArt::list(Scene& s, Vec2 screen, float pixelsPerUnit, DrawList& out) {
  out.clear();
  SceneArt a(screen, pixelsPerUnit, out);
  for (int i = 0; i < s.rootCount(); ++i) a.askHooks(*s.root(i));
  // Indexing stays valid when a hook's push reallocates the vector, and a tree found inside
  // another tree is reached in its turn.
  for (size_t i = 0; i < a.trees_.size(); ++i) a.askHooks(*a.trees_[i]);  // hooks may add trees
  for (int i = 0; i < s.rootCount(); ++i) a.visit(*s.root(i), 1, false);
  for (const Object* t : a.trees_) a.visit(*t, 1, false);
}

void SceneArt::tree(const Object* root) {
  // Refusing duplicates also ends the hook pass when templates name each other in a circle.
  if (root && root->alive() && std::find(trees_.begin(), trees_.end(), root) == trees_.end()) trees_.push_back(root);
}

void SceneArt::leaveOut(const Object* o) {
  if (o) leftOut_.push_back(o);
}

void SceneArt::shows(const Object* o) {
  if (o) shown_.push_back(o);
}

void SceneArt::grows(const Object* o, float factor) {
  if (o && factor > 0 && std::isfinite(factor)) growth_.emplace_back(o, factor);
}

// Goes straight to the output while hooks run, so neither growth nor leaving out affects it.
void SceneArt::sprite(const Sprite* s, Vec2 worldSize, Color tint) {
  const Vec2 size{worldSize.x * ppu_, worldSize.y * ppu_};
  add(s, size, size, tint, false, middle_);
}

void SceneArt::askHooks(const Object& o) {
  if (!o.alive()) return;
  for (int i = 0, n = o.componentCount(); i < n; ++i) {
    const Component* c = o.component(i);
    if (!c->alive()) continue;
    // Climbs from the concrete class towards its bases and stops at the first hook, so a derived
    // hook replaces its base's rather than adding to it.
    for (const ClassInfo* k = &c->classInfo(); k; k = k->base) {
      if (!k->art) continue;
      k->art(*c, *this);
      break;
    }
  }
  for (int i = 0; i < o.childCount(); ++i) askHooks(*o.child(i));
}

// Growth multiplies down the tree: a parent at 2 with a child at 3 shows the child's pictures up
// to 6 times their size.
void SceneArt::visit(const Object& o, float growth, bool all) {
  if (!o.alive() || in(leftOut_, o)) return;
  growth *= growthOf(o);
  all = all || in(shown_, o);
  listComponents(o, growth, all);
  for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i), growth, all);
}

void SceneArt::listComponents(const Object& o, float growth, bool all) {
  for (int i = 0, n = o.componentCount(); i < n; ++i) {
    const Component* c = o.component(i);
    if (!c->alive()) continue;
    const ClassInfo& type = c->classInfo();
    if (type.isA(ParticleSystem::info())) {
      const ParticleSettings& p = static_cast<const ParticleSystem&>(*c).settings();
      if (!p.sprite) continue;
      const float k = p.ui ? uiFrame(o, screen_).canvasScale : ppu_;
      // Height over width, as the particle size is the width; a sprite without width counts as
      // square.
      const float aspect = p.sprite->size.x > 0 ? p.sprite->size.y / p.sprite->size.x : 1;
      const float from = p.startSize * k, to = p.endSize * k;
      add(p.sprite, {from, from * aspect}, {to, to * aspect}, p.startColor, true, middle_);
    } else if (type.isA(SpriteRenderer::info())) {
      const auto& r = static_cast<const SpriteRenderer&>(*c);
      if (!r.sprite || !(all || r.sprite->effect)) continue;
      const Vec2 size = r.worldSize();
      add(r.sprite, {size.x * ppu_, size.y * ppu_}, {size.x * ppu_ * growth, size.y * ppu_ * growth}, r.color, false,
          middle_);
    } else if (type.isA(Image::info())) {
      const auto& img = static_cast<const Image&>(*c);
      if (!img.sprite || !(all || img.sprite->effect)) continue;
      const ScreenRect rect = screenRect(o, screen_);
      Vec2 size = rect.size;
      const Vec2 native = img.sprite->size;
      if (img.preserveAspect && native.x > 0 && native.y > 0 && size.y > 0) {
        const float aspect = native.x / native.y;
        // Fits the picture inside its rectangle: a square sprite in 200 x 100 becomes 100 x 100.
        if (size.x / size.y > aspect) size.x = size.y * aspect;
        else size.y = size.x / aspect;
      }
      add(img.sprite, size, {size.x * growth, size.y * growth}, img.color, false, rect.center);
    }
  }
}

void SceneArt::add(const Sprite* s, Vec2 from, Vec2 to, Color tint, bool particle, Vec2 at) {
  if (!s) return;
  // Tints that differ only in alpha share one command.
  tint.a = 1;
  auto ok = [](Vec2 v) { return v.x > 0 && v.y > 0 && std::isfinite(v.x) && std::isfinite(v.y); };
  // An unusable end takes the other's size, so particles shrinking to zero are listed at their
  // start size alone, and the logarithm and ratios below stay finite.
  if (!ok(from)) from = to;
  if (!ok(to)) to = from;
  if (!ok(from)) return;
  const float octaves = std::fabs(std::log2(std::max(to.x, to.y) / std::max(from.x, from.y)));
  // From 32 to 64 pixels is one octave: 4 steps, hence 5 sizes, about 32, 38, 45, 54 and 64. Past
  // ten octaves the steps widen instead of multiplying.
  const int steps = std::min(kMostSteps, static_cast<int>(std::ceil(octaves * 4)));
  for (int i = 0; i <= steps; ++i) {
    const float t = steps ? static_cast<float>(i) / steps : 0;
    const Vec2 size{from.x * std::pow(to.x / from.x, t), from.y * std::pow(to.y / from.y, t)};
    const auto& cmds = out_.commands();
    if (std::any_of(cmds.begin(), cmds.end(), [&](const DrawCmd& c) { return sameCmd(c, s, size, tint, particle, at); }))
      continue;
    DrawCmd& d = out_.push();
    d.kind = DrawCmd::Kind::Sprite;
    d.sprite = s;
    d.center = at;
    d.size = size;
    d.color = tint;
    d.particle = particle;
  }
}

bool SceneArt::in(const std::vector<const Object*>& list, const Object& o) {
  return std::find(list.begin(), list.end(), &o) != list.end();
}

// Factors named for the same object by several hooks multiply.
float SceneArt::growthOf(const Object& o) const {
  float g = 1;
  for (const auto& [obj, factor] : growth_)
    if (obj == &o) g *= factor;
  return g;
}

}  // namespace pb
