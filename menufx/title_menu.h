// The gun range's title menu. `s1` brings the title and the two buttons in
// when the screen starts (the title flies to its place, then "play" and
// "rateus" bounce in) and leaves each with a small endless motion; it keeps
// the background music playing and asks for landscape every frame.
// `scenefinish` plays the exit animation with its two sounds on request.
// Both find their objects by name (menufx/named_objects.h).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class s1 : public ComponentOf<s1> {
 public:
  static const ClassInfo& info();
  // Where the entrance brings each element, in world units.
  static constexpr Vec2 kTitleAt{2.039622f, 1.154681f};
  static constexpr Vec2 kPlayAt{0.9414684f, 0.0425787f};
  static constexpr Vec2 kRateAt{2.335824f, -0.8807113f};

  void StartMenuObjects();
  void nameefect();  // the title has arrived: it sways, the buttons come in
  void btneffect();  // the buttons have arrived: they wobble
  void play();       // the play button: on to the gun catalogue
  void rateus();     // the second button's own operation: it does nothing

 protected:
  void start() override;
  void update() override;
};

class scenefinish : public ComponentOf<scenefinish> {
 public:
  static const ClassInfo& info();

  void endscene();
  void nexteffect();  // the exit tween's completion: nothing more to do
  void next();        // nothing calls it
};

}  // namespace pb
