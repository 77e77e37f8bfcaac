/*
 * Turns the scenes' object trees into one flat list of draw commands in painting order. fill
 * empties four buffers and walks the scenes with visit, while collect dispatches each component by
 * type. UI parts and camera feeds become finished commands at once; world sprites and world
 * particles are only queued, because they must be sorted before they are drawn. The buffers are
 * members reused by every call, so fill must not be entered again while it runs.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/ui/layout.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/widgets.h"

namespace pb {

// An object's UI frame, computed only when something on it (or below it)
// is UI: world objects cost no layout.
struct Renderer::LazyFrame {
  LazyFrame(const LazyFrame* p, const Object* o, const Canvas* c, bool root, Vec2 s)
      : parent(p), object(o), canvas(c), layoutRoot(root), screen(s) {}
  // Points at a frame on the stack of the calling visit, so it is valid only during the walk.
  const LazyFrame* parent;
  const Object* object;
  const Canvas* canvas;  // for a layout root
  bool layoutRoot;
  Vec2 screen;
  mutable bool done = false;
  mutable UiFrame frame;
  const UiFrame& get() const {
    if (!done) {
      // The recursion up the parents ends at a layout root. visit marks every object without a
      // parent as one, so parent is never null in the other branch.
      frame = layoutRoot ? canvasFrame(canvas, screen) : childFrame(parent->get(), *object);
      done = true;
    }
    return frame;
  }
};

struct Renderer::Walk {
  Vec2 screen;
  // Counts queued world items across both scenes; it breaks ties between equal sorting orders.
  int seq = 0;
};

namespace {

bool coversScreen(const ScreenRect& r, Vec2 screen) {
  constexpr float kPixel = 0.5f;
  // A half turn still covers the same rectangle, so 180 degrees folds to 0 and passes, while 90 is
  // refused.
  float turn = std::fmod(std::fabs(r.rotation), 180.0f);
  if (turn > 0.01f && turn < 179.99f) return false;
  // Half a pixel of slack absorbs rounding: on a screen 400 wide, edges at 0.4 and 399.6 still
  // count as covering.
  return r.center.x - r.size.x / 2 <= kPixel && r.center.x + r.size.x / 2 >= screen.x - kPixel &&
         r.center.y - r.size.y / 2 <= kPixel && r.center.y + r.size.y / 2 >= screen.y - kPixel;
}

void place(DrawCmd& c, const ScreenRect& r) {
  c.center = r.center;
  c.size = r.size;
  c.rotation = r.rotation;
  c.flipX = r.flipX;
  c.flipY = r.flipY;
}

uint8_t alignOf(Text::Align a) {
  switch (a) {
    case Text::Align::Left: return 0;
    case Text::Align::Center: return 1;
    case Text::Align::Right: return 2;
  }
  return 1;
}

}  // namespace

Renderer::Renderer(Engine& e) : engine_(e) {
  // Kept so that the walk can test with isA and then static_cast. The list is positional and must
  // match the order of the fields in types_.
  types_ = {&SpriteRenderer::info(), &ParticleSystem::info(), &Image::info(), &Text::info(),
            &RichText::info(), &RawImage::info(), &Canvas::info()};
  world_.reserve(256);
  feed_.reserve(2);
  back_.reserve(8);
  ui_.reserve(256);
  engine_.addSystem(Phase::Render, this);
}

Renderer::~Renderer() { engine_.removeSystem(this); }

float Renderer::pixelsPerUnit(Vec2 screen) const {
  // A half-height of 5 on a screen 1000 pixels high gives 100 pixels per unit. The 0 for a camera
  // that is not positive is what fill tests before drawing the world.
  return camera.halfHeight > 0 ? screen.y / (2 * camera.halfHeight) : 0;
}

Vec2 Renderer::worldToScreen(Vec3 p, Vec2 screen) const {
  float k = pixelsPerUnit(screen);
  // World y points up and screen y down, hence the minus. With 100 pixels per unit, a 600 by 1000
  // screen, no shake and the camera at the origin, (1, 2) lands on (400, 300).
  return {screen.x / 2 + (p.x + shake.x - camera.position.x) * k, screen.y / 2 - (p.y + shake.y - camera.position.y) * k};
}

void Renderer::build() { fill(engine_.activeScene(), &engine_.persistentScene(), list_); }

void Renderer::buildOf(Scene& scene, DrawList& out) { fill(&scene, nullptr, out); }

void Renderer::fill(Scene* a, Scene* b, DrawList& out) {
  Walk w{device(engine_).screenSize()};
  world_.clear();
  feed_.clear();
  back_.clear();
  ui_.clear();
  // The second scene continues the same buffers and sequence, so at equal sorting order its
  // objects paint over the first scene's.
  for (Scene* s : {a, b}) {
    if (!s) continue;
    for (int i = 0; i < s->rootCount(); ++i) visit(*s->root(i), nullptr, nullptr, false, w);
  }

  // drawSprite and drawParticles push through out_, so it has to be set before the world is drawn;
  // it goes back to list_ at the end.
  out_ = &out;
  out.clear();
  // Later commands paint over earlier ones: camera feed, UI behind the world, the world, then the
  // remaining UI.
  for (const DrawCmd& c : feed_) out.push() = c;
  for (const DrawCmd& c : back_) out.push() = c;
  // std::sort is not stable; comparing seq as well keeps equal orders in walk order, so
  // overlapping sprites do not swap between frames.
  std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  if (pixelsPerUnit(w.screen) > 0) {
    for (const WorldItem& item : world_) {
      if (item.sprite) drawSprite(*item.sprite, w.screen);
      else drawParticles(*item.particles, w.screen);
    }
  } else if (!world_.empty() && !badCameraReported_) {
    // The flag keeps a bad camera from logging on every frame.
    badCameraReported_ = true;
    engine_.logError("the camera's half-height is not positive; the world is not drawn");
  }
  for (const DrawCmd& c : ui_) out.push() = c;
  out_ = &list_;
}

// `root`: the layout root's canvas once the walk is under one.
void Renderer::visit(Object& o, const LazyFrame* parent, const Canvas* root, bool uiHidden, Walk& w) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.alive() || !o.activeSelf()) return;
  const Canvas* canvas = nullptr;
  // A disabled canvas is found too: it still sets the layout but hides the UI from here down.
  // uiHidden is passed by value, so siblings are unaffected.
  for (int i = 0, n = o.componentCount(); i < n && !canvas; ++i) {
    const Component* c = o.component(i);
    if (c->alive() && c->classInfo().isA(*types_.canvas)) canvas = static_cast<const Canvas*>(c);
  }
  if (canvas && !canvas->enabled()) uiHidden = true;
  // Only the outermost canvas becomes a layout root. One nested inside it is laid out as an
  // ordinary child, and its behindWorld is not consulted.
  const bool newRoot = !root && canvas;
  LazyFrame frame(parent, &o, newRoot ? canvas : nullptr, !parent || newRoot, w.screen);
  if (newRoot) root = canvas;
  collect(o, frame, uiHidden, root && root->behindWorld, w);
  const int n = o.childCount();
  for (int i = 0; i < n; ++i) visit(*o.child(i), &frame, root, uiHidden, w);
}

void Renderer::collect(Object& o, const LazyFrame& frame, bool uiHidden, bool behind, Walk& w) {
  std::vector<DrawCmd>& ui = behind ? back_ : ui_;
  const int n = o.componentCount();
  for (int i = 0; i < n; ++i) {
    const Component* c = o.component(i);
    if (!c->alive() || !c->enabled()) continue;
    const ClassInfo& type = c->classInfo();
    const bool particles = type.isA(*types_.particles);
    const bool uiParticles = particles && static_cast<const ParticleSystem&>(*c).settings().ui;
    // World sprites and world particles are handled before the uiHidden test, so they are drawn
    // even under a disabled canvas.
    if (type.isA(*types_.sprite)) emitSprite(static_cast<const SpriteRenderer&>(*c), w);
    else if (particles && !uiParticles) emitParticles(static_cast<const ParticleSystem&>(*c), w);
    else if (uiHidden) continue;
    else if (uiParticles) drawUiParticles(static_cast<const ParticleSystem&>(*c), frame.get());
    else if (type.isA(*types_.image)) emitImage(static_cast<const Image&>(*c), frame, ui, w);
    else if (type.isA(*types_.richText)) emitRichText(static_cast<const RichText&>(*c), frame, ui);
    else if (type.isA(*types_.text)) emitText(static_cast<const Text&>(*c), frame, ui);
    else if (type.isA(*types_.rawImage)) emitRawImage(static_cast<const RawImage&>(*c), frame, ui);
  }
}

void Renderer::emitSprite(const SpriteRenderer& s, Walk& w) {
  if (s.sprite && s.color.a > 0) world_.push_back({s.sortingOrder, w.seq++, &s, nullptr});
}

void Renderer::emitParticles(const ParticleSystem& p, Walk& w) {
  if (p.particleCount() > 0) world_.push_back({p.settings().sortingOrder, w.seq++, nullptr, &p});
}

void Renderer::emitImage(const Image& img, const LazyFrame& frame, std::vector<DrawCmd>& ui, const Walk& w) {
  const float fill = img.filled ? img.fillAmount() : 1;
  // Written as negated comparisons so that NaN is rejected too. Returning before frame.get()
  // spares invisible images the layout.
  if (!(img.color.a > 0) || !(fill > 0)) return;
  ScreenRect r = screenRect(frame.get());
  DrawCmd& d = ui.emplace_back();
  d.color = img.color;
  d.fill = fill;
  if (!img.sprite) {
    d.kind = DrawCmd::Kind::Fill;
    place(d, r);
    d.fullScreen = coversScreen(r, w.screen);
    return;
  }
  d.kind = DrawCmd::Kind::Sprite;
  d.sprite = img.sprite;
  Vec2 native = img.sprite->size;
  // Shrinks one side around the unchanged centre: a 200 by 100 sprite in a 300 by 300 rectangle
  // becomes 300 by 150. The size checks keep the divisions from dividing by zero.
  if (img.preserveAspect && native.x > 0 && native.y > 0 && r.size.y > 0) {
    float aspect = native.x / native.y;
    if (r.size.x / r.size.y > aspect) r.size.x = r.size.y * aspect;
    else r.size.y = r.size.x / aspect;
  }
  place(d, r);
}

void Renderer::emitRichText(const RichText& t, const LazyFrame& frame, std::vector<DrawCmd>& ui) {
  const auto& runs = t.runs();
  // One visible run is enough to emit them all, transparent ones included, so the chain of
  // continued commands has no gap.
  if (!std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.color.a > 0; })) return;
  const UiFrame& f = frame.get();
  ScreenRect r = screenRect(f);
  // The absolute value keeps the font size positive when the object is mirrored by a negative
  // scale.
  const float scale = f.canvasScale * std::fabs(f.scale.y);
  for (size_t k = 0; k < runs.size(); ++k) {
    DrawCmd& d = ui.emplace_back();
    d.kind = DrawCmd::Kind::Text;
    place(d, r);
    d.text = &runs[k].text;
    d.color = runs[k].color;
    d.fontSize = runs[k].fontSize * scale;
    d.bold = runs[k].bold;
    d.align = alignOf(t.align);
    d.continued = k > 0;
  }
}

void Renderer::emitText(const Text& t, const LazyFrame& frame, std::vector<DrawCmd>& ui) {
  if (t.text.empty() || !(t.color.a > 0)) return;
  const UiFrame& f = frame.get();
  DrawCmd& d = ui.emplace_back();
  d.kind = DrawCmd::Kind::Text;
  place(d, screenRect(f));
  // Borrowed from the component, not copied, so the Text must outlive the use of this command.
  d.text = &t.text;
  d.color = t.color;
  d.fontSize = t.fontSize * f.canvasScale * std::fabs(f.scale.y);
  d.bold = t.bold;
  d.align = alignOf(t.align);
}

void Renderer::emitRawImage(const RawImage& raw, const LazyFrame& frame, std::vector<DrawCmd>& ui) {
  if (!(raw.color.a > 0)) return;
  const bool feed = raw.texture == cameraFeedTexture;
  // The camera feed goes to its own buffer wherever its object sits in the tree, which puts it
  // beneath everything else.
  DrawCmd& d = (feed ? feed_ : ui).emplace_back();
  d.kind = feed ? DrawCmd::Kind::Camera : DrawCmd::Kind::Texture;
  place(d, screenRect(frame.get()));
  d.texture = &raw.texture;
  d.color = raw.color;
  d.uvOffset = {raw.uvRect.x, raw.uvRect.y};
  d.uvSize = {raw.uvRect.w, raw.uvRect.h};
}

void Renderer::drawSprite(const SpriteRenderer& s, Vec2 screen) {
  const Object& o = s.object();
  const Vec3 scale = o.lossyScale();
  const Vec2 size = s.worldSize();
  const float k = pixelsPerUnit(screen);
  DrawCmd& d = out_->push();
  d.kind = DrawCmd::Kind::Sprite;
  d.sprite = s.sprite;
  d.world = true;
  d.center = worldToScreen(o.position(), screen);
  d.size = {size.x * k, size.y * k};
  d.rotation = o.eulerAngles().z;
  // Two flips cancel out: a sprite with flipX set under a negative x scale is drawn unflipped.
  d.flipX = s.flipX != (scale.x < 0);
  d.flipY = s.flipY != (scale.y < 0);
  d.color = s.color;
  if (s.sharedMaterial) d.uvOffset = wrapTextureOffset(s.sharedMaterial->mainTextureOffset);
}

// Offsets from the emitter are the same in the engine's world space and in
// the canvas (both compose the same local transforms), so a particle sits
// where the emitter's pivot is now plus its offset from the emitter.
void Renderer::drawUiParticles(const ParticleSystem& ps, const UiFrame& emitter) {
  const ParticleSettings& s = ps.settings();
  const float k = emitter.canvasScale;
  // sizeOf gives the width and the height follows the picture: a 50 by 100 sprite is twice as tall
  // as wide. Without a usable sprite width the particle is square.
  const float aspect = s.sprite && s.sprite->size.x > 0 ? s.sprite->size.y / s.sprite->size.x : 1;
  const Vec3 at = ps.object().position();
  const int n = ps.particleCount();
  for (int i = 0; i < n; ++i) {
    const Particle& p = ps.particle(i);
    Color color = ps.colorOf(p);
    if (!(color.a > 0)) continue;
    const float across = ps.sizeOf(p) * k;
    const Vec2 canvas{emitter.origin.x + p.position.x - at.x, emitter.origin.y + p.position.y - at.y};
    DrawCmd& d = ui_.emplace_back();
    d.kind = s.sprite ? DrawCmd::Kind::Sprite : DrawCmd::Kind::Fill;
    d.sprite = s.sprite;
    // Canvas units count upwards from the bottom: at scale 2 on a screen 1000 high, canvas y 100
    // becomes 800.
    d.center = {canvas.x * k, emitter.screenHeight - canvas.y * k};
    d.size = {across, across * aspect};
    d.rotation = p.rotation;
    d.color = color;
    d.particle = true;
  }
}

// Called at the system's place in the sorted world, so all its particles share one sorting order
// and paint in index order.
void Renderer::drawParticles(const ParticleSystem& ps, Vec2 screen) {
  const ParticleSettings& s = ps.settings();
  const float k = pixelsPerUnit(screen);
  const float aspect = s.sprite && s.sprite->size.x > 0 ? s.sprite->size.y / s.sprite->size.x : 1;
  const int n = ps.particleCount();
  for (int i = 0; i < n; ++i) {
    const Particle& p = ps.particle(i);
    Color color = ps.colorOf(p);
    if (!(color.a > 0)) continue;
    // Particle size is in world units here: 0.5 at 100 pixels per unit is 50 pixels across.
    float across = ps.sizeOf(p) * k;
    DrawCmd& d = out_->push();
    d.kind = s.sprite ? DrawCmd::Kind::Sprite : DrawCmd::Kind::Fill;
    d.sprite = s.sprite;
    d.center = worldToScreen(p.position, screen);
    d.size = {across, across * aspect};
    d.rotation = p.rotation;
    d.color = color;
    d.particle = true;
  }
}

}  // namespace pb
