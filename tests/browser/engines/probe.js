// Loaded before the app's own code in the cross-engine tests: records the
// page's script errors and unhandled rejections, and counts the sound
// sources Web Audio starts (the 1-sample unlock buffer aside).
(() => {
  const probe = { errors: [], starts: 0 };
  window.__probe = probe;
  window.addEventListener('error', (e) => probe.errors.push(String(e.message || e)));
  window.addEventListener('unhandledrejection', (e) => {
    const r = e.reason;
    probe.errors.push(`unhandled rejection: ${(r && (r.name || '') + ' ' + (r.message || '')) || r}`);
  });
  const Source = window.AudioBufferSourceNode;
  if (!Source) return;
  const start = Source.prototype.start;
  Source.prototype.start = function (...a) {
    if (this.buffer && this.buffer.length > 1) probe.starts++;
    return start.apply(this, a);
  };
})();
