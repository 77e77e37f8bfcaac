// The draw list built by the Renderer from a live scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/canvas_camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/widgets.h"
#include "tests/support/world.h"
#include "platform/headless/alloc_count.h"

namespace pb {
namespace {

using test::World;

// ---- scene helpers -----------------------------------------------------------

const Sprite& sprite(Engine& e, const char* name, Vec2 size = {100, 100}) { return sprites(e).add(name, size); }

// The object and its picture share one name, so words() can tell from a draw command which object
// it came from. The sprite reference points into the engine's sprite registry, and tests that need
// another size or order change the returned component.
SpriteRenderer& worldSprite(Scene& s, const char* name, int order, Vec3 at = {}) {
  Object& o = s.createObject(name);
  o.setLocalPosition(at);
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = &sprite(s.engine(), name);
  r.sortingOrder = order;
  return r;
}

// Anchors from 0 to 1 with no size of its own make the root rectangle fill the screen, so a
// stretched child with no growth does too.
Object& canvas(Scene& s, const char* name = "Hud") {
  Object& o = s.createObject(name);
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  o.addComponent<Canvas>();
  return o;
}

// Position is local to the parent and in reference pixels, and size is a fixed extent rather than
// one that follows the parent. Tests depend on both when they work out screen positions by hand.
Object& node(Object& parent, const char* name, Vec2 pos = {}, Vec2 size = {200, 100}) {
  Object& o = parent.createChild(name);
  o.setLocalPosition({pos.x, pos.y, 0});
  o.addComponent<UiRect>().size = size;
  return o;
}

// With the anchors at the parent's corners, size is added to the parent's extent instead of
// replacing it: {0, 0} matches the parent, {0, -20} is 20 reference pixels shorter.
Object& stretched(Object& parent, const char* name, Vec2 grow = {}) {
  Object& o = parent.createChild(name);
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = grow;
  return o;
}

// The picture takes the node's name, so words() prints that name. An Image left without a sprite
// is drawn as a plain fill, which words() prints as "fill" or "fullFill".
Image& image(Object& parent, const char* name, bool withSprite = true) {
  auto& img = node(parent, name).addComponent<Image>();
  if (withSprite) img.sprite = &sprite(parent.engine(), name);
  return img;
}

Text& label(Object& parent, const char* name, const char* text) {
  auto& t = node(parent, name).addComponent<Text>();
  t.text = text;
  return t;
}

// One word per command: the sprite's name, the text, or the kind.
std::vector<std::string> words(const DrawList& list) {
  // Turning commands into strings makes a copy that outlives the list, so results of two frames
  // can be compared even though the renderer refills its own list. Text and texture names are read
  // through pointers, so the components they belong to must still exist here.
  std::vector<std::string> out;
  for (const DrawCmd& c : list.commands()) {
    switch (c.kind) {
      case DrawCmd::Kind::Sprite: out.push_back(c.sprite ? c.sprite->name : "?"); break;
      case DrawCmd::Kind::Text: out.push_back("'" + *c.text + "'"); break;
      case DrawCmd::Kind::Fill: out.push_back(c.fullScreen ? "fullFill" : "fill"); break;
      case DrawCmd::Kind::Camera: out.push_back("camera"); break;
      case DrawCmd::Kind::Texture: out.push_back("tex:" + *c.texture); break;
    }
  }
  return out;
}

// Steps the world once and hands back the renderer's own list, not a copy. A reference kept across
// another call shows the newer frame, so anything needed from the old one must be copied first,
// for example with words().
const DrawList& frame(World& w) {
  Renderer& r = renderer(w.engine);
  w.step();
  return r.drawList();
}

// ---- order -------------------------------------------------------------------

TEST(Renderer, PaintsCameraThenWorldBySortingOrderThenUiInHierarchyOrder) {
  // The scene is built in a deliberately mixed order: the canvas comes before the sprites, and the
  // particles with order 1 before "c" with order 0. The expected list can therefore not result
  // from creation order alone.
  World w([](Scene& s) {
    Object& hud = canvas(s);
    // No sprite is set, so this becomes a fill, and since it is stretched over the whole canvas it
    // is reported as a full-screen one.
    auto& flash = stretched(hud, "Flash").addComponent<Image>();
    flash.color = {1, 1, 1, 0.5f};
    image(hud, "icon");
    label(hud, "Label", "Ready");
    stretched(hud, "Feed").addComponent<RawImage>().texture = "camera";  // last, drawn first
    node(hud, "Poster").addComponent<RawImage>().texture = "poster";

    worldSprite(s, "a", 0);
    worldSprite(s, "b", -1);
    auto& sparks = s.createObject("Sparks").addComponent<ParticleSystem>();
    ParticleSettings ps;
    // Two particles in one burst give the two "spark" entries in the expected list, one command
    // per particle.
    ps.burst = 2;
    ps.sprite = &sprite(s.engine(), "spark");
    ps.sortingOrder = 1;
    sparks.configure(ps);
    sparks.play();
    worldSprite(s, "c", 0);
  });
  // The persistent sprite has the same sorting order as "a" and "c" and is expected after them.
  w.engine.buildPersistent([](Scene& s) { worldSprite(s, "survivor", 0); });

  // By sorting order: "b" at -1, then "a", "c" and "survivor" at 0, then the sparks at 1. The
  // texture named "camera" goes to the very front, while "poster" keeps its place in the hierarchy
  // as an ordinary texture.
  EXPECT_EQ(words(frame(w)), (std::vector<std::string>{"camera", "b", "a", "c", "survivor", "spark", "spark",
                                                        "fullFill", "icon", "'Ready'", "tex:poster"}));
}

// Builds a second scene without showing it and draws it into a separate list. This must neither
// pull in persistent objects nor disturb what the current scene draws.
TEST(Renderer, TheListOfASceneBuiltAheadHoldsItAloneAndLeavesTheFramesList) {
  World w([](Scene& s) { label(canvas(s), "Label", "Shown"); });
  w.engine.registerScene("Next", [](Scene& s) {
    Object& hud = canvas(s);
    image(hud, "tile");
    label(hud, "Label", "Next");
    worldSprite(s, "deco", 0);
  });
  w.engine.buildPersistent([](Scene& s) { worldSprite(s, "survivor", 0); });
  // Kept as strings because the renderer's list is compared with it twice below, once before and
  // once after a new frame.
  const std::vector<std::string> shown = words(frame(w));
  std::unique_ptr<Scene> next = w.engine.buildDetached("Next");
  ASSERT_NE(next, nullptr);
  DrawList ahead;
  renderer(w.engine).buildOf(*next, ahead);
  EXPECT_EQ(words(ahead), (std::vector<std::string>{"deco", "tile", "'Next'"}));
  // No step has run since the detached build, so a difference here would mean that buildOf() wrote
  // into the renderer's own list.
  EXPECT_EQ(words(renderer(w.engine).drawList()), shown);
  EXPECT_EQ(words(frame(w)), shown);
  // Once loaded, the scene draws what its list said (and the survivors).
  w.engine.loadScene("Next");
  // Both sprites have order 0, and "survivor" comes second although it was built first: on a tie
  // the scene's own sprites go before the persistent ones.
  EXPECT_EQ(words(frame(w)), (std::vector<std::string>{"deco", "survivor", "tile", "'Next'"}));
}

// The flag belongs to one canvas: "Backdrop" moves under the world with its image and its text,
// while the second canvas stays on top. The order of 5 on "bolt" has no say in this.
TEST(Renderer, ACanvasBehindTheWorldPaintsUnderItsSprites) {
  World w([](Scene& s) {
    Object& back = canvas(s, "Backdrop");
    back.getComponent<Canvas>()->behindWorld = true;
    image(back, "sky");
    label(back, "Caption", "far");
    worldSprite(s, "bolt", 5);
    image(canvas(s), "button");
  });
  EXPECT_EQ(words(frame(w)), (std::vector<std::string>{"sky", "'far'", "bolt", "button"}));
}

// ---- what is left out ----------------------------------------------------------

struct Baseline {
  // Pointers to parts of the scene, filled in while the scene is built. They belong to the scene,
  // so they may be used only while the World lives.
  Object* hud;
  Image* icon;
  Text* label;
  SpriteRenderer* a;
};

// The change is a plain function pointer, so its lambda cannot capture anything and gets what it
// needs through Baseline. PrintTo makes a failing case show its name instead of the raw bytes of
// the struct.
struct SkipCase {
  const char* name;
  void (*change)(Baseline&);
  std::vector<std::string> drawn;
  friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

class Skips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Skips, LeaveOutWhatIsNotVisible) {
  Baseline b{};
  World w([&](Scene& s) {
    b.a = &worldSprite(s, "a", 0);
    worldSprite(s, "b", 0);
    b.hud = &canvas(s);
    // The extra level between canvas and icon lets the inactiveParent case hide the icon through
    // its parent while the label, a direct child of the canvas, stays visible.
    Object& panel = node(*b.hud, "Panel", {}, {800, 800});
    b.icon = &image(panel, "icon");
    b.label = &label(*b.hud, "Label", "Score");
  });
  // One frame is drawn before the change, so each case also checks that something already on
  // screen disappears again, not just that it never shows up.
  frame(w);
  GetParam().change(b);
  EXPECT_EQ(words(frame(w)), GetParam().drawn);
}

// Each case makes one change to the baseline, and the expected list is the baseline without what
// that change hides. The case "nothing" is the control that shows the full list: a, b, icon,
// 'Score'.
INSTANTIATE_TEST_SUITE_P(
    Visibility, Skips,
    ::testing::Values(
        SkipCase{"nothing", [](Baseline&) {}, {"a", "b", "icon", "'Score'"}},
        SkipCase{"inactiveObject", [](Baseline& b) { b.a->object().setActive(false); }, {"b", "icon", "'Score'"}},
        SkipCase{"inactiveParent", [](Baseline& b) { b.icon->object().parent()->setActive(false); },
                 {"a", "b", "'Score'"}},
        SkipCase{"destroyed", [](Baseline& b) { b.a->object().destroy(); }, {"b", "icon", "'Score'"}},
        SkipCase{"disabledComponent", [](Baseline& b) { b.a->setEnabled(false); }, {"b", "icon", "'Score'"}},
        SkipCase{"transparentSprite", [](Baseline& b) { b.a->color.a = 0; }, {"b", "icon", "'Score'"}},
        SkipCase{"noSprite", [](Baseline& b) { b.a->sprite = nullptr; }, {"b", "icon", "'Score'"}},
        SkipCase{"transparentImage", [](Baseline& b) { b.icon->color.a = 0; }, {"a", "b", "'Score'"}},
        SkipCase{"emptyFill",
                 [](Baseline& b) {
                   // A fill amount of 0 leaves no part of the picture to show, so no command is
                   // expected rather than one with an empty fill.
                   b.icon->filled = true;
                   b.icon->setFillAmount(0);
                 },
                 {"a", "b", "'Score'"}},
        SkipCase{"emptyText", [](Baseline& b) { b.label->text.clear(); }, {"a", "b", "icon"}},
        SkipCase{"transparentText", [](Baseline& b) { b.label->color.a = 0; }, {"a", "b", "icon"}},
        SkipCase{"disabledCanvas", [](Baseline& b) { b.hud->getComponent<Canvas>()->setEnabled(false); },
                 {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the world camera ----------------------------------------------------------

struct CameraCase {
  // One camera set-up with the place and scale it should give. Half the visible height is in world
  // units, so pixels per unit are the screen height divided by twice that value; the screen width
  // plays no part in the scale.
  const char* name;
  Vec2 screen;
  float halfHeight;
  Vec2 cameraAt;
  Vec3 objectAt;
  Vec2 center;  // expected, pixels
  float pixelsPerUnit;
  friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
};

class WorldToScreen : public ::testing::TestWithParam<CameraCase> {};

TEST_P(WorldToScreen, MapsUnitsToPixels) {
  const CameraCase& c = GetParam();
  SpriteRenderer* gun = nullptr;
  World w([&](Scene& s) {
    gun = &worldSprite(s, "gun", 0, c.objectAt);
    // Replaces the 100 x 100 picture that worldSprite() has set, so that width and height differ
    // and a mix-up of the two would show.
    gun->sprite = &sprite(s.engine(), "gun", {100, 50});
    gun->pixelsPerUnit = 100;
    gun->flipX = true;
    // The negative y scale must come out as a flip with a positive height, separate from flipX,
    // which is set on the component itself.
    gun->object().setLocalScale({2, -1, 1});
    gun->object().setLocalEulerAngles({0, 0, 30});
  });
  w.devices.screen.pixels = c.screen;
  Renderer& r = renderer(w.engine);
  r.camera.halfHeight = c.halfHeight;
  r.camera.position = c.cameraAt;
  const DrawList& list = frame(w);
  ASSERT_EQ(list.size(), 1u);
  const DrawCmd& d = list.commands()[0];
  EXPECT_NEAR(d.center.x, c.center.x, 1e-3);
  EXPECT_NEAR(d.center.y, c.center.y, 1e-3);
  // 100 x 50 pixels at 100 per unit, scaled 2 x 1: 2 x 0.5 units.
  EXPECT_NEAR(d.size.x, 2 * c.pixelsPerUnit, 1e-3);
  EXPECT_NEAR(d.size.y, 0.5f * c.pixelsPerUnit, 1e-3);
  EXPECT_EQ(d.rotation, 30);
  EXPECT_TRUE(d.flipX);  // flipX
  EXPECT_TRUE(d.flipY);  // negative y scale
}

// In wideZoomedOut, 1080 pixels for 20 units give 54 per unit. The object is 2 units right of the
// camera and 3 below it, hence 108 pixels right and 162 down from the middle; its z of 5 changes
// neither place nor size.
INSTANTIATE_TEST_SUITE_P(Cameras, WorldToScreen,
                         ::testing::Values(
                             // 1920 pixels for 10 units: 192 per unit; y points down on screen.
                             CameraCase{"portrait", {1080, 1920}, 5, {}, {1, 2, 0}, {540 + 192, 960 - 384}, 192},
                             CameraCase{"centredOnIt", {1080, 1920}, 5, {1, 2}, {1, 2, 0}, {540, 960}, 192},
                             CameraCase{"wideZoomedOut", {1920, 1080}, 10, {-2, 0}, {0, -3, 5}, {960 + 108, 540 + 162}, 54}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Renderer, ANonPositiveHalfHeightHidesTheWorldWithOneErrorLine) {
  World w([](Scene& s) {
    worldSprite(s, "a", 0);
    label(canvas(s), "Label", "Still here");
  });
  renderer(w.engine).camera.halfHeight = 0;
  // This first frame and the next both run with the bad value, so the single error counted below
  // shows that it is reported once and not again for each frame.
  frame(w);
  EXPECT_EQ(words(frame(w)), (std::vector<std::string>{"'Still here'"}));
  EXPECT_EQ(w.errors(), 1);
}

// ---- shared materials ----------------------------------------------------------

TEST(Renderer, SpritesOfOneMaterialAllShowItsTextureOffsetWrappedRound) {
  // The offset is set on the material alone, and both sprites must follow in the next frame
  // without being touched. The sorting orders 0, 1 and 2 fix their places in the list, so commands
  // can be checked by index.
  Material* wall = nullptr;
  World w([&](Scene& s) {
    wall = &materials(s.engine()).get("wall");
    worldSprite(s, "left", 0, {-2, 0, 0}).sharedMaterial = wall;
    worldSprite(s, "right", 1, {2, 0, 0}).sharedMaterial = wall;
    worldSprite(s, "plain", 2);
  });
  EXPECT_EQ(&materials(w.engine).get("wall"), wall);  // one material per name
  struct Case {
    Vec2 offset, drawn;
  };
  // Whole turns drop out and the rest lies from 0 up to but not including 1: 1.5 becomes 0.5,
  // -0.25 becomes 0.75, and -3 becomes 0.
  for (const Case& c : {Case{{0.25f, 0}, {0.25f, 0}}, Case{{1.5f, -0.25f}, {0.5f, 0.75f}}, Case{{-3, 2}, {0, 0}}}) {
    wall->mainTextureOffset = c.offset;
    const DrawList& list = frame(w);
    ASSERT_EQ(words(list), (std::vector<std::string>{"left", "right", "plain"}));
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(list.commands()[i].uvOffset.x, c.drawn.x, 1e-6) << c.offset.x;
      EXPECT_NEAR(list.commands()[i].uvOffset.y, c.drawn.y, 1e-6) << c.offset.y;
    }
    // The sprite without a material must not pick up the offset of those drawn before it.
    EXPECT_EQ(list.commands()[2].uvOffset.x, 0);
  }
  // An offset that is not a number is turned into 0, so it does not reach the draw command.
  EXPECT_EQ(wrapTextureOffset({std::nanf(""), 0.9999999f}).x, 0);
}

// A canvas placed in the world (scale: units per reference pixel, position:
// the world point at its centre) and a world sprite where its image is: with
// a CanvasCamera both land on the same pixels, whatever the screen's shape.
TEST(CanvasCamera, LinesTheWorldUpWithTheCanvasAndPutsTheCameraBack) {
  // Tall, wide and larger screens are tried because the canvas scale depends on the screen, and
  // the camera has to follow it for both layers to stay aligned.
  for (Vec2 screen : {Vec2{390, 844}, Vec2{844, 390}, Vec2{1080, 1920}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Object* ui = nullptr;
    World w([&](Scene& s) {
      Object& root = canvas(s, "Stage");
      auto& c = *root.getComponent<Canvas>();
      c.referenceResolution = {1200, 1200};
      c.scaleMode = Canvas::ScaleMode::Expand;
      root.setLocalScale({1 / 300.0f, 1 / 300.0f, 1});
      root.setLocalPosition({1.5f, -0.5f, 0});
      ui = &image(root, "badge").object();
      // At 300 reference pixels per unit this is 1.1 units left of and 0.5 above the canvas centre
      // at (1.5, -0.5), which puts the badge at (0.4, 0) in the world.
      ui->setLocalPosition({-330, 150, 0});
      root.addComponent<CanvasCamera>();
    });
    w.devices.screen.pixels = screen;
    Object& lamp = w.scene().createObject("lamp");
    auto& r = lamp.addComponent<SpriteRenderer>();
    r.sprite = &sprite(w.engine, "lamp", {200, 100});
    r.pixelsPerUnit = 300;  // one sprite pixel per reference pixel: the badge's size
    // The lamp takes the badge's world position and, at 200 x 100 pixels, also its size, so any
    // difference on screen comes from the camera and not from the scene.
    lamp.setLocalPosition(ui->position());
    EXPECT_NEAR(ui->position().x, 1.5f - 1.1f, 1e-5);  // world units
    EXPECT_NEAR(ui->position().y, -0.5f + 0.5f, 1e-5);
    const DrawList& list = frame(w);
    ASSERT_EQ(words(list), (std::vector<std::string>{"lamp", "badge"}));
    const DrawCmd &world = list.commands()[0], &onUi = list.commands()[1];
    EXPECT_NEAR(world.center.x, onUi.center.x, 1e-2);
    EXPECT_NEAR(world.center.y, onUi.center.y, 1e-2);
    EXPECT_NEAR(world.size.x, onUi.size.x, 1e-2);
    EXPECT_NEAR(world.size.y, onUi.size.y, 1e-2);
    // Leaving the scene gives the camera back as it was.
    w.scene().root(0)->destroy();
    w.step();
    EXPECT_EQ(renderer(w.engine).camera.halfHeight, 5);
    EXPECT_EQ(renderer(w.engine).camera.position.x, 0);
  }
}

// ---- the UI --------------------------------------------------------------------

TEST(Renderer, UiCommandsSitOnTheLayoutRectanglesAtTheCanvasScale) {
  // Position, turn and scale are set on the panel, not on its children, so the checks show that a
  // command carries what its object inherits.
  Object* icon = nullptr;
  Object* caption = nullptr;
  World w([&](Scene& s) {
    Object& hud = canvas(s);
    Object& panel = node(hud, "Panel", {100, 50}, {600, 400});
    panel.setLocalEulerAngles({0, 0, 30});
    panel.setLocalScale({1.5f, -1.5f, 1});
    Image& img = image(panel, "icon");
    img.color = {1, 0, 0, 0.25f};
    img.filled = true;
    img.setFillAmount(0.4f);
    icon = &img.object();
    icon->setLocalPosition({20, 10, 0});
    Text& t = label(panel, "Caption", "Hello");
    t.fontSize = 40;
    t.align = Text::Align::Right;
    t.bold = true;
    caption = &t.object();
  });
  w.devices.screen.pixels = {540, 960};  // half the reference: canvas scale 0.5
  const DrawList& list = frame(w);
  ASSERT_EQ(list.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const DrawCmd& d = list.commands()[i];
    // The expected rectangle comes from the layout's own function, so the test ties drawing to
    // layout instead of repeating the layout's sums.
    ScreenRect r = screenRect(i == 0 ? *icon : *caption, {540, 960});
    EXPECT_EQ(d.center, r.center);
    EXPECT_EQ(d.size, r.size);
    EXPECT_EQ(d.rotation, 30);
    EXPECT_FALSE(d.flipX);
    EXPECT_TRUE(d.flipY);
  }
  const DrawCmd& img = list.commands()[0];
  EXPECT_EQ(img.color, (Color{1, 0, 0, 0.25f}));
  EXPECT_FLOAT_EQ(img.fill, 0.4f);
  const DrawCmd& text = list.commands()[1];
  // Canvas scale and the panel's scale both apply: 40 x 0.5 x 1.5 is 30 pixels. The panel's y
  // scale is -1.5, but the font size stays positive and the sign shows up as flipY.
  EXPECT_FLOAT_EQ(text.fontSize, 40 * 0.5f * 1.5f);
  EXPECT_EQ(text.align, 2);
  EXPECT_TRUE(text.bold);
}

// The emitter sits between two images, so its particles must be painted between them and not with
// the world. Turning its parent by 90 degrees checks that the emitting shape turns along.
TEST(Renderer, UiParticlesAreDrawnInTheUiAtTheirEmittersPlaceInReferencePixels) {
  ParticleSystem* sparks = nullptr;
  World w([&](Scene& s) {
    Object& hud = canvas(s);
    image(hud, "under");
    Object& blade = node(hud, "Blade", {100, -200}, {400, 40});
    blade.setLocalEulerAngles({0, 0, 90});  // the emitting rectangle stands upright
    sparks = &blade.createChild("Sparks").addComponent<ParticleSystem>();
    ParticleSettings ps;
    ps.ui = true;
    // Burst and capacity are equal, so the whole burst fits, and together with the two images it
    // makes the 42 commands expected below. With speed 0 the particles stay where they were
    // emitted, which keeps the position checks exact.
    ps.burst = 40;
    ps.capacity = 40;
    ps.speedMin = ps.speedMax = 0;
    ps.startSize = ps.endSize = 20;
    ps.shapeSize = {400, 0};
    ps.sprite = &sprite(s.engine(), "spark");
    sparks->configure(ps);
    sparks->play();
    image(hud, "over");
  });
  w.devices.screen.pixels = {540, 960};  // canvas scale 0.5
  w.step();  // the burst
  const DrawList& list = frame(w);
  std::vector<std::string> drawn = words(list);
  ASSERT_EQ(drawn.size(), 42u);
  EXPECT_EQ(drawn.front(), "under");
  EXPECT_EQ(drawn[1], "spark");
  EXPECT_EQ(drawn.back(), "over");
  // Spread along the upright rectangle centred on (100, -200) from the
  // screen's centre: x fixed, y over 400 reference pixels (200 on screen).
  float lo = 1e9f, hi = -1e9f;
  // Skips the first and last commands, which are the images. The emitter's centre is at x 270 +
  // 100 x 0.5 and y 480 + 200 x 0.5, since a negative y in the layout lies further down the
  // screen.
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    const DrawCmd& d = list.commands()[i];
    EXPECT_NEAR(d.center.x, 270 + 50, 0.01f);
    EXPECT_FLOAT_EQ(d.size.x, 10);
    lo = std::min(lo, d.center.y);
    hi = std::max(hi, d.center.y);
  }
  EXPECT_GE(lo, 480 + 100 - 100 - 0.01f);
  EXPECT_LE(hi, 480 + 100 + 100 + 0.01f);
  EXPECT_GT(hi - lo, 150);  // spread out, not all at the centre

  // Hidden with its canvas, as the rest of the UI.
  w.scene().root(0)->getComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(words(frame(w)).empty());
}

// A stretched fill with some growth and a turn, and whether it should count as covering the
// screen.
struct FillCase {
  const char* name;
  Vec2 grow;         // added to the stretched rectangle, reference pixels
  float rotation;
  bool fullScreen;
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FullScreen : public ::testing::TestWithParam<FillCase> {};

TEST_P(FullScreen, IsFlaggedOnlyWhenTheFillCoversTheScreen) {
  const FillCase& c = GetParam();
  World w([&](Scene& s) {
    Object& fill = stretched(canvas(s), "Fade", c.grow);
    fill.setLocalEulerAngles({0, 0, c.rotation});
    fill.addComponent<Image>().color = {0, 0, 0, 1};
  });
  const DrawList& list = frame(w);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.commands()[0].kind, DrawCmd::Kind::Fill);
  EXPECT_EQ(list.commands()[0].fullScreen, c.fullScreen);
}

// A half turn still covers the screen, and so does extra size. Being short in one direction is
// enough to lose the flag, and the fill turned by 45 degrees is not flagged even with 800 added
// each way.
INSTANTIATE_TEST_SUITE_P(Fills, FullScreen,
                         ::testing::Values(FillCase{"exact", {}, 0, true}, FillCase{"larger", {100, 100}, 0, true},
                                           FillCase{"upsideDown", {}, 180, true},
                                           FillCase{"shortByOneRow", {0, -20}, 0, false},
                                           FillCase{"narrower", {-100, 0}, 0, false},
                                           FillCase{"turned", {800, 800}, 45, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The command holds the address of the component's string object and no copy of the text, so the
// component must outlive any use of the list.
TEST(Renderer, TextCommandsPointAtTheComponentsString) {
  Text* t = nullptr;
  World w([&](Scene& s) { t = &label(canvas(s), "Score", "0"); });
  EXPECT_EQ(frame(w).commands()[0].text, &t->text);
  // A text this long moves the characters to the heap, yet the string object keeps its address, so
  // the pointer in the command stays the same.
  t->text = "a score far too long to fit in the small string buffer";
  const DrawCmd& d = frame(w).commands()[0];
  EXPECT_EQ(d.text, &t->text);
  EXPECT_EQ(*d.text, t->text);
}

// The blank between the tags is neither bold nor red, so it forms a run of its own and the text
// gives three commands. They share one centre, that of the whole text, and the continued flag
// marks those that follow on from the run before.
TEST(Renderer, RichTextIsOneCommandPerRun) {
  World w([](Scene& s) {
    auto& t = node(canvas(s), "Banner").addComponent<RichText>();
    t.text = "<b>Big</b> <color=#ff0000>bang</color>";
    t.fontSize = 50;
  });
  const DrawList& list = frame(w);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(words(list), (std::vector<std::string>{"'Big'", "' '", "'bang'"}));
  EXPECT_TRUE(list.commands()[0].bold);
  EXPECT_FALSE(list.commands()[0].continued);
  EXPECT_TRUE(list.commands()[1].continued);
  EXPECT_TRUE(list.commands()[2].continued);
  EXPECT_EQ(list.commands()[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(list.commands()[2].center, list.commands()[0].center);
}

// ---- steady state ----------------------------------------------------------------

TEST(Renderer, ASteadyBuildAllocatesNothing) {
  // A mix of sprites, particles, images, text, rich text and the camera picture, so the build
  // passes through many kinds of command. Names and sorting orders alternate, which leaves the
  // sprites unsorted as created.
  World w([](Scene& s) {
    for (int i = 0; i < 50; ++i) worldSprite(s, i % 2 ? "a" : "b", i % 3, {float(i % 7), float(i % 5), 0});
    auto& sparks = s.createObject("Sparks").addComponent<ParticleSystem>();
    ParticleSettings ps;
    ps.looping = true;
    ps.rate = 40;
    ps.capacity = 64;
    sparks.configure(ps);
    sparks.play();
    Object& hud = canvas(s);
    for (int i = 0; i < 20; ++i) image(hud, "icon").object().setLocalPosition({float(i * 10), 0, 0});
    label(hud, "Score", "12345");
    node(hud, "Rich").addComponent<RichText>().text = "<b>x</b>y";
    stretched(hud, "Feed").addComponent<RawImage>().texture = "camera";
  });
  Renderer& r = renderer(w.engine);
  w.step(90);  // the particle count has reached its steady level
  // Counting starts after the warm-up, so buffers that grew during the first frames do not count.
  long before = allocationCount();
  // Calls build() directly instead of stepping the world, so the count covers the building of the
  // list and not the simulation.
  for (int i = 0; i < 60; ++i) r.build();
  EXPECT_EQ(allocationCount() - before, 0);
  // Guards against passing with a nearly empty list. Sprites, images, the label, two rich text
  // runs and the camera picture make 50 + 20 + 1 + 2 + 1 = 74 commands, so at least 27 particles
  // must be in it as well.
  EXPECT_GT(r.drawList().size(), 100u);
}

}  // namespace
}  // namespace pb
