// The gun catalogue: a row of category buttons, a row of gun buttons
// filled from the open category's guns (picture, name, lock badge), the
// open gun's showcase, gauges of its magazine (scaled to 100) and burst
// (scaled to 50), and the play or watch-video control. A gun marked
// EnableWatchVideo stays locked until a rewarded video unlocks it for good,
// stored under its name. The menu hands the screen to the settings panel
// and takes it back.
//
// Child layouts: a category button's child 0 is its highlight; a gun
// button's children are its highlight, picture, name label and lock badge;
// a gun's child 0 is its showcase.
#pragma once
#include <vector>

#include "gunrange/gun_controller1.h"
#include "platform/ui/widgets.h"

namespace pb {

class M_Controller : public ComponentOf<M_Controller> {
 public:
  static const ClassInfo& info();
  static int32_t GunCatagory;  // the category on view
  static int32_t GunNumber;    // the gun on view, inside its category
  // The shooting screen plays the gun on view: its back control leads back
  // here, to that gun.
  static bool played;
  static Published<M_Controller> Instance;

  // Configured.
  Ref<Object> GunsParent;
  Ref<Object> weaponTypeParent;
  Ref<Object> GunTypeParent;
  Ref<Text> Ammo;
  Ref<Image> ammoFilling;
  Ref<Text> Burst;
  Ref<Image> BurstFilling;
  Ref<Object> Particles;
  Ref<Object> mainMenuPanel;
  Ref<AudioSource> BtnSound;
  Ref<Object> PlayButton;
  Ref<Object> WatchVideoBtn;

  // Built at start and on a category change.
  std::vector<Ref<Object>> GunsGeneralArray;
  std::vector<Ref<Object>> weaponTypesButtons;
  std::vector<Ref<Object>> GunTypesButtons;
  std::vector<Ref<Object>> gunTypesArray;
  int32_t GunNumberToUnlock = 0;

  static constexpr float kAmmoScale = 100;
  static constexpr float kBurstScale = 50;

  void setGunsArray();
  void setWeaponTypeBtnArray();
  void SetGunTypeBtnArray();
  void openGunTypes(int val);
  void setGunTypesArray(int val);
  void setSubCatagoryButtons();
  void checkLock(int val);
  void openGun(int val);
  void onsettingPannel();
  void offsettingPannel();
  void UnlockGun();
  void playButton() {}
  void callWatchVideo() {}

  // Whether gun i of the open category waits for a rewarded video.
  bool locked(int i) const;

 protected:
  void start() override;

 private:
  void startFun();
  GunController1* gunAt(int i) const;
  void playClick();
};

}  // namespace pb
