// Helpers for scene builders: UI objects laid out in reference pixels of a
// 1080 x 1920 portrait canvas, and lookups of sprites and clips by name (a
// missing one is one error line, never a crash).
//
// The canvas is the screen between the ad banners' strips (screen_insets.h):
// the whole reference area fits between them on every screen, and what
// hugs an edge (corner controls, `edge`) sits just inside them. Only `cover`
// (backgrounds, dimmers, flashes) reaches under the banners.
#pragma once
#include <functional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/access.h"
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
// A UI object that fills its parent and reaches the screen's edges under the
// banners (where the parent spans the canvas's height).
Object& cover(Object& parent, std::string name);
// The root of a screen: a canvas over the screen between the banners,
// scaled so that the whole 1080 x 1920 reference area shows there.
Object& canvas(Scene& scene, std::string name = "Canvas");

// A UI object along the top or bottom edge of the canvas (just inside the
// banner's strip), centred across, `inset` reference pixels in from it; a
// width of 0 spans the canvas's whole width.
enum class Edge { Top, Bottom };
Object& edge(Object& canvas, std::string name, Edge e, float inset, Vec2 size);
// Places a canvas in the world, as a camera-space canvas is: its objects'
// world positions become world units, `pixelsPerUnit` reference pixels
// each, with the canvas centre at `centre`; the layout on screen does not
// change. Motions given in world units (the menus' decorations) then show
// at that size, and a CanvasCamera on the canvas lines the world up with it.
void placeInWorld(Object& canvas, float pixelsPerUnit, Vec2 centre = {});

// A list centred at `pos` of `size` that scrolls when what it holds passes
// it (scroll_view.h). Returns its content: items go there, placed in the
// list's coordinates.
Object& scrollList(Object& parent, std::string name, Vec2 pos, Vec2 size);

Image& image(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size);
// A colour over the whole screen (a `cover`).
Image& colorFill(Object& parent, std::string name, Color c);
// A picture that covers the whole canvas, whatever the screen's shape.
Image& background(Object& canvas, std::string_view spriteName);
Text& label(Object& parent, std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize = 48);
Button& button(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size,
               std::function<void()> onClick, std::string caption = {});

// The name a screen reader gives a control that shows an icon and no label
// (access.h); the control's Accessible, made if it has none.
Accessible& named(Component& control, std::string name);

// The screens' corner controls: square buttons in the corners of the
// canvas (just inside the banners' strips, at every screen shape), `slot` 0
// in the corner itself and each further slot one control inwards. A slot
// already taken in that corner gives the next free one, so two controls
// never share a place.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
inline constexpr float kCornerSize = 150;
inline constexpr float kCornerMargin = 40;  // from the canvas's edges
inline constexpr float kCornerGap = 50;     // between neighbours
Button& cornerButton(Object& canvas, std::string name, std::string_view spriteName, Corner corner, int slot,
                     std::function<void()> onClick);
// The back control, in the top-left corner: the phone's back gesture presses
// it too (navigation.h). On a mode screen (one with an address: a link
// opens it) the share control comes with it, beside it.
Button& backButton(Object& canvas, std::function<void()> onClick);
// Shares the address of what the screen shows (the system's share sheet,
// or the link copied).
Button& shareButton(Object& canvas);

// A handle on the object that holds `c` (for configured object fields).
inline Ref<Object> ref(const Component& c) { return Ref<Object>(&c.object()); }

}  // namespace pb::kit
