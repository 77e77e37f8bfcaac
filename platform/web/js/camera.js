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

export const createCamera = () => new Cameras();

// A video element in the page but unseen: some browsers do not decode a
// video that is not displayed.
function hiddenVideo() {
  const v = document.createElement('video');
  v.muted = true;
  v.playsInline = true;
  v.setAttribute('playsinline', '');
  v.setAttribute('muted', '');
  Object.assign(v.style, { position: 'fixed', left: '0', top: '0', width: '1px', height: '1px', opacity: '0', pointerEvents: 'none' });
  document.body.appendChild(v);
  return v;
}

function release(feed) {
  if (feed.stream) feed.stream.getTracks().forEach((t) => t.stop());
  feed.stream = null;
  if (feed.video) feed.video.srcObject = null;
}

// The settings of a stream's video track ({} where it tells none).
function trackSettings(stream) {
  const track = stream.getVideoTracks()[0];
  return track && typeof track.getSettings === 'function' ? track.getSettings() : {};
}

class Cameras {
  constructor() {
    this.md = navigator.mediaDevices;
    const { md } = this;
    this.usable = !!(window.isSecureContext && md && typeof md.getUserMedia === 'function');
    this.cameras = []; // { name, id, front }
    this.facing = new Map(); // deviceId -> front, from opened tracks
    this.feeds = new Map(); // id -> feed
    this.nextId = 1;
    this.order = 0;
    this.refresh = this.refresh.bind(this);
    if (this.usable && typeof md.addEventListener === 'function') md.addEventListener('devicechange', this.refresh);
  }

  // Asks the browser for the list; the first call runs at page load
  // (it never asks the user for anything).
  async refresh() {
    const { md } = this;
    if (!this.usable || typeof md.enumerateDevices !== 'function') return;
    try {
      const found = (await md.enumerateDevices()).filter((d) => d.kind === 'videoinput');
      this.cameras = found.map((d, i) => ({
        name: d.label || `camera ${i + 1}`,
        id: d.deviceId || '',
        front: FRONT.test(d.label) || (!REAR.test(d.label) && this.facing.get(d.deviceId) === true),
      }));
    } catch {
      /* keep the last list */
    }
  }

  list() {
    return this.cameras;
  }

  async run(feed) {
    try {
      const stream = await this.md.getUserMedia(feed.constraints);
      feed.stream = stream;
      if (!feed.want) return;
      const track = stream.getVideoTracks()[0];
      const s = trackSettings(stream);
      if (s.deviceId && s.facingMode) this.facing.set(s.deviceId, s.facingMode === 'user');
      if (track) track.addEventListener('ended', () => { if (feed.want) feed.state = FAILED; });
      feed.video = feed.video || hiddenVideo();
      feed.video.srcObject = stream;
      await feed.video.play();
      if (feed.want) feed.state = PLAYING;
      this.refresh(); // the labels are known now
    } catch (e) {
      feed.state = e && (e.name === 'NotAllowedError' || e.name === 'SecurityError') ? DENIED : FAILED;
    } finally {
      if (!feed.want || feed.state !== PLAYING) release(feed);
      feed.busy = false;
      // Started again while a stop was still settling.
      if (feed.want && feed.state === STARTING) this.begin(feed);
    }
  }

  begin(feed) {
    if (feed.busy) return;
    feed.busy = true;
    this.run(feed);
  }

  open(name, width, height) {
    const cam = this.cameras.find((c) => c.name === name);
    if (!this.usable || !cam) return 0;
    const where = cam.id ? { deviceId: { exact: cam.id } } : { facingMode: cam.front ? 'user' : 'environment' };
    const id = this.nextId++;
    this.feeds.set(id, {
      constraints: { audio: false, video: { ...where, width: { ideal: width }, height: { ideal: height } } },
      state: STOPPED, want: false, busy: false, stream: null, video: null, started: 0,
    });
    return id;
  }

  start(id) {
    const feed = this.feeds.get(id);
    if (!feed || feed.want) return;
    feed.want = true;
    feed.started = ++this.order;
    if (feed.state === DENIED || feed.state === FAILED) return; // asked once: not again
    feed.state = STARTING;
    this.begin(feed);
  }

  stop(id) {
    const feed = this.feeds.get(id);
    if (!feed || !feed.want) return;
    feed.want = false;
    if (feed.state === STARTING || feed.state === PLAYING) feed.state = STOPPED;
    if (!feed.busy) release(feed);
  }

  close(id) {
    const feed = this.feeds.get(id);
    if (!feed) return;
    this.stop(id);
    if (feed.video) feed.video.remove();
    this.feeds.delete(id);
  }

  state(id) {
    const feed = this.feeds.get(id);
    if (!feed) return { state: STOPPED, width: 0, height: 0 };
    const v = feed.video, playing = feed.state === PLAYING;
    let width = playing && v ? v.videoWidth : 0, height = playing && v ? v.videoHeight : 0;
    if (playing && !(width && height) && feed.stream) {
      const s = trackSettings(feed.stream);
      width = s.width || 0;
      height = s.height || 0;
    }
    return { state: feed.state, width, height };
  }

  // The picture a camera background shows: the playing feed started last.
  video() {
    let best = null;
    for (const feed of this.feeds.values())
      if (feed.state === PLAYING && feed.video && feed.video.readyState >= 2 && (!best || feed.started > best.started)) best = feed;
    return best ? best.video : null;
  }
}
