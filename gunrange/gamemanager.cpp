/*
 * Links the chosen gun, the player's fire requests and the screen's panels. The start finds the
 * gun from the selection statics, builds its bullet row and restores the fire mode. Fire only
 * raises the animator's parameter; the gun's animation events then spend the rounds and call back
 * to empty the row and switch the flash. GamePlayMode is shared with the gun: it goes off for the
 * reload and settings panels and comes back on when one closes.
 */
#include "gunrange/gamemanager.h"

#include "ads/ad_caller.h"
#include "ads/ads_manager.h"
#include "gunrange/m_controller.h"
#include "platform/fx/flash_limit.h"
#include "platform/fx/instantiate.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "shell/pref_keys.h"
#include "shell/scene_names.h"
#include "shell/selection_manager.h"
#include "shell/setting.h"

namespace pb {

Published<gamemanager> gamemanager::Instance;

PB_CLASS(gamemanager) {
  return b
      .PB_OPS(setWeaponsArray, setWeaponTypeArray, instantiateImage, FillBulletArray, ONStartSetToggle,
              checkToggleValue, Fire, offBullet, onFlash, offFlash, reloadFunc, onSetting, oFFSetting, buttonIn,
              backButton)
      .PB_FIELDS(WeaponsParent, Weapons, weaponTType, getGun, CurruntGunAnimator, BulletImgParent, bulletPool,
                 screenFlash, Reloading_Panel, startFire, GamePlayMode, CheckValues)
      .field("BulletImgPrefab",
             [](const Component& c) {
               const Object* t = static_cast<const gamemanager&>(c).BulletImgPrefab.get();
               return t ? Value(t->name()) : Value();
             })
      .field("shownCategory", [](const Component& c) { return Value(static_cast<const gamemanager&>(c).shownCategory()); })
      .PB_STATICS(Instance);
}

namespace {
void show(const Ref<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
std::vector<Ref<Object>> childrenOf(const Object* o) {
  std::vector<Ref<Object>> out;
  if (!o) return out;
  out.reserve(o->childCount());
  for (int i = 0; i < o->childCount(); ++i) out.push_back(Ref<Object>(o->child(i)));
  return out;
}
}  // namespace

void gamemanager::awake() { Instance.publish(*this); }

// The order matters: the category list must exist before a gun is looked up in it, and the row's
// images before FillBulletArray collects them. GunAnimator is set in the gun's awake, so that has
// to have run by now.
void gamemanager::start() {
  setWeaponsArray();
  setWeaponTypeArray(SelectionManager::guntypeNum);
  GunController1* gun = getGun.get();
  if (gun) CurruntGunAnimator = gun->GunAnimator;
  if (gun && category_ != GunController1::kNoBulletRowCategory) instantiateImage(gun->MagzineSize);
  FillBulletArray();
  ONStartSetToggle();
  GamePlayMode = true;
}

void gamemanager::setWeaponsArray() { Weapons = childrenOf(WeaponsParent.get()); }

void gamemanager::setWeaponTypeArray(int num) {
  int gun = SelectionManager::selectedNum;
  auto gunsOf = [&](int c) { return c >= 0 && c < int(Weapons.size()) ? Weapons[c].get() : nullptr; };
  Object* category = gunsOf(num);
  // The fallback itself may find nothing: with no categories gunsOf(0) is null, childrenOf turns
  // that into an empty list, and the size test below returns with getGun untouched.
  if (!category || gun < 0 || gun >= category->childCount()) {
    engine().logError("gamemanager: no gun " + std::to_string(gun) + " in category " + std::to_string(num) +
                      "; category 0, gun 0 is shown");
    num = 0;
    gun = 0;
    category = gunsOf(0);
  }
  weaponTType = childrenOf(category);
  category_ = num;
  if (gun >= int(weaponTType.size())) return;  // no guns at all: nothing to show
  Object* chosen = weaponTType[gun].get();
  if (Object* picture = chosen->child(0)) picture->setActive(true);
  getGun = Ref<GunController1>(chosen->getComponent<GunController1>());
  if (!getGun.alive()) engine().logError("gamemanager: " + chosen->path() + " carries no gun");
}

void gamemanager::instantiateImage(int count) {
  Object* parent = BulletImgParent.get();
  Object* prefab = BulletImgPrefab.get();
  if (!parent || !prefab) {
    engine().logError("gamemanager: no bullet image or bullet row to build the row from");
    return;
  }
  for (int i = 0; i < count; ++i) {
    Object& b = instantiate(*prefab, *parent->scene(), {}, {}, parent);
    // The instance is made with an empty position and rotation, so the template's own local
    // placement is copied onto it here.
    b.setLocalPosition(prefab->localPosition());
    b.setLocalEulerAngles(prefab->localEulerAngles());
    b.setLocalScale(prefab->localScale());
  }
}

void gamemanager::FillBulletArray() { bulletPool = childrenOf(BulletImgParent.get()); }

void gamemanager::ONStartSetToggle() {
  if (CheckValues.empty()) return;
  // Restored without running the toggles' handlers: a start stores nothing
  // but the first visit's mark (and the repair of a damaged value).
  Prefs& p = prefs(engine());
  int n = 0;
  if (p.getInt(keys::FirstTimeFire) != 0) {
    n = p.getInt(keys::FireModeValue);
    // The value indexes CheckValues below, so one outside it is replaced: with three toggles, 3 or
    // -1 becomes 0.
    if (n < 0 || n >= int(CheckValues.size())) {
      engine().logError("gamemanager: the stored fire mode " + std::to_string(n) + " has no toggle; single fire is set");
      n = 0;
      p.setInt(keys::FireModeValue, 0);
    }
  } else {
    p.setInt(keys::FirstTimeFire, 1);
  }
  if (Toggle* t = CheckValues[n].get()) t->setIsOnWithoutNotify(true);
}

void gamemanager::checkToggleValue() {
  for (size_t i = 0; i < CheckValues.size(); ++i)
    if (Toggle* t = CheckValues[i].get(); t && t->isOn()) prefs(engine()).setChoice(keys::FireModeValue, int(i));
}

// The parameter counts as well as the state: just after Fire the animator may still be in Idle,
// and a second tap in that gap would otherwise merge into the first.
bool gamemanager::shotInProgress() const {
  const Animator* a = CurruntGunAnimator.get();
  return a && (!a->isInState(GunController1::kIdle) || a->getBool(GunController1::kFire));
}

void gamemanager::Fire() {
  GunController1* gun = getGun.get();
  Animator* anim = CurruntGunAnimator.get();
  if (!gun || !anim) return;
  if (gun->bulletsLeft <= 0) {
    gun->reloadingPanel();
    return;
  }
  // Only mode 0 waits for the shot to end; the others renew the pulse at once and leave further
  // shots to the gun's autoCall. The kept tap is a flag, so three taps during one shot add just
  // one.
  if (prefs(engine()).getInt(keys::FireModeValue) == 0 && shotInProgress()) {
    shotKept_ = true;
    return;
  }
  anim->setBool(GunController1::kFire, true);
  pulseEnd_ = engine().time() + kFirePulse;
  startRoutine("setboolFalse", setboolFalse());
}

// A request renewed meanwhile keeps "Fire" on: a shake that fires frame
// after frame holds it, so the gun repeats at its own rate.
Routine gamemanager::setboolFalse() {
  co_await wait(kFirePulse);
  // Requests at 1.00 and 1.01 s set the end to 1.02 and then 1.03, so a timer waking at 1.02
  // leaves the parameter on and the one at 1.03 clears it. The 1e-9 keeps rounding from making a
  // timer miss its own end.
  if (engine().time() + 1e-9 < pulseEnd_) co_return;
  if (Animator* a = CurruntGunAnimator.get()) a->setBool(GunController1::kFire, false);
}

void gamemanager::update() {
  // The tap kept during the last shot fires once that shot is over.
  if (!shotKept_ || shotInProgress()) return;
  // Cleared before Fire, which may set it again. A kept tap that comes due while GamePlayMode is
  // off is dropped, not saved for later.
  shotKept_ = false;
  if (GamePlayMode) Fire();
}

void gamemanager::offBullet(int index) {
  // A bad index is logged once per screen, not at every shot.
  if (index < 0 || index >= int(bulletPool.size())) {
    if (!reportedBadBullet_)
      engine().logError("gamemanager: no bullet image " + std::to_string(index) + " in a row of " +
                        std::to_string(bulletPool.size()));
    reportedBadBullet_ = true;
    return;
  }
  show(bulletPool[index], false);
}

// The white flash keeps under three a second, however fast the gun fires.
void gamemanager::onFlash() {
  if (flashLimit(engine()).allow()) show(screenFlash, true);
}
void gamemanager::offFlash() { show(screenFlash, false); }

// Refills the magazine and the row together, since the gun's count serves as the index into the
// row; restoring one alone would leave the two apart.
void gamemanager::reloadFunc() {
  GunController1* gun = getGun.get();
  if (gun) gun->bulletsLeft = gun->MagzineSize;
  GamePlayMode = true;
  if (gun) gun->ReloadSoundCall();
  for (auto& b : bulletPool) show(b, true);
  show(Reloading_Panel, false);
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("reload");
}

void gamemanager::onSetting() {
  if (AdCaller* ads = AdCaller::instance.get()) ads->ShowAd();
  if (Setting* s = Setting::Instance.get()) show(s->settingPanel, true);
  GamePlayMode = false;
}

void gamemanager::oFFSetting() {
  if (Setting* s = Setting::Instance.get()) show(s->settingPanel, false);
  GamePlayMode = true;
}

void gamemanager::buttonIn(bool val) {
  if (val) tweens(engine()).playAllForward();
  else tweens(engine()).playAllBackward();
  if (AdCaller* ads = AdCaller::instance.get()) ads->ShowAd();
}

void gamemanager::backButton() {
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("back");
  // A gun played from the catalogue goes back there, the others to the hub.
  engine().loadScene(M_Controller::played ? scenes::GunCatalogue : scenes::ModeSelection);
}

}  // namespace pb
