// The settings panel: three toggles that switch off the gun range's haptic
// pulse, torch flash and white screen flash, stored in the preference store.
//
// Wiring: each toggle's change event calls its handler (onHaptic, onFlash,
// onEffect), which stores the new state and clicks. Restoring the toggles at
// start sets them without running the handlers, so a start plays no clicks
// and writes nothing but "FirstTimeCheck" on the first launch.
#pragma once
#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"

namespace pb {

class Setting : public ComponentOf<Setting> {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<Object> settingPanel;
  Ref<Toggle> Haptic;
  Ref<Toggle> Flash;
  Ref<Toggle> Effect;
  Ref<AudioSource> ButtonSound;

  // The settings component of the current scene; never cleared (a destroyed
  // one counts as absent).
  static Published<Setting> Instance;
  // The published gun catalogue menu, which the panel hands the screen back
  // to when it closes (its operation "offsettingPannel").
  static Ref<Component> catalogueMenu;

  void onHaptic();
  void onFlash();
  void onEffect();
  void onSettings(bool val);
  void closeSettingButton();

 protected:
  void start() override;

 private:
  void setValues();
  void resetValues();
  void store(const Ref<Toggle>& t, const char* key);
};

}  // namespace pb
