/*
 * Drives the catalogue screen from two static indices, the open category and the open gun. Control
 * runs downwards: startFun fills the button and category lists and calls openGunTypes, which swaps
 * in that category's guns, refills the gun buttons and opens gun 0 through openGun. Buttons and
 * guns are matched by position alone, so button i stands for gun i and the order of children in
 * the scene matters. Lock state is read from the preferences whenever it is needed, not cached
 * here.
 */
#include "gunrange/m_controller.h"

#include "platform/fx/sprite_renderer.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween_animation.h"
#include "shell/setting.h"

namespace pb {

int32_t M_Controller::GunCatagory = 0;
int32_t M_Controller::GunNumber = 0;
bool M_Controller::played = false;
Published<M_Controller> M_Controller::Instance;

PB_CLASS(M_Controller) {
  return b
      .PB_OPS(setGunsArray, setWeaponTypeBtnArray, SetGunTypeBtnArray, openGunTypes, setGunTypesArray,
              setSubCatagoryButtons, checkLock, openGun, onsettingPannel, offsettingPannel, UnlockGun, playButton,
              callWatchVideo)
      .PB_FIELDS(GunsParent, weaponTypeParent, GunTypeParent, Ammo, ammoFilling, Burst, BurstFilling, Particles,
                 mainMenuPanel, BtnSound, PlayButton, WatchVideoBtn, GunsGeneralArray, weaponTypesButtons,
                 GunTypesButtons, gunTypesArray, GunNumberToUnlock)
      .PB_STATICS(GunCatagory, GunNumber, played, Instance);
}

namespace {
// Takes a snapshot: children added or removed later are not seen until the list is built again. A
// missing parent gives an empty list, which the index checks further down then reject.
std::vector<Ref<Object>> childrenOf(const Ref<Object>& parent) {
  std::vector<Ref<Object>> out;
  if (const Object* o = parent.get()) {
    out.reserve(o->childCount());
    for (int i = 0; i < o->childCount(); ++i) out.push_back(Ref<Object>(o->child(i)));
  }
  return out;
}
void show(Object* o, bool on) {
  if (o) o->setActive(on);
}
void show(const Ref<Object>& o, bool on) { show(o.get(), on); }
// Passes a missing parent on as null, which show() ignores, so the two can be chained over buttons
// and guns that may be gone.
Object* childOf(const Ref<Object>& o, int i) {
  Object* p = o.get();
  return p ? p->child(i) : nullptr;
}
void enableButton(const Ref<Object>& o, bool on) {
  if (Object* p = o.get())
    if (Button* b = p->getComponent<Button>()) b->interactable = on;
}
void restartTween(const Ref<Object>& o) {
  if (Object* p = o.get())
    if (auto* t = p->getComponent<TweenAnimation>()) t->restart();
}
}  // namespace

void M_Controller::start() {
  // A second live controller does not replace the published one, yet it still runs startFun below
  // and shares the static indices with it.
  if (!Instance.alive()) {
    Instance.publish(*this);
    Setting::catalogueMenu = Ref<Component>(this);
  }
  startFun();
}

void M_Controller::startFun() {
  setGunsArray();
  setWeaponTypeBtnArray();
  SetGunTypeBtnArray();
  // Back from the gun it played: that gun on view again.
  const int category = played ? GunCatagory : 0, gun = played ? GunNumber : 0;
  // The indices had to be copied first, because openGunTypes ends with openGun(0) and overwrites
  // GunNumber. Coming back to gun 3 of category 2, openGunTypes(2) sets GunNumber to 0 and
  // openGun(3) then restores it. Gun 0 needs no second call.
  played = false;
  openGunTypes(category);
  if (gun != 0) openGun(gun);
}

void M_Controller::setGunsArray() { GunsGeneralArray = childrenOf(GunsParent); }
void M_Controller::setWeaponTypeBtnArray() { weaponTypesButtons = childrenOf(weaponTypeParent); }
void M_Controller::SetGunTypeBtnArray() { GunTypesButtons = childrenOf(GunTypeParent); }

void M_Controller::playClick() {
  if (AudioSource* s = BtnSound.get()) s->play();
}

// Null stands for a bad index, a dead reference and an object without a gun component alike;
// callers test this one result.
GunController1* M_Controller::gunAt(int i) const {
  if (i < 0 || i >= int(gunTypesArray.size())) return nullptr;
  Object* o = gunTypesArray[i].get();
  return o ? o->getComponent<GunController1>() : nullptr;
}

// The gun's name is the storage key that UnlockGun writes, so renaming a gun loses its unlock. A
// missing gun counts as not locked.
bool M_Controller::locked(int i) const {
  const GunController1* g = gunAt(i);
  return g && g->EnableWatchVideo && prefs(engine()).getInt(g->gunName) == 0;
}

void M_Controller::openGunTypes(int val) {
  if (val < 0 || val >= int(GunsGeneralArray.size())) {
    engine().logError("M_Controller: no gun category " + std::to_string(val));
    return;
  }
  // Set only after the range check, so a bad index leaves the open category as it was.
  GunCatagory = val;
  for (auto& b : weaponTypesButtons) {
    show(childOf(b, 0), false);
    enableButton(b, true);
  }
  // The open category's button is disabled, so it can't be pressed again while open. A category
  // without a button of its own still opens.
  if (val < int(weaponTypesButtons.size())) {
    enableButton(weaponTypesButtons[val], false);
    show(childOf(weaponTypesButtons[val], 0), true);
  }
  restartTween(GunTypeParent);
  // Must come before the next two calls: both find their guns through gunAt, which reads the list
  // filled here.
  setGunTypesArray(val);
  setSubCatagoryButtons();
  openGun(0);
  playClick();
}

void M_Controller::setGunTypesArray(int val) {
  if (val < 0 || val >= int(GunsGeneralArray.size())) {
    engine().logError("M_Controller: no gun category " + std::to_string(val));
    return;
  }
  // The outgoing guns' showcases are hidden while the list still holds them; once it is replaced,
  // openGun would no longer reach them and an old showcase could stay on.
  for (auto& g : gunTypesArray) show(childOf(g, 0), false);
  gunTypesArray = childrenOf(GunsGeneralArray[val]);
}

void M_Controller::setSubCatagoryButtons() {
  for (int i = 0; i < int(GunTypesButtons.size()); ++i) {
    Object* button = GunTypesButtons[i].get();
    if (!button) continue;
    GunController1* gun = gunAt(i);
    // Spare buttons are hidden: with 8 buttons and 5 guns, buttons 5 to 7 go dark. The
    // setActive(true) below brings them back for a larger category.
    if (!gun) {
      button->setActive(false);
      continue;
    }
    button->setActive(true);
    if (Object* picture = button->child(1)) {
      picture->setLocalScale(gun->ImageScaleButton);
      picture->setLocalPosition({0, gun->ImagePositionaty + 10, 0});
      if (Image* img = picture->getComponent<Image>()) {
        img->sprite = gun->gunImage;
        // Follows the sprite assignment, since the native size is that of the sprite now in place.
        img->setNativeSize();
      }
    }
    if (Object* label = button->child(2))
      if (Text* t = label->getComponent<Text>()) t->text = gun->gunName;
    checkLock(i);
  }
}

void M_Controller::checkLock(int val) {
  if (val < 0 || val >= int(GunTypesButtons.size())) {
    engine().logError("M_Controller: no gun button " + std::to_string(val));
    return;
  }
  show(childOf(GunTypesButtons[val], 3), locked(val));
}

void M_Controller::openGun(int val) {
  GunController1* gun = gunAt(val);
  if (!gun) {
    engine().logError("M_Controller: no gun " + std::to_string(val) + " in category " + std::to_string(GunCatagory));
    return;
  }
  // Nothing has changed before this point, so a failed lookup keeps the previous gun on view.
  GunNumber = val;
  for (auto& b : GunTypesButtons) {
    show(childOf(b, 0), false);
    enableButton(b, true);
  }
  for (auto& g : gunTypesArray) show(childOf(g, 0), false);
  if (val < int(GunTypesButtons.size())) {
    show(childOf(GunTypesButtons[val], 0), true);
    enableButton(GunTypesButtons[val], false);
  }
  show(childOf(gunTypesArray[val], 0), true);
  restartTween(GunsParent);
  if (Text* t = Ammo.get()) t->text = std::to_string(gun->MagzineSize);
  // A magazine of 30 fills 30 / 100 = 0.3 of the gauge; below, a burst of 5 fills 5 / 50 = 0.1.
  if (Image* f = ammoFilling.get()) f->setFillAmount(float(gun->MagzineSize) / kAmmoScale);
  if (Text* t = Burst.get()) t->text = std::to_string(gun->bulletPerBurst);
  if (Image* f = BurstFilling.get()) f->setFillAmount(float(gun->bulletPerBurst) / kBurstScale);
  playClick();
  // Remembered for UnlockGun, which takes no argument and so unlocks the gun opened last.
  GunNumberToUnlock = val;
  bool isLocked = locked(val);
  show(PlayButton, !isLocked);
  show(WatchVideoBtn, isLocked);
}

void M_Controller::onsettingPannel() {
  if (Setting* s = Setting::Instance.get()) show(s->settingPanel, true);
  show(mainMenuPanel, false);
  show(Particles, false);
  show(GunsParent, false);
  playClick();
}

// Restores the three objects that onsettingPannel hid; the settings panel itself is not touched
// here.
void M_Controller::offsettingPannel() {
  show(mainMenuPanel, true);
  show(Particles, true);
  show(GunsParent, true);
  playClick();
}

// The index is looked up in the open category's list. Badge and buttons are then changed directly,
// because going through openGun again would also replay the click and restart the tween.
void M_Controller::UnlockGun() {
  GunController1* gun = gunAt(GunNumberToUnlock);
  if (!gun) {
    engine().logError("M_Controller: no gun " + std::to_string(GunNumberToUnlock) + " to unlock");
    return;
  }
  prefs(engine()).setChoice(gun->gunName, 1);
  if (GunNumberToUnlock < int(GunTypesButtons.size())) show(childOf(GunTypesButtons[GunNumberToUnlock], 3), false);
  show(PlayButton, true);
  show(WatchVideoBtn, false);
}

}  // namespace pb
