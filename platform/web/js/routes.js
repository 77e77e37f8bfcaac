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
export function attachRoutes(M) {
  const base = () => location.pathname + location.search;
  const link = (a) => (a ? `#/${a}` : base());
  const fromHash = () => {
    try {
      return decodeURIComponent(location.hash.replace(/^#\/?/, ''));
    } catch {
      return '?'; // undecodable: names nothing
    }
  };
  const levels = (a) => {
    const parts = a ? a.split('/') : [];
    return [''].concat(parts.map((_, i) => parts.slice(0, i + 1).join('/')));
  };
  const ours = (state) => (state && Array.isArray(state.pb) && state.pb.length ? state.pb : null);
  const withString = (s, fn) => {
    const size = M.lengthBytesUTF8(s) + 1;
    const ptr = M._malloc(size);
    M.stringToUTF8(s, ptr, size);
    try {
      return fn(ptr);
    } finally {
      M._free(ptr);
    }
  };
  const open = (a) => withString(a, (ptr) => M._pb_open_route(ptr) === 1);

  let stack; // the addresses of our history entries up to the current one
  let moving = 0; // history moves we asked for whose popstate is still to come

  // Start: the page's address opens; history gets the levels above it,
  // unless it has them already (a reload).
  const start = fromHash();
  const found = open(start);
  const saved = ours(history.state);
  if (found && saved && saved[saved.length - 1] === start) {
    stack = saved;
  } else {
    stack = found ? levels(start) : [''];
    history.replaceState({ pb: stack.slice(0, 1) }, '', link(stack[0]));
    for (let i = 1; i < stack.length; i++) history.pushState({ pb: stack.slice(0, i + 1) }, '', link(stack[i]));
  }

  window.addEventListener('popstate', (e) => {
    const s = ours(e.state);
    if (moving > 0) {
      moving--;
      if (s) stack = s;
      return;
    }
    if (!s) {
      // An address typed into the page, or a link followed within it.
      const a = fromHash();
      const target = open(a) ? a : '';
      stack = stack.concat([target]);
      history.replaceState({ pb: stack }, '', link(target));
      return;
    }
    const before = stack;
    stack = s;
    const target = s[s.length - 1], from = before[before.length - 1];
    const up = target === '' ? from !== '' : from.startsWith(`${target}/`);
    const oneBack = s.length === before.length - 1 && s.every((v, i) => v === before[i]);
    // One level up: what the screen's back control does. Anything else
    // (forward, a jump, back to a typed address): open that place.
    if (oneBack && up) M._pb_back();
    else open(target);
  });

  // Called after every frame: follows the app's address.
  function sync() {
    if (moving > 0) return;
    const ptr = M._pb_route();
    if (!ptr) return;
    const now = M.UTF8ToString(ptr);
    const top = stack.length - 1;
    if (now === stack[top]) return;
    const at = stack.lastIndexOf(now);
    if (at >= 0) {
      // Up by the app's own control: back in history, in step.
      moving++;
      stack = stack.slice(0, at + 1);
      history.go(at - top);
      return;
    }
    const under = stack[top] === '' || now.startsWith(`${stack[top]}/`);
    if (under) {
      for (const a of levels(now).slice(levels(stack[top]).length)) {
        stack = stack.concat([a]);
        history.pushState({ pb: stack }, '', link(a));
      }
    } else {
      stack = stack.slice(0, top).concat([now]);
      history.replaceState({ pb: stack }, '', link(now));
    }
  }

  return { sync };
}
