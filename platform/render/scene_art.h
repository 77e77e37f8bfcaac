// The effect pictures a scene can show, listed when it opens so that the
// backend makes their bitmaps before the user sets an effect off: every
// particle system's sprite (at each size its particles pass through, in its
// colour) and every sprite of the effect kind (Sprite::effect: muzzle fire,
// shells, projectiles, glows) on a SpriteRenderer or an Image, wherever it
// lies in the scene, inactive objects included, and in the templates its
// components copy.
//
// Components that copy templates, swap a sprite or grow what they show,
// show a part of the screen once their effect has played, or choose one of
// several alternatives, say so in an `art` hook (public) the class table
// picks up by itself (as for remap, platform/fx/instantiate.h):
//
//   void art(SceneArt& a) const { a.tree(prefab); a.shows(aftermath); a.leaveOut(unused); }
//
// The list comes out as sprite commands at their sizes in screen pixels
// (an Image's at its place on the screen), tinted; a size range is given in quarter-octave steps from its smallest
// to its largest (and a particle system's commands are marked `particle`,
// as in a frame's draw list). Left-out objects are skipped with their
// children wherever the hook that names them lies.
#pragma once
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"

namespace pb {

class SceneArt {
 public:
  // Lists scene `s`'s effect pictures into `out` (cleared first), for a
  // screen of that size in pixels with `pixelsPerUnit` world units.
  static void list(Scene& s, Vec2 screen, float pixelsPerUnit, DrawList& out);

  // For the hooks. A template tree (outside the scene) the component copies.
  void tree(const Object* root);
  // Objects of the scene this screen never shows (an alternative not chosen).
  void leaveOut(const Object* o);
  // An object (with its children) the component shows after its effect:
  // every picture on it is listed, of the effect kind or not.
  void shows(const Object* o);
  // What `o` shows grows to `factor` times its size (and shrinks to
  // 1 / factor below 1) as it plays.
  void grows(const Object* o, float factor);
  // A sprite the component puts on a copy in place of the template's, at
  // `worldSize` world units across and high, tinted.
  void sprite(const Sprite* s, Vec2 worldSize, Color tint = Color::white());

 private:
  SceneArt(Vec2 screen, float pixelsPerUnit, DrawList& out)
      : screen_(screen), middle_{screen.x / 2, screen.y / 2}, ppu_(pixelsPerUnit), out_(out) {}
  void askHooks(const Object& o);
  // `all`: every picture counts, not only the effect kind's.
  void visit(const Object& o, float growth, bool all);
  void listComponents(const Object& o, float growth, bool all);
  // Sprite commands at sizes from `from` to `to` (screen pixels), centred at `at`.
  void add(const Sprite* s, Vec2 from, Vec2 to, Color tint, bool particle, Vec2 at);
  static bool in(const std::vector<const Object*>& list, const Object& o);
  float growthOf(const Object& o) const;

  Vec2 screen_, middle_;
  float ppu_;
  DrawList& out_;
  std::vector<const Object*> trees_, leftOut_, shown_;
  std::vector<std::pair<const Object*, float>> growth_;
};

}  // namespace pb
