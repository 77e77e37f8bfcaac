// The sci-fi gun screen's controller: shows the chosen gun and picks its
// shot sound, counts the 30 shells of the magazine on screen, switches
// between single, automatic and shake fire with three indicator images,
// changes the background picture, hides and shows the controls, and leads
// back to the mode selection screen. The shots are fired by the gun's
// launcher (ECprojectileActor), which calls OnFire for each one and reads
// the mode flags and bulletNum from SciFiGun::instance.
#pragma once
#include <vector>

#include "platform/audio/clip.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/widgets.h"

namespace pb {

class SciFiGun : public ComponentOf<SciFiGun> {
 public:
  static const ClassInfo& info();
  static constexpr int kMagazine = 30;
  static constexpr int kBackgrounds = 12;

  // Configured (the scene's content).
  const Clip* fireSound = nullptr;  // taken from the sound manager at start
  Ref<ParticleSystem> beamUp;
  Ref<Object> finish;  // the empty-magazine panel, with its reload button
  Ref<Object> gamePlay;
  Ref<Image> backgroundImg;
  Ref<Image> singleImg;
  Ref<Image> autoImg;
  Ref<Image> shakeImg;
  std::vector<const Sprite*> gunSprite;
  std::vector<const Sprite*> backgroundSprite;  // at least kBackgrounds
  std::vector<Ref<Object>> selectedGun;
  std::vector<Ref<Object>> GunObj;  // one per gun of the hub's sub-menu
  int32_t bulletNum = 0;
  int32_t shellCount = kMagazine;
  Ref<RichText> text;
  bool Single = true;
  bool Auto = false;
  bool Shake = false;
  std::vector<Ref<Object>> UI;  // the controls hideUI hides and shows
  bool isUIActive = true;
  int32_t num = 0;  // the background picture shown

  static Published<SciFiGun> instance;

  void SelectGun();
  void OnFire();
  void Reload();
  void ToogleFunc(int32_t mode);
  void BackgroundChange();
  void hideUI();
  void OnBackGamePlay();

 protected:
  void start() override;

 private:
  // The sound manager's hook: the published gun's current shot sound.
  static const Clip* currentFireClip();
  void showCount();
  void setMode(bool single, bool automatic, bool shake);
};

}  // namespace pb
