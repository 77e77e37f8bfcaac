// The gun range's title screen ("Title"): the title and the buttons "play"
// and "rateus", brought in by s1; the target "next", which the exit
// animation knocks away; the background music "bgsound", kept across scene
// loads; a row of seven rounds that loads once. The stage is a square canvas
// placed in the world (so the entrance's world positions land on it in
// portrait and landscape alike); the scrolling range wall, its dust and
// sparks and the warning lamp are drawn behind it in the same world units.
#include "menufx/bg_scrolling.h"
#include "menufx/bg_sound_controller.h"
#include "menufx/blink_effect.h"
#include "menufx/decorations.h"
#include "menufx/loading_effects.h"
#include "menufx/share_app.h"
#include "menufx/title_menu.h"
#include "platform/engine/bind.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/canvas_camera.h"
#include "scenes/app.h"
#include "scenes/effects.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

constexpr float kStageSize = 1200;        // the square reference area of the stage
constexpr float kPixelsPerUnit = 300;     // stage reference pixels per world unit
constexpr Vec2 kCentre{1.64f, 0.14f};     // the world point at the stage's centre
constexpr float kOffStage = 2600;         // beyond the screen's edge, whatever its shape (up to 4:1)
constexpr Vec2 kTarget{-470, 160};        // where the target hangs on the stage

// A stage position (reference pixels from its centre) in the world, and back.
Vec3 world(Vec2 stage) { return {kCentre.x + stage.x / kPixelsPerUnit, kCentre.y + stage.y / kPixelsPerUnit, 0}; }
Vec2 onStage(Vec2 world) { return {(world.x - kCentre.x) * kPixelsPerUnit, (world.y - kCentre.y) * kPixelsPerUnit}; }

// A sprite drawn in the world at a stage position, its sprite pixels the
// size of stage reference pixels.
SpriteRenderer& worldSprite(Scene& s, const char* name, const char* sprite, Vec2 at, int order) {
  Object& o = s.createObject(name);
  o.setLocalPosition(world(at));
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(s.engine(), sprite);
  r.pixelsPerUnit = kPixelsPerUnit;
  r.sortingOrder = order;
  return r;
}

ParticleSystem& emitter(Scene& s, const char* name, Vec2 at, const ParticleSettings& p) {
  Object& o = s.createObject(name);
  o.setLocalPosition(world(at));
  auto& ps = o.addComponent<ParticleSystem>();
  ps.configure(p);
  return ps;
}

AudioSource& sound(Scene& s, const char* name, const char* clip) {
  auto& src = s.createObject(name).addComponent<AudioSource>();
  src.clip = kit::clip(s.engine(), clip);
  return src;
}

// The range wall, scrolling slowly, with dust drifting through the light
// and sparks of ricochets off the floor, and the lamp that says the range
// is live.
void addRange(Scene& s) {
  Engine& e = s.engine();
  SpriteRenderer& wall = worldSprite(s, "Wall", "range_wall", {}, -100);
  wall.pixelsPerUnit = 100;  // 10 x 10 units: the screen of any phone, either way up
  wall.sharedMaterial = &materials(e).get("range_wall");
  wall.object().addComponent<bgScrollling>().speed = 0.02f;

  emitter(s, "partical1", {760, 80}, particles(e, Particles::RangeDust));

  emitter(s, "collision", {-560, -540}, particles(e, Particles::RangeSparks));

  SpriteRenderer& lamp = worldSprite(s, "Lamp", "lamp", {520, 40}, 10);
  lamp.object().setLocalScale({1.5f, 1.5f, 1});
  lamp.object().addComponent<BlinkEffect>();
}

// The title plate, off the top until s1 brings it in.
void addTitle(Object& stage) {
  Image& plate = kit::image(stage, "name", "title_plate", {onStage(s1::kTitleAt).x, kOffStage}, {760, 230});
  plate.raycastTarget = false;
  Text& title = kit::label(plate.object(), "Title", "GUN RANGE", {0, 14}, {640, 130}, 104);
  title.bold = true;
  title.color = {1, 0.86f, 0.42f, 1};
  kit::label(plate.object(), "Subtitle", "TARGET PRACTICE", {0, -62}, {560, 50}, 36).color = {0.8f, 0.85f, 0.95f, 1};
}

// The target: a tap knocks it away with the exit burst and its two sounds
// (the first loading effect's exit); a hint points at it until then.
void addTarget(Scene& s, Object& stage, LoadingEffect2& magazine) {
  Object& hint = kit::image(stage, "Hint", "arrow", {-330, 300}, {80, 80}).object();
  hint.setLocalEulerAngles({0, 0, -135});  // pointing down and left, at the target
  hint.addComponent<arrowneweffect>();
  Button& target = kit::button(stage, "next", "target_board", kTarget, {170, 170},
                               bind<LoadingRow>(magazine, &LoadingRow::endscene));
  kit::named(target, "Target");
  target.onClick.push_back([h = Ref<Object>(&hint)] {
    if (Object* o = h.get()) o->setActive(false);
  });

  emitter(s, "subpar", kTarget, particles(s.engine(), Particles::TargetBurst));
}

// Seven empty slots along the bottom, and the rounds that load into them.
LoadingEffect2& addMagazine(Object& stage) {
  Object& row = kit::node(stage, "Magazine", {0, -445}, {770, 110});
  auto& magazine = row.addComponent<LoadingEffect2>();
  for (int i = 0; i < 7; ++i) {
    Vec2 at{(i - 3) * 110.0f, 0};
    Image& slot = kit::image(row, "Slot" + std::to_string(i), "round", at, {50, 100});
    slot.color = {0.1f, 0.12f, 0.18f, 0.75f};
    slot.raycastTarget = false;
    Image& round = kit::image(row, "Round" + std::to_string(i), "round", at, {50, 100});
    round.raycastTarget = false;
    round.object().setActive(false);
    magazine.Obj.push_back(kit::ref(round));
  }
  return magazine;
}

}  // namespace

void buildTitle(Scene& s) {
  Engine& e = s.engine();
  addRange(s);

  Object& stage = kit::canvas(s, "Stage");
  auto& canvas = *stage.getComponent<Canvas>();
  canvas.referenceResolution = {kStageSize, kStageSize};
  kit::placeInWorld(stage, kPixelsPerUnit, kCentre);
  stage.addComponent<CanvasCamera>();

  Object& controller = s.createObject("TitleMenu");
  auto& menu = controller.addComponent<s1>();
  auto& finish = s.createObject("SceneFinish").addComponent<scenefinish>();

  addTitle(stage);
  // Off the screen beside the places the entrance brings them to.
  Button& play = kit::button(stage, "play", "button", {-kOffStage, onStage(s1::kPlayAt).y}, {440, 150},
                             bind(menu, &s1::play), "PLAY");
  play.object().findChild("Label")->getComponent<Text>()->bold = true;
  Button& rate = kit::button(stage, "rateus", "button", {kOffStage, onStage(s1::kRateAt).y}, {400, 130},
                             bind(menu, &s1::rateus), "RATE US");
  auto& share = rate.object().addComponent<ShareApp>();
  share.text = "My phone is a gun, a time bomb and a light saber. Try Prankbox!";
  share.thanks = "Thanks for playing Prankbox!";
  rate.onClick.push_back(bind(share, &ShareApp::Share));
  LoadingEffect2& magazine = addMagazine(stage);
  addTarget(s, stage, magazine);

  // The music keeps playing from scene to scene; a second keeper goes.
  AudioSource& music = sound(s, "bgsound", "title_music");
  music.loop = true;
  music.volume = 0.7f;
  music.object().addComponent<BgSoundController>();
  sound(s, "task5", "target_ding");
  sound(s, "task4", "whoosh");

  // Back: the exit animation, then the hub once the target has flown.
  Object& ui = kit::canvas(s);
  kit::backButton(ui, [f = Ref<scenefinish>(&finish), &e] {
    if (scenefinish* sf = f.get()) {
      sf->endscene();
      sf->invoke(1.0, [&e] { e.loadScene(scenes::ModeSelection); });
    }
  });
}

}  // namespace pb
