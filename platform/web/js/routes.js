// The app's addresses in the page's address bar and history
// (platform/ui/navigation.h): "#/time-bomb/c4" opens the C4 bomb through
// the same selection the mode list makes, a reload stays where it was, a bad
// address opens the mode list (the bare page address).
//
// History and the app keep in step: each entry of ours holds the addresses
// from the mode list down to its own (state.pb). A deeper place pushes
// entries, the app's own back control goes back in history, and the
// browser's back (the phone's back gesture) does what the screen's back
// control does. Only from the mode list does back leave the page. A link
// into the app starts with the levels above it in history, so back walks up
// from a shared bomb to its sub-menu and the mode list.
export const attachRoutes = (M) => new Routes(M);

const link = (a) => (a ? `#/${a}` : location.pathname + location.search);
// The address in the page's fragment.
function fromHash() {
  try {
    return decodeURIComponent(location.hash.replace(/^#\/?/, ''));
  } catch {
    return '?'; // undecodable: names nothing
  }
}
// The addresses from the mode list down to `a`.
function levels(a) {
  const parts = a ? a.split('/') : [];
  return [''].concat(parts.map((_, i) => parts.slice(0, i + 1).join('/')));
}
// The addresses a history entry of ours holds, or null.
const ours = (state) => (state && Array.isArray(state.pb) && state.pb.length ? state.pb : null);

class Routes {
  constructor(M) {
    this.M = M;
    this.stack = null; // the addresses of our history entries up to the current one
    this.moving = 0; // history moves we asked for whose popstate is still to come
    this.start();
    window.addEventListener('popstate', (e) => this.popped(ours(e.state)));
  }

  // Opens address `a` as a link would; whether it names something.
  open(a) {
    const { M } = this;
    const size = M.lengthBytesUTF8(a) + 1;
    const ptr = M._malloc(size);
    M.stringToUTF8(a, ptr, size);
    try {
      return M._pb_open_route(ptr) === 1;
    } finally {
      M._free(ptr);
    }
  }

  // The page's address opens; history gets the levels above it, unless it
  // has them already (a reload).
  start() {
    const start = fromHash();
    const found = this.open(start);
    const saved = ours(history.state);
    if (found && saved && saved[saved.length - 1] === start) {
      this.stack = saved;
      return;
    }
    const stack = (this.stack = found ? levels(start) : ['']);
    history.replaceState({ pb: stack.slice(0, 1) }, '', link(stack[0]));
    for (let i = 1; i < stack.length; i++) history.pushState({ pb: stack.slice(0, i + 1) }, '', link(stack[i]));
  }

  // A history move to an entry holding `s` (null: not one of ours).
  popped(s) {
    if (this.moving > 0) {
      this.moving--;
      if (s) this.stack = s;
      return;
    }
    if (!s) {
      // An address typed into the page, or a link followed within it.
      const a = fromHash();
      const target = this.open(a) ? a : '';
      this.stack = this.stack.concat([target]);
      history.replaceState({ pb: this.stack }, '', link(target));
      return;
    }
    const before = this.stack;
    this.stack = s;
    const target = s[s.length - 1], from = before[before.length - 1];
    const up = target === '' ? from !== '' : from.startsWith(`${target}/`);
    const oneBack = s.length === before.length - 1 && s.every((v, i) => v === before[i]);
    // One level up: what the screen's back control does. Anything else
    // (forward, a jump, back to a typed address): open that place.
    if (oneBack && up) this.M._pb_back();
    else this.open(target);
  }

  // Called after every frame: follows the app's address.
  sync() {
    if (this.moving > 0) return;
    const ptr = this.M._pb_route();
    if (!ptr) return;
    const now = this.M.UTF8ToString(ptr);
    const { stack } = this, top = stack.length - 1;
    if (now === stack[top]) return;
    const at = stack.lastIndexOf(now);
    if (at >= 0) {
      // Up by the app's own control: back in history, in step.
      this.moving++;
      this.stack = stack.slice(0, at + 1);
      history.go(at - top);
      return;
    }
    if (stack[top] === '' || now.startsWith(`${stack[top]}/`)) {
      for (const a of levels(now).slice(levels(stack[top]).length)) {
        this.stack = this.stack.concat([a]);
        history.pushState({ pb: this.stack }, '', link(a));
      }
    } else {
      this.stack = stack.slice(0, top).concat([now]);
      history.replaceState({ pb: this.stack }, '', link(now));
    }
  }
}
