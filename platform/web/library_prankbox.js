// The page functions the C++ backend imports (platform/web/js_bridge.h),
// linked into prankbox.js as an Emscripten JS library. Each translates wasm
// memory into plain values for the page's objects in Module.web
// (platform/web/js/main.js) and back.
mergeInto(LibraryManager.library, {
  $pbBytes: function (ptr, len) {
    return HEAPU8.slice(ptr, ptr + len);
  },
  $pbText__deps: ['$pbBytes'],
  $pbText: function (ptr, len) {
    return new TextDecoder().decode(pbBytes(ptr, len));
  },
  // A malloc'd copy of `bytes` (the caller frees it).
  $pbAlloc__deps: ['malloc'],
  $pbAlloc: function (bytes, terminate) {
    var ptr = _malloc(bytes.length + (terminate ? 1 : 0));
    HEAPU8.set(bytes, ptr);
    if (terminate) HEAPU8[ptr + bytes.length] = 0;
    return ptr;
  },

  pbjs_environment: function (out) {
    var env = Module['web'].environment();
    HEAPF32[(out >> 2) + 0] = env.width;
    HEAPF32[(out >> 2) + 1] = env.height;
    HEAPF32[(out >> 2) + 2] = env.online ? 1 : 0;
    HEAPF32[(out >> 2) + 3] = env.phone ? 1 : 0;
    HEAPF32[(out >> 2) + 4] = env.reducedMotion ? 1 : 0;
    HEAPF32[(out >> 2) + 5] = env.ads ? 1 : 0;
  },

  pbjs_settings__deps: ['$pbAlloc', 'free'],
  pbjs_settings: function (sink) {
    var settings = Module['web'].settings || {};
    var enc = new TextEncoder();
    for (var key in settings) {
      var k = enc.encode(key), v = enc.encode(String(settings[key]));
      var kp = pbAlloc(k, false), vp = pbAlloc(v, false);
      Module['_pb_setting'](sink, kp, k.length, vp, v.length);
      _free(kp);
      _free(vp);
    }
  },

  pbjs_analytics__deps: ['$pbText'],
  pbjs_analytics: function (ptr, len) {
    Module['web'].analytics(pbText(ptr, len));
  },

  pbjs_log__deps: ['$pbText'],
  pbjs_log: function (ptr, len, error) {
    Module['web'].log(pbText(ptr, len), !!error);
  },

  pbjs_audio_present: function () {
    return Module['web'].audio.present() ? 1 : 0;
  },
  pbjs_audio_rate: function () {
    return Module['web'].audio.sampleRate();
  },
  pbjs_sound__deps: ['$pbText'],
  pbjs_sound: function (id, ptr, len) {
    Module['web'].sounds.add(id, pbText(ptr, len));
  },
  pbjs_audio_buffer: function (id, ptr, count, rate) {
    Module['web'].audio.addBuffer(id, HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count), rate);
  },
  pbjs_audio_play: function (voice, buffer, loop, volume) {
    Module['web'].audio.play(voice, buffer, !!loop, volume);
  },
  pbjs_audio_stop: function (voice) {
    Module['web'].audio.stop(voice);
  },
  pbjs_audio_tune: function (voice, rate, volume) {
    Module['web'].audio.tune(voice, rate, volume);
  },

  pbjs_vibrate: function (ptr, count) {
    return Module['web'].devices.vibrate(Array.from(HEAP32.subarray(ptr >> 2, (ptr >> 2) + count))) ? 1 : 0;
  },
  pbjs_torch: function (on) {
    return Module['web'].devices.torch(!!on) ? 1 : 0;
  },
  pbjs_wake_lock: function (on) {
    return Module['web'].devices.wakeLock(!!on) ? 1 : 0;
  },
  pbjs_orientation: function (kind) {
    return Module['web'].devices.orientation(kind) ? 1 : 0;
  },
  pbjs_fullscreen: function (on) {
    return Module['web'].devices.fullScreen(!!on) ? 1 : 0;
  },
  pbjs_share__deps: ['$pbText'],
  pbjs_share: function (link, title, titleLen, text, textLen, address, addressLen, token) {
    var item = { link: !!link, title: pbText(title, titleLen), text: pbText(text, textLen), address: pbText(address, addressLen) };
    return Module['web'].devices.share(item, function (shared) { Module['_pb_share_done'](token, shared ? 1 : 0); }) ? 1 : 0;
  },

  pbjs_camera_list__deps: ['$pbAlloc', 'free'],
  pbjs_camera_list: function (sink) {
    var list = Module['web'].camera.list();
    var enc = new TextEncoder();
    for (var i = 0; i < list.length; i++) {
      var name = enc.encode(list[i].name), p = pbAlloc(name, false);
      Module['_pb_camera_info'](sink, p, name.length, list[i].front ? 1 : 0);
      _free(p);
    }
  },
  pbjs_camera_open__deps: ['$pbText'],
  pbjs_camera_open: function (ptr, len, width, height) {
    return Module['web'].camera.open(pbText(ptr, len), width, height);
  },
  pbjs_camera_start: function (feed) {
    Module['web'].camera.start(feed);
  },
  pbjs_camera_stop: function (feed) {
    Module['web'].camera.stop(feed);
  },
  pbjs_camera_close: function (feed) {
    Module['web'].camera.close(feed);
  },
  pbjs_camera_state: function (feed, out) {
    var s = Module['web'].camera.state(feed);
    HEAP32[(out >> 2) + 0] = s.state;
    HEAP32[(out >> 2) + 1] = s.width;
    HEAP32[(out >> 2) + 2] = s.height;
  },

  pbjs_ads_load: function () {
    Module['web'].ads.load();
  },
  pbjs_ads_break__deps: ['$pbText'],
  pbjs_ads_break: function (id, type, typeLen, name, nameLen) {
    Module['web'].ads.adBreak(id, pbText(type, typeLen), pbText(name, nameLen));
  },
  pbjs_ads_show_reward: function (id) {
    Module['web'].ads.showReward(id);
  },
  pbjs_ads_banner: function (top, visible, height) {
    Module['web'].ads.banner(!!top, !!visible, height);
  },
  pbjs_ads_mute: function (on) {
    Module['web'].ads.mute(!!on);
  },

  pbjs_sprite__deps: ['$pbText'],
  pbjs_sprite: function (id, ptr, len, soft) {
    Module['web'].painter.addSprite(id, pbText(ptr, len), !!soft);
  },

  pbjs_store_get__deps: ['$pbBytes', '$pbAlloc'],
  pbjs_store_get: function (ptr, len, maxChars) {
    var v = Module['web'].storage.get(pbBytes(ptr, len));
    if (v === undefined) return -1;
    if (v === null) return 0;
    // Never copied into the app: what is this long cannot be a number.
    if (v.length > maxChars) return -2;
    // A NUL inside would cut the value short and hide the damage.
    return pbAlloc(new TextEncoder().encode(v.replace(/\0/g, '?')), true);
  },
  pbjs_store_set__deps: ['$pbBytes', '$pbText'],
  pbjs_store_set: function (ptr, len, vptr, vlen) {
    return Module['web'].storage.set(pbBytes(ptr, len), pbText(vptr, vlen)) ? 0 : -1;
  },
  pbjs_store_remove__deps: ['$pbBytes'],
  pbjs_store_remove: function (ptr, len) {
    return Module['web'].storage.remove(pbBytes(ptr, len)) ? 0 : -1;
  },
  pbjs_store_clear: function () {
    return Module['web'].storage.clear() ? 0 : -1;
  },
  pbjs_store_watch: function () {
    Module['web'].storage.watch(function () { Module['_pb_store_changed'](); });
  },
  pbjs_store_keys__deps: ['$pbAlloc', 'free'],
  pbjs_store_keys: function (sink) {
    var keys = Module['web'].storage.keys();
    if (!keys) return -1;
    for (var i = 0; i < keys.length; i++) {
      var p = pbAlloc(keys[i], false);
      Module['_pb_store_key'](sink, p, keys[i].length);
      _free(p);
    }
    return 0;
  },
});
