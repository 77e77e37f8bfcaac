// What `show` prints of a scene object, and how `get` prints values.
#pragma once
#include "platform/engine/json.h"
#include "platform/engine/object.h"
#include "platform/engine/value.h"

namespace pb {

// Adds the object's state to an open JSON object: "active" (in hierarchy),
// "name", what its components describe (text, fill, sprite, color,
// interactable, isOn, ...), then "position", "rotation", "scale" (world).
void describeObject(const Object& o, JsonWriter& w);
// Writes a value: numbers, booleans, strings; an object as describeObject
// prints it (null when absent or destroyed); arrays of those.
void writeValue(const Value& v, JsonWriter& w);

}  // namespace pb
