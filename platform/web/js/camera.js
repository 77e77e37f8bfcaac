// The device's cameras for the C++ core (platform/web/web_camera.h): the list
// from enumerateDevices(), feeds from getUserMedia() into hidden
// <video playsinline muted> elements that the painter draws. The camera is
// asked for only when a feed starts. A refusal or a missing camera leaves
// the feed unplayed, reported through its state; nothing throws.
//
// Labels are empty until the user lets the page use a camera: until then a
// camera is named "camera N", and whether it faces the user comes from the
// track once a feed on it has opened.
import { CAMERA } from './bridge.js';

const { STOPPED, STARTING, PLAYING, DENIED, FAILED } = CAMERA;
const FRONT = /front|user|face/i, REAR = /back|rear|environment|world/i;

export function createCamera() {
  const md = navigator.mediaDevices;
  const usable = !!(window.isSecureContext && md && typeof md.getUserMedia === 'function');
  let cameras = []; // { name, id, front }
  const facing = new Map(); // deviceId -> front, from opened tracks
  const feeds = new Map(); // id -> feed
  let nextId = 1;
  let order = 0;

  async function refresh() {
    if (!usable || typeof md.enumerateDevices !== 'function') return;
    try {
      const found = (await md.enumerateDevices()).filter((d) => d.kind === 'videoinput');
      cameras = found.map((d, i) => ({
        name: d.label || `camera ${i + 1}`,
        id: d.deviceId || '',
        front: FRONT.test(d.label) || (!REAR.test(d.label) && facing.get(d.deviceId) === true),
      }));
    } catch {
      /* keep the last list */
    }
  }
  if (usable && typeof md.addEventListener === 'function') md.addEventListener('devicechange', refresh);

  function video() {
    const v = document.createElement('video');
    v.muted = true;
    v.playsInline = true;
    v.setAttribute('playsinline', '');
    v.setAttribute('muted', '');
    // In the page but unseen: some browsers do not decode a video that is not displayed.
    Object.assign(v.style, { position: 'fixed', left: '0', top: '0', width: '1px', height: '1px', opacity: '0', pointerEvents: 'none' });
    document.body.appendChild(v);
    return v;
  }

  function release(feed) {
    if (feed.stream) feed.stream.getTracks().forEach((t) => t.stop());
    feed.stream = null;
    if (feed.video) feed.video.srcObject = null;
  }

  async function run(feed) {
    try {
      const stream = await md.getUserMedia(feed.constraints);
      feed.stream = stream;
      if (!feed.want) return;
      const track = stream.getVideoTracks()[0];
      const s = track && typeof track.getSettings === 'function' ? track.getSettings() : {};
      if (s.deviceId && s.facingMode) facing.set(s.deviceId, s.facingMode === 'user');
      if (track) track.addEventListener('ended', () => { if (feed.want) feed.state = FAILED; });
      feed.video = feed.video || video();
      feed.video.srcObject = stream;
      await feed.video.play();
      if (feed.want) feed.state = PLAYING;
      refresh(); // the labels are known now
    } catch (e) {
      feed.state = e && (e.name === 'NotAllowedError' || e.name === 'SecurityError') ? DENIED : FAILED;
    } finally {
      if (!feed.want || feed.state !== PLAYING) release(feed);
      feed.busy = false;
      // Started again while a stop was still settling.
      if (feed.want && feed.state === STARTING) begin(feed);
    }
  }

  function begin(feed) {
    if (feed.busy) return;
    feed.busy = true;
    run(feed);
  }

  return {
    // Asks the browser for the list; the first call runs at page load
    // (it never asks the user for anything).
    refresh,
    list: () => cameras,
    open(name, width, height) {
      const cam = cameras.find((c) => c.name === name);
      if (!usable || !cam) return 0;
      const where = cam.id ? { deviceId: { exact: cam.id } } : { facingMode: cam.front ? 'user' : 'environment' };
      const id = nextId++;
      feeds.set(id, {
        constraints: { audio: false, video: { ...where, width: { ideal: width }, height: { ideal: height } } },
        state: STOPPED, want: false, busy: false, stream: null, video: null, started: 0,
      });
      return id;
    },
    start(id) {
      const feed = feeds.get(id);
      if (!feed || feed.want) return;
      feed.want = true;
      feed.started = ++order;
      if (feed.state === DENIED || feed.state === FAILED) return; // asked once: not again
      feed.state = STARTING;
      begin(feed);
    },
    stop(id) {
      const feed = feeds.get(id);
      if (!feed || !feed.want) return;
      feed.want = false;
      if (feed.state === STARTING || feed.state === PLAYING) feed.state = STOPPED;
      if (!feed.busy) release(feed);
    },
    close(id) {
      const feed = feeds.get(id);
      if (!feed) return;
      this.stop(id);
      if (feed.video) feed.video.remove();
      feeds.delete(id);
    },
    state(id) {
      const feed = feeds.get(id);
      if (!feed) return { state: STOPPED, width: 0, height: 0 };
      const v = feed.video, playing = feed.state === PLAYING;
      let width = playing && v ? v.videoWidth : 0, height = playing && v ? v.videoHeight : 0;
      if (playing && !(width && height) && feed.stream) {
        const track = feed.stream.getVideoTracks()[0];
        const s = track && typeof track.getSettings === 'function' ? track.getSettings() : {};
        width = s.width || 0;
        height = s.height || 0;
      }
      return { state: feed.state, width, height };
    },
    // The picture a camera background shows: the playing feed started last.
    video() {
      let best = null;
      for (const feed of feeds.values())
        if (feed.state === PLAYING && feed.video && feed.video.readyState >= 2 && (!best || feed.started > best.started)) best = feed;
      return best ? best.video : null;
    },
  };
}
