// The shooting screen: shows the chosen gun, builds the bullet row that
// empties as it fires, turns fire requests from the input (TouchInputs)
// into the start of the gun's firing animation, keeps the fire-mode
// toggles in step with the store, hosts the screen flash and the reload
// panel that the gun switches, opens and closes the settings panel, and
// leads back to the mode selection screen. Published as Instance, through
// which the gun and the input reach it.
//
// The guns hang two levels under WeaponsParent: its children are the
// categories (SelectionManager::guntypeNum), theirs the guns
// (SelectionManager::selectedNum). A choice that names no category or gun
// falls back to category 0, gun 0 (one error line).
//
// Fire holds the animator's "Fire" on for kFirePulse after the latest
// request. Single fire: a tap that comes while a shot is still in progress is kept
// and fired as soon as that shot ends (one kept at most), so a double tap,
// or two fingers at once, fire twice at the gun's own rate.
#pragma once
#include <vector>

#include "gunrange/gun_controller1.h"
#include "platform/ui/widgets.h"

namespace pb {

class gamemanager : public ComponentOf<gamemanager> {
 public:
  static const ClassInfo& info();
  static Published<gamemanager> Instance;
  // How long Fire holds the animator's "Fire" parameter on.
  static constexpr double kFirePulse = 0.02;

  Ref<Object> WeaponsParent;  // configured
  std::vector<Ref<Object>> Weapons;
  std::vector<Ref<Object>> weaponTType;
  Ref<GunController1> getGun;
  Ref<Animator> CurruntGunAnimator;
  Ref<Object> BulletImgPrefab;  // configured: a template (platform/fx/instantiate.h)
  Ref<Object> BulletImgParent;  // configured
  std::vector<Ref<Object>> bulletPool;
  Ref<Object> screenFlash;      // configured
  Ref<Object> Reloading_Panel;  // configured
  bool startFire = false;
  bool GamePlayMode = true;
  std::vector<Ref<Toggle>> CheckValues;  // configured: toggle i is fire mode i

  void setWeaponsArray();
  void setWeaponTypeArray(int num);
  void instantiateImage(int count);
  void FillBulletArray();
  void ONStartSetToggle();
  void checkToggleValue();
  void Fire();
  void offBullet(int index);
  void onFlash();
  void offFlash();
  void reloadFunc();
  void onSetting();
  void oFFSetting();
  void buttonIn(bool val);
  void backButton();

  // The category on screen (after a fallback); -1 before the screen starts.
  int shownCategory() const { return category_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  Routine setboolFalse();
  bool shotInProgress() const;
  int category_ = -1;
  double pulseEnd_ = 0;  // when the latest request's pulse ends
  bool shotKept_ = false;
  bool reportedBadBullet_ = false;
};

}  // namespace pb
