// The torch: the rear camera's torch, which needs the camera, so the stream
// is opened when the torch goes on and closed when it goes off. A camera
// without a torch (or a refused camera) makes it unavailable for the session.
export function createTorch() {
  let state = 'unknown'; // 'unknown' | 'available' | 'unavailable'
  let track = null;
  let want = false;
  let busy = null;
  const usable = () =>
    state !== 'unavailable' && window.isSecureContext && navigator.mediaDevices &&
    typeof navigator.mediaDevices.getUserMedia === 'function';

  async function apply() {
    if (want && !track) {
      const stream = await navigator.mediaDevices.getUserMedia({
        video: { facingMode: { ideal: 'environment' } },
        audio: false,
      });
      track = stream.getVideoTracks()[0] || null;
      const caps = track && typeof track.getCapabilities === 'function' ? track.getCapabilities() : {};
      if (!track || !caps.torch) {
        stream.getTracks().forEach((t) => t.stop());
        track = null;
        state = 'unavailable';
        return;
      }
      state = 'available';
    }
    if (!track) return;
    await track.applyConstraints({ advanced: [{ torch: want }] });
    if (!want) {
      track.stop();
      track = null;
    }
  }

  function run() {
    if (busy) return;
    busy = apply()
      .catch(() => { state = 'unavailable'; })
      .finally(() => {
        busy = null;
        // The wish changed while the camera was opening: follow it.
        if (state !== 'unavailable' && want !== (track !== null)) run();
      });
  }

  return {
    get state() { return state; },
    // Whether the page may have a torch; the answer for this device comes later.
    set(on) {
      if (!usable()) return false;
      want = on;
      run();
      return true;
    },
  };
}
