// The mode selection screen: the top-level list of modes, the sub-menus of
// their variants, and the selection state through which a mode scene learns
// what the user picked.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

class SelectionManager : public ComponentOf<SelectionManager> {
 public:
  static const ClassInfo& info();

  // Selection state: process-wide, never stored.
  static int32_t selectedNum;
  static int32_t guntypeNum;
  static std::string _ModeName;

  // Configured.
  Ref<Object> backUI;
  Ref<Object> modes;
  Ref<Object> loading;
  // The sub-menus, each named by the mode name (`_ModeName`) that reopens it.
  std::vector<Ref<Object>> modeType;
  // The mode name of the sub-menu that offers a gun category (nullptr: none).
  std::function<const char*(int category)> gunMenu;

  void SelectModeType(int num);
  void BackClick();
  void SelectGunType(int num);
  // What SelectGunType records, for other screens that choose a gun (the
  // gun catalogue's play control): gun category `num`, and `menu` as the
  // sub-menu to reopen (nullptr: the one recorded before stays).
  static void recordGunType(int num, const char* menu);
  void SelectGunShooting(int num);
  void SelectTimeBomb(int num);
  void SelectSciFiGrenade(int num);
  void SelectLightSaber(int num);
  void SelectSciFiGun(int num);
  void SelectTrimmer(int num);
  void SelectTeaser(int num);
  // What every variant operation does: records variant `num` (and the mode
  // to reopen, unless null), loads `scene` and plays the select sound.
  void selectVariant(int num, const char* modeName, const char* scene);

 protected:
  void start() override;

 private:
  void ModeCheck();
  void playSelect();
  static void setActive(const Ref<Object>& o, bool on);
};

}  // namespace pb
