// Helpers for scene builders: UI objects laid out in reference pixels of a
// 1080 x 1920 portrait canvas, and lookups of sprites and clips by name (a
// missing one is one error line, never a crash).
#pragma once
#include <functional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace pb::kit {

inline constexpr Vec2 kReference{1080, 1920};

const Sprite* sprite(Engine& e, std::string_view name);
const Clip* clip(Engine& e, std::string_view name);

// A UI object centred at `pos` (offset from the parent's centre) of `size`.
Object& node(Object& parent, std::string name, Vec2 pos, Vec2 size);
// A UI object that fills its parent.
Object& fill(Object& parent, std::string name);
// The root of a screen: a canvas filling the screen, scaled so that the
// whole 1080 x 1920 reference area shows.
Object& canvas(Scene& scene, std::string name = "Canvas");

// Places a canvas in the world, as a camera-space canvas is: its objects'
// world positions become world units, `pixelsPerUnit` reference pixels
// each, with the canvas centre at `centre`; the layout on screen does not
// change. Motions given in world units (the menus' decorations) then show
// at that size, and a CanvasCamera on the canvas lines the world up with it.
void placeInWorld(Object& canvas, float pixelsPerUnit, Vec2 centre = {});

Image& image(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size);
Image& colorFill(Object& parent, std::string name, Color c);
// A picture that covers the whole canvas, whatever the screen's shape.
Image& background(Object& canvas, std::string_view spriteName);
Text& label(Object& parent, std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize = 48);
Button& button(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size,
               std::function<void()> onClick, std::string caption = {});

// The screens' corner controls: square buttons along the top or bottom
// edge, `slot` 0 in the corner itself and each further slot one control
// inwards.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
inline constexpr float kCornerSize = 140;
Button& cornerButton(Object& canvas, std::string name, std::string_view spriteName, Corner corner, int slot,
                     std::function<void()> onClick);
// The back control, in the top-left corner.
Button& backButton(Object& canvas, std::function<void()> onClick);

// A handle on the object that holds `c` (for configured object fields).
inline Ref<Object> ref(const Component& c) { return Ref<Object>(&c.object()); }

}  // namespace pb::kit
