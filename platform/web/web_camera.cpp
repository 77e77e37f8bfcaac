/*
 * Passes camera calls on to the page by feed id and keeps no state of its own: state(), width()
 * and height() each ask the page anew. The list arrives through a callback that fills the caller's
 * vector while pbjs_camera_list runs.
 */
#include "platform/web/web_camera.h"

#include <emscripten/emscripten.h>

#include "platform/web/js_bridge.h"

namespace pb {

namespace {
// The page's feed state: {state, width, height}.
struct Reading {
  int v[3] = {0, 0, 0};
};
Reading read(CameraDevice::Feed f) {
  Reading r;
  // Zero is what a failed open returns; such a feed is not asked about and reads as all zeros, so
  // its width and height are 0.
  if (f > 0) pbjs_camera_state(f, r.v);
  return r;
}
}  // namespace

std::vector<CameraInfo> WebCamera::cameras() const {
  std::vector<CameraInfo> out;
  pbjs_camera_list(&out);
  return out;
}

CameraDevice::Feed WebCamera::open(std::string_view name, int width, int height) {
  return pbjs_camera_open(name.data(), static_cast<int>(name.size()), width, height);
}

void WebCamera::start(Feed f) { pbjs_camera_start(f); }
void WebCamera::stop(Feed f) { pbjs_camera_stop(f); }
void WebCamera::close(Feed f) { pbjs_camera_close(f); }

CameraDevice::State WebCamera::state(Feed f) const {
  int s = read(f).v[0];
  // A number outside the enum reads as Failed. Failed is also the upper bound, so a state added
  // after it would be read as Failed too.
  return s >= 0 && s <= static_cast<int>(State::Failed) ? static_cast<State>(s) : State::Failed;
}

int WebCamera::width(Feed f) const { return read(f).v[1]; }
int WebCamera::height(Feed f) const { return read(f).v[2]; }

}  // namespace pb

extern "C" {
// Called by pbjs_camera_list once per camera.
EMSCRIPTEN_KEEPALIVE void pb_camera_info(void* sink, const char* name, int len, int front) {
  static_cast<std::vector<pb::CameraInfo>*>(sink)->push_back({std::string(name, len), front != 0});
}
}
