// The draw list builder. Each frame, in the Render phase, the Renderer
// clears its one DrawList and fills it with what is visible, in painting
// order:
//   1. the camera feed: every RawImage showing `cameraFeedTexture`, as a
//      Camera command on its rectangle (the backend paints the live picture
//      there), under everything else;
//   2. the UI of canvases marked `behindWorld` (backdrops), in hierarchy
//      order, as in 4;
//   3. the world: SpriteRenderers and ParticleSystems, by sorting order, then
//      in hierarchy order (a system's particles together);
//   4. the UI, in hierarchy order (layout.h): Images (a sprite, or with no
//      sprite a colour fill, flagged fullScreen when it covers the screen),
//      Texts (a RichText as one command per styled run), other RawImages,
//      and the particles of `ui` ParticleSystems (placed from their
//      emitter's rectangle, in reference pixels).
// Hierarchy order: the current scene's roots, then the objects that survive
// scene loads; depth first, a parent before its children. Inactive objects,
// disabled components and anything of zero alpha are left out, and so is
// the UI under a disabled Canvas (as for taps, event_system.h).
//
// The world is seen through an orthographic camera: `camera.position` at
// the screen centre, `camera.halfHeight` world units from there to the top
// edge (5: the screen is 10 units high), y up, rotations counter-clockwise
// as on screen (a half-height that is not positive hides the world, with
// one error line). The screen size is the Device's (device.h).
//
// Steady state allocates nothing: the list and the scratch lists keep their
// capacity, and text commands point at the Text component's own string
// (valid until the next build).
//
// The Renderer is created on first use: the app calls renderer(engine) once
// at start-up so that the system runs from the first frame.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"

namespace pb {

struct UiFrame;
class Canvas;
class SpriteRenderer;
class ParticleSystem;
class Image;
class Text;
class RichText;
class RawImage;

struct OrthoCamera {
  Vec2 position;         // the world point at the screen centre
  float halfHeight = 5;  // world units from the centre to the top edge
};

class Renderer : public Extension, public System {
 public:
  explicit Renderer(Engine& e);
  ~Renderer() override;

  OrthoCamera camera;
  // Shifts the world's picture, in world units, without moving the camera
  // (a screen shake: fx/screen_shake.h); the UI stays put.
  Vec2 shake;
  // The RawImage texture name that marks the camera feed.
  std::string cameraFeedTexture = "camera";

  const DrawList& drawList() const { return list_; }
  // Builds the list now (the Render phase does it every frame).
  void build();
  // The list `scene` alone would draw (without the objects that survive
  // loads), into `out`: the first screen of a scene built ahead of its load.
  void buildOf(Scene& scene, DrawList& out);
  // The scene a loading screen shows next, so that the backend may prepare
  // its first screen ahead (its pictures and text at their sizes); taken
  // once.
  void expectScene(std::string name) { expected_ = std::move(name); }
  std::string takeExpectedScene() { return std::exchange(expected_, {}); }
  void tick(Engine&) override { build(); }

  // Screen pixels per world unit, and a world point on the screen, for a
  // screen of that size.
  float pixelsPerUnit(Vec2 screen) const;
  Vec2 worldToScreen(Vec3 world, Vec2 screen) const;

 private:
  struct WorldItem {
    int order;
    int seq;  // hierarchy order
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
  };
  struct Walk;
  struct LazyFrame;
  // Fills `out` from the objects of `a` then `b` (either may be null).
  void fill(Scene* a, Scene* b, DrawList& out);
  void visit(Object& o, const LazyFrame* parent, const Canvas* root, bool uiHidden, Walk& w);
  // The draw commands of one object's components, by kind; UI commands go
  // to `ui` (the list over the world, or the one behind it).
  void collect(Object& o, const LazyFrame& frame, bool uiHidden, bool behind, Walk& w);
  void emitSprite(const SpriteRenderer& s, Walk& w);
  void emitParticles(const ParticleSystem& p, Walk& w);
  void emitImage(const Image& img, const LazyFrame& frame, std::vector<DrawCmd>& ui, const Walk& w);
  void emitRichText(const RichText& t, const LazyFrame& frame, std::vector<DrawCmd>& ui);
  void emitText(const Text& t, const LazyFrame& frame, std::vector<DrawCmd>& ui);
  void emitRawImage(const RawImage& raw, const LazyFrame& frame, std::vector<DrawCmd>& ui);
  void drawSprite(const SpriteRenderer& s, Vec2 screen);
  void drawParticles(const ParticleSystem& p, Vec2 screen);
  void drawUiParticles(const ParticleSystem& p, const UiFrame& emitter);

  struct Types {
    const ClassInfo *sprite, *particles, *image, *text, *richText, *rawImage, *canvas;
  };
  Engine& engine_;
  Types types_;
  DrawList list_;
  DrawList* out_ = &list_;  // the list being built
  std::string expected_;
  std::vector<WorldItem> world_;
  std::vector<DrawCmd> feed_, back_, ui_;
  bool badCameraReported_ = false;
};

inline Renderer& renderer(Engine& e) { return e.ext<Renderer>(); }

}  // namespace pb
