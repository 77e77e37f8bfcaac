/*
 * Switches the screen between its top-level list and one sub-menu, and records the user's pick in
 * statics before a scene loads. The statics outlive the scene, so on return start() can reopen the
 * sub-menu that _ModeName names. BackClick resets that name, while SelectModeType leaves it alone:
 * opening a sub-menu without picking anything in it is not remembered.
 */
#include "shell/selection_manager.h"

#include "audio/sound_manager.h"
#include "shell/scene_names.h"

namespace pb {

int32_t SelectionManager::selectedNum = 0;
int32_t SelectionManager::guntypeNum = 0;
std::string SelectionManager::_ModeName = modes::None;

PB_CLASS(SelectionManager) {
  return b
      .PB_OPS(SelectModeType, BackClick, SelectGunType, SelectGunShooting, SelectTimeBomb, SelectSciFiGrenade,
              SelectLightSaber, SelectSciFiGun, SelectTrimmer, SelectTeaser)
      .PB_FIELDS(backUI, modes, loading, modeType)
      .PB_STATICS(selectedNum, guntypeNum, _ModeName);
}

void SelectionManager::setActive(const Ref<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}

void SelectionManager::playSelect() {
  if (SoundManager* s = SoundManager::instance(engine())) s->PlaySelectSound();
}

void SelectionManager::start() {
  if (SoundManager* s = SoundManager::instance(engine())) s->StopAllAudio();
  ModeCheck();
}

void SelectionManager::ModeCheck() {
  for (const Ref<Object>& m : modeType)
    if (const Object* o = m.get(); o && o->name() == _ModeName) setActive(m, true);
  // The loop above only shows a match and hides nothing. A _ModeName that matches no sub-menu
  // still hides the list here, leaving just the back control.
  bool inSubMenu = _ModeName != modes::None;
  setActive(backUI, inSubMenu);
  setActive(modes, !inSubMenu);
}

void SelectionManager::SelectModeType(int num) {
  // Checked before anything is touched, so a bad number leaves the open menu as it was.
  if (num < 0 || num >= static_cast<int>(modeType.size())) {
    engine().logError("SelectModeType: no sub-menu " + std::to_string(num));
    return;
  }
  for (auto& m : modeType) setActive(m, false);
  setActive(modeType[num], true);
  setActive(backUI, true);
  setActive(loading, true);
  setActive(modes, false);
  playSelect();
}

void SelectionManager::BackClick() {
  for (auto& m : modeType) setActive(m, false);
  _ModeName = modes::None;
  setActive(backUI, false);
  setActive(modes, true);
  playSelect();
}

// Loads no scene. SelectGunShooting later passes nullptr as its mode name, so the name recorded
// here survives until the user returns.
void SelectionManager::SelectGunType(int num) { recordGunType(num, gunMenu ? gunMenu(num) : nullptr); }

void SelectionManager::recordGunType(int num, const char* menu) {
  guntypeNum = num;
  if (menu) _ModeName = menu;
}

void SelectionManager::selectVariant(int num, const char* modeName, const char* scene) {
  // Recorded ahead of loadScene, so the new scene can read the pick as soon as it starts.
  selectedNum = num;
  if (modeName) _ModeName = modeName;
  engine().loadScene(scene);
  playSelect();
}

void SelectionManager::SelectGunShooting(int num) { selectVariant(num, nullptr, scenes::Game); }
void SelectionManager::SelectTimeBomb(int num) { selectVariant(num, modes::TimeBomb, scenes::TimeBomb); }
// Shares its scene with SelectTimeBomb: variant 2 of either gives the same selectedNum, and
// _ModeName tells them apart.
void SelectionManager::SelectSciFiGrenade(int num) { selectVariant(num, modes::SciFi, scenes::TimeBomb); }
void SelectionManager::SelectLightSaber(int num) { selectVariant(num, modes::LightSaber, scenes::LightSaber); }
void SelectionManager::SelectSciFiGun(int num) { selectVariant(num, modes::SciFiGun, scenes::SciFiGun); }
void SelectionManager::SelectTrimmer(int num) { selectVariant(num, modes::Trimmer, scenes::Trimmer); }
void SelectionManager::SelectTeaser(int num) { selectVariant(num, modes::Teaser, scenes::Taser); }

}  // namespace pb
