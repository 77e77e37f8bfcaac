// The small moving parts of the gadget screens.
//   BarGlow     an image whose opacity follows a filled image (a glow that
//               lights up as the saber's blade extends)
//   ArcFlicker  shows one of its children at a time, picked at random every
//               few hundredths of a second, mirrored and turned a little
//               (the taser's electric arcs)
//   Jitter      shakes its object about where it rests (a running trimmer)
//   TorchLight  switches the device torch on whenever its object is shown
//               (the flash animations; the gadget switches it off)
#pragma once
#include "platform/engine/class_info.h"
#include "platform/engine/random.h"

namespace pb {

class Image;

class BarGlow : public ComponentOf<BarGlow> {
 public:
  static const ClassInfo& info();
  Ref<Image> source;    // the filled image followed
  float maxAlpha = 1;   // the opacity at a full fill

 protected:
  void update() override;
};

class ArcFlicker : public ComponentOf<ArcFlicker> {
 public:
  static const ClassInfo& info();
  float interval = 0.04f;  // seconds between changes
  float maxTurn = 8;       // degrees either way

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void flick();
  float left_ = 0;
  Random rng_;
};

class Jitter : public ComponentOf<Jitter> {
 public:
  static const ClassInfo& info();
  Vec2 amount{3, 3};       // reference pixels either way
  float interval = 0.02f;  // seconds between moves

 protected:
  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  Vec3 rest_;
  float left_ = 0;
  Random rng_;
};

class TorchLight : public ComponentOf<TorchLight> {
 public:
  static const ClassInfo& info();

 protected:
  void onEnable() override;
};

}  // namespace pb
