/*
 * Keeps three toggles and the preference store in step. start() publishes the instance, then fills
 * the toggles from the store or, while FirstTimeCheck reads 0, switches them off; afterwards each
 * handler writes its own toggle back through store().
 */
#include "shell/setting.h"

#include "platform/prefs/prefs.h"
#include "shell/pref_keys.h"

namespace pb {

Published<Setting> Setting::Instance;
Ref<Component> Setting::catalogueMenu;

PB_CLASS(Setting) {
  return b.PB_OPS(onHaptic, onFlash, onEffect, onSettings, closeSettingButton)
      .PB_FIELDS(settingPanel, Haptic, Flash, Effect)
      .PB_STATICS(Instance, catalogueMenu);
}

void Setting::start() {
  Instance.publish(*this);
  Prefs& p = prefs(engine());
  if (p.getInt(keys::FirstTimeCheck) != 0) {
    setValues();
  } else {
    resetValues();
    p.setInt(keys::FirstTimeCheck, 1);
  }
}

void Setting::setValues() {
  Prefs& p = prefs(engine());
  if (Toggle* t = Haptic.get()) t->setIsOnWithoutNotify(p.getInt(keys::HapticCheck) != 0);
  if (Toggle* t = Flash.get()) t->setIsOnWithoutNotify(p.getInt(keys::FlashCheck) != 0);
  if (Toggle* t = Effect.get()) t->setIsOnWithoutNotify(p.getInt(keys::EffectCheck) != 0);
}

// Changes only the toggles. The keys need no write, since one never written reads 0, which
// setValues() also shows as off.
void Setting::resetValues() {
  for (auto* t : {&Haptic, &Flash, &Effect})
    if (Toggle* tg = t->get()) tg->setIsOnWithoutNotify(false);
}

void Setting::store(const Ref<Toggle>& t, const char* key) {
  Toggle* tg = t.get();
  // Without a toggle there is no state to save, so the stored value stays and no click plays.
  if (!tg) {
    engine().logError(std::string("Setting: the toggle for ") + key + " is not configured");
    return;
  }
  prefs(engine()).setChoice(key, tg->isOn() ? 1 : 0);
  if (AudioSource* s = ButtonSound.get()) s->play();
}

void Setting::onHaptic() { store(Haptic, keys::HapticCheck); }
void Setting::onFlash() { store(Flash, keys::FlashCheck); }
void Setting::onEffect() { store(Effect, keys::EffectCheck); }

void Setting::onSettings(bool val) {
  if (Object* p = settingPanel.get()) p->setActive(val);
}

void Setting::closeSettingButton() {
  if (Object* p = settingPanel.get()) p->setActive(false);
  // The operation is looked up by name, which spares this code the menu's class; a menu lacking it
  // is skipped.
  if (Component* menu = catalogueMenu.get())
    if (const OpInfo* op = menu->classInfo().findOp("offsettingPannel")) op->call(*menu, {});
}

}  // namespace pb
