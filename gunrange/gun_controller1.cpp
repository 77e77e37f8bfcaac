/*
 * Turns the events of a gun's firing animation into shots, light and smoke, and decides whether
 * the animation goes on. On waking, the gun collects its parts by child position and fills the
 * magazine. Each shot event spends a round, and autoCall then sets the Fire parameter by fire mode
 * or, with no rounds left, starts the wait for the reload panel. The screen's GamePlayMode keeps a
 * second reload from starting meanwhile.
 */
#include "gunrange/gun_controller1.h"

#include "gunrange/gamemanager.h"
#include "platform/device/device.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/prefs/prefs.h"
#include "shell/effect_switches.h"
#include "shell/pref_keys.h"

namespace pb {

namespace {
Value clipName(const Clip* c) { return c ? Value(c->name) : Value(); }
}  // namespace

PB_CLASS(GunController1) {
  return b
      .PB_OPS(fireEvent, onParticleEvent, offParticleEvent, onFlashLight, offFlashLight, autoCall, reloadingPanel,
              ReloadSoundCall, ConfigureAnimator)
      .PB_FIELDS(GunAnimator, Audio_Source, reloadAudioSource, GunIndex, gunName, MagzineSize, burstBulletCounter,
                 bulletPerBurst, bulletsLeft, ImageScaleButton, ImagePositionaty, smokePartice, smokePS, UseEndSmoke,
                 fireParticleImage, EnableWatchVideo)
      .field("GunSound", [](const Component& c) { return clipName(static_cast<const GunController1&>(c).GunSound); })
      .field("FinishBulletsSound",
             [](const Component& c) { return clipName(static_cast<const GunController1&>(c).FinishBulletsSound); })
      .field("reloading", [](const Component& c) { return clipName(static_cast<const GunController1&>(c).reloading); })
      .field("gunImage", [](const Component& c) {
        const Sprite* s = static_cast<const GunController1&>(c).gunImage;
        return s ? Value(s->name) : Value();
      });
}

void GunController1::awake() {
  Object& o = object();
  GunAnimator = Ref<Animator>(o.getComponent<Animator>());
  Audio_Source = Ref<AudioSource>(o.getComponent<AudioSource>());
  if (Object* reload = o.child(2)) reloadAudioSource = Ref<AudioSource>(reload->getComponent<AudioSource>());
  bulletsLeft = MagzineSize;
  const SpriteRenderer* picture = nullptr;
  if (Object* c0 = o.child(0)) picture = c0->getComponent<SpriteRenderer>();
  if (picture && picture->sprite) {
    gunImage = picture->sprite;
    gunName = picture->sprite->name;
  } else {
    engine().logError("gun " + o.path() + " has no picture (a sprite on child 0); it has no name");
  }
  // A child without a ParticleSystem still adds an entry, an empty one, which is why onFlashLight
  // checks each before playing it.
  smokePS.clear();
  if (Object* smoke = smokePartice.get())
    for (int i = 0; i < smoke->childCount(); ++i)
      smokePS.push_back(Ref<ParticleSystem>(smoke->child(i)->getComponent<ParticleSystem>()));
}

gamemanager* GunController1::screen() {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm && !reportedNoScreen_) {
    reportedNoScreen_ = true;
    engine().logError("gun " + gunName + " fired without a shooting screen; its screen effects are skipped");
  }
  return gm;
}

void GunController1::setFire(bool on) {
  if (Animator* a = GunAnimator.get()) a->setBool(kFire, on);
}

void GunController1::fireEvent() {
  if (bulletsLeft <= 0) return;
  if (AudioSource* src = Audio_Source.get()) {
    src->clip = GunSound;
    src->play();
  }
  // Taken off before the row is told, because the new count is the index of the image to hide: 6
  // rounds become 5, and image 5 is the sixth.
  --bulletsLeft;
  // The row is the shooting screen's: the category it shows decides.
  if (gamemanager* gm = screen(); gm && gm->shownCategory() != kNoBulletRowCategory) gm->offBullet(bulletsLeft);
  // Zero in HapticCheck lets the pulse through; any other value mutes it.
  if (prefs(engine()).getInt(keys::HapticCheck) == 0) device(engine()).haptic(HapticPreset::Warning);
}

void GunController1::onParticleEvent() {
  if (Object* o = fireParticleImage.get()) o->setActive(true);
}

void GunController1::offParticleEvent() {
  if (Object* o = fireParticleImage.get()) o->setActive(false);
}

void GunController1::onFlashLight() {
  Prefs& p = prefs(engine());
  if (screenFlashAllowed(engine()))
    if (gamemanager* gm = screen()) gm->onFlash();
  if (p.getInt(keys::FlashCheck) == 0) device(engine()).torch(true);
  for (auto& ps : smokePS)
    if (ParticleSystem* s = ps.get()) s->play();
}

void GunController1::offFlashLight() {
  Prefs& p = prefs(engine());
  // Hidden without asking screenFlashAllowed, so a flash switched off halfway through a shot is
  // still taken down.
  if (gamemanager* gm = screen()) gm->offFlash();
  if (p.getInt(keys::FlashCheck) == 0) device(engine()).torch(false);
}

void GunController1::autoCall() {
  // Comes before the modes, so an empty magazine ends the firing in every one of them.
  if (bulletsLeft < 1) {
    setFire(false);
    reloadingPanel();
    return;
  }
  int mode = prefs(engine()).getInt(keys::FireModeValue);
  if (mode == 2) {
    gamemanager* gm = screen();
    setFire(gm && gm->startFire);
  } else if (mode == 1) {
    // With bulletPerBurst 3 the counter goes 0, 1, 2: two calls keep Fire on, the third turns it
    // off and resets the count. At 1 or less the first call already stops it. Mode 0 reaches
    // neither branch; there the screen's setboolFalse ends the pulse.
    if (burstBulletCounter < bulletPerBurst - 1) {
      setFire(true);
      ++burstBulletCounter;
    } else {
      setFire(false);
      burstBulletCounter = 0;
    }
  }
}

void GunController1::reloadingPanel() {
  gamemanager* gm = screen();
  if (gm && gm->GamePlayMode) startRoutine("callPanel", callPanel());
}

Routine GunController1::callPanel() {
  // Cleared before the wait, so reloadingPanel starts no second countdown during it. The screen is
  // looked up again afterwards instead of being held across the wait.
  if (gamemanager* gm = screen()) gm->GamePlayMode = false;
  co_await wait(1.0);
  if (AudioSource* src = reloadAudioSource.get()) src->clip = FinishBulletsSound;
  if (gamemanager* gm = screen())
    if (Object* panel = gm->Reloading_Panel.get()) panel->setActive(true);
}

void GunController1::ReloadSoundCall() {
  if (AudioSource* src = reloadAudioSource.get()) src->clip = reloading;
}

}  // namespace pb
