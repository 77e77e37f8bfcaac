// The page functions the web backend calls (implemented in
// platform/web/library_prankbox.js, linked in as an Emscripten JS library).
// The numbers both sides agree on are named for the page in js/bridge.js.
// Strings and byte runs cross as pointer + length into wasm memory; results
// that the page allocates with malloc are freed by the caller.
#pragma once
#include <cstdint>

extern "C" {

// The page's state at start-up: out[0..5] = CSS width, CSS height,
// online (0/1), phone (0/1), reduced motion asked for (0/1), the ad
// placement script configured (0/1).
// Later changes arrive through pb_resize, pb_set_online.
void pbjs_environment(float* out);

// The deployment's settings (settings.json beside the page): calls
// pb_setting(sink, key, keyLen, value, valueLen) for each.
void pbjs_settings(void* sink);

// Debug log: the console (errors with console.error).
void pbjs_log(const char* text, int len, int error);
// One analytics event as a JSON object, for the page's bounded local log.
void pbjs_analytics(const char* json, int len);

// Audio. Present 0: the page has no Web Audio; rate 0: its output is not
// open yet (it opens after the first frame). pbjs_sound announces buffer
// `id`: the page's sound loader makes its samples (the recipe of that name).
int pbjs_audio_present();
int pbjs_audio_rate();
void pbjs_sound(int id, const char* name, int len);
void pbjs_audio_buffer(int buffer, const float* samples, int count, int rate);
void pbjs_audio_play(int voice, int buffer, int loop, float volume);
void pbjs_audio_stop(int voice);
void pbjs_audio_tune(int voice, float rate, float volume);

// Devices. Each returns 1 when the page has the API (the effect may still be
// refused later, quietly), 0 when it has not.
int pbjs_vibrate(const int* pattern, int count);
int pbjs_torch(int on);
int pbjs_wake_lock(int on);
int pbjs_orientation(int kind);  // 0 portrait, 1 landscape left, 2 landscape right, 3 auto
int pbjs_fullscreen(int on);
// The system's share sheet for a text with the page's address, or (`link`)
// for the link to `address` (the page makes the link from its own
// location); where there is none, the link is copied. 1 when the page can
// do either, 0 when it can do neither. The page reports the outcome later
// through pb_share_done(token, shared).
int pbjs_share(int link, const char* title, int titleLen, const char* text, int textLen, const char* address,
               int addressLen, int token);

// Cameras (web_camera.h). list: calls pb_camera_info(sink, name, len, front)
// for each. open: a feed id > 0, 0 when there is no camera of that name.
// state: out[0..2] = state (CameraDevice::State), width, height.
void pbjs_camera_list(void* sink);
int pbjs_camera_open(const char* name, int len, int width, int height);
void pbjs_camera_start(int feed);
void pbjs_camera_stop(int feed);
void pbjs_camera_close(int feed);
void pbjs_camera_state(int feed, int* out);

// The ad placement script (platform/adsdk/ad_break_service.h, AdBreakPage):
// the page reports back through pb_ads_ready(loaded) and
// pb_ad_event(id, event, status, len) (event: BreakEvent's order), and
// pb_ads_banner_filled(top) when a display unit fills.
void pbjs_ads_load();
void pbjs_ads_break(int id, const char* type, int typeLen, const char* name, int nameLen);
void pbjs_ads_show_reward(int id);
void pbjs_ads_banner(int top, int visible, float height);
void pbjs_ads_mute(int on);

// Drawing: the sprite `id` is painted from art/NAME.svg; a soft one (no
// sharp edge) may be painted at a lower resolution.
void pbjs_sprite(int id, const char* name, int len, int soft);

// The preference store (localStorage under the project's prefix). Keys are
// raw bytes. get: a malloc'd, NUL-terminated value (free it), 0 when the key
// is missing, -1 when storage failed. set/remove/clear: 0 ok, -1 failed.
// keys: calls pb_store_key(sink, bytes, len) for every stored key; -1 failed.
// The stored text (malloc'd, for the caller to free); 0 when there is
// none, -1 when storage failed, -2 when it is longer than `maxChars` characters.
intptr_t pbjs_store_get(const char* key, int len, int maxChars);
int pbjs_store_set(const char* key, int keyLen, const char* value, int valueLen);
int pbjs_store_remove(const char* key, int len);
int pbjs_store_clear();
int pbjs_store_keys(void* sink);
// Calls pb_store_changed whenever another tab changes the app's storage.
void pbjs_store_watch();
}
