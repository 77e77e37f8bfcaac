// The app's screen on the page. Normally the canvas fills the page. On a
// phone held across while the app asks for portrait and the browser could
// not lock the orientation (it seldom can outside full screen), the canvas
// is turned a quarter so the app keeps its upright screen, the way a phone
// app locked to portrait stays with the phone: every control stays as large
// and as reachable as when the phone is upright, and a short hint asks to
// turn the phone. Turning the phone upright puts the canvas straight again.
//
// The app sees its own screen (size(), input through toApp()); the page and
// the tests see page pixels (toPage()). `elements` are laid out as the
// canvas is (the launch screen over it).
const PORTRAIT = 0;
const HINT_MS = 4000;

export function createScreenFit(canvas, { isPhone, elements = [] }) {
  let wanted = PORTRAIT; // the orientation the app asked for: 0 portrait, 1 and 2 landscape, 3 any
  let turn = 0; // degrees the canvas is turned on the page, clockwise: 0, 90 or -90
  let page = { width: 1, height: 1 };
  let hintTimer = 0;

  const hint = document.createElement('div');
  hint.className = 'turn-hint';
  hint.hidden = true;
  hint.setAttribute('role', 'status');
  const phone = document.createElement('span');
  phone.className = 'turn-hint-phone';
  hint.append(phone, document.createTextNode('Turn your phone upright'));
  document.body.append(hint);

  // The page turns with the phone; to stay with the phone the canvas turns
  // back: against a turn to the left (angle 90), clockwise.
  const turnFor = () => {
    const o = screen.orientation;
    const angle = o && typeof o.angle === 'number' ? o.angle : typeof window.orientation === 'number' ? window.orientation : 90;
    return angle === 270 || angle === -90 ? 90 : -90;
  };

  function showHint(on) {
    clearTimeout(hintTimer);
    hint.hidden = !on;
    if (on) hintTimer = setTimeout(() => { hint.hidden = true; }, HINT_MS);
  }

  // Lays the canvas out for the page's current size; returns the app's
  // screen in CSS pixels.
  function measure() {
    page = { width: window.innerWidth, height: window.innerHeight };
    const before = turn;
    turn = wanted === PORTRAIT && page.width > page.height && isPhone() ? turnFor() : 0;
    for (const el of [canvas, ...elements]) {
      const s = el.style;
      if (turn) {
        const w = page.height, h = page.width;
        Object.assign(s, {
          inset: 'auto', left: `${(page.width - w) / 2}px`, top: `${(page.height - h) / 2}px`,
          width: `${w}px`, height: `${h}px`, transform: `rotate(${turn}deg)`,
        });
      } else {
        // Straight: the canvas fills the page (the launch screen too, whatever its style sheet says).
        Object.assign(s, { inset: '0', left: '', top: '', width: '100%', height: '100%', transform: 'none' });
      }
    }
    if (turn !== before) showHint(turn !== 0);
    return size();
  }

  function size() {
    return turn ? { width: page.height, height: page.width } : { width: page.width, height: page.height };
  }

  // Page pixels to the app's screen pixels, and back.
  function toApp(x, y) {
    if (!turn) return [x, y];
    const s = size(), dx = x - page.width / 2, dy = y - page.height / 2;
    const r = (-turn * Math.PI) / 180, c = Math.cos(r), n = Math.sin(r);
    return [dx * c - dy * n + s.width / 2, dx * n + dy * c + s.height / 2];
  }
  function toPage(x, y) {
    if (!turn) return [x, y];
    const s = size(), dx = x - s.width / 2, dy = y - s.height / 2;
    const r = (turn * Math.PI) / 180, c = Math.cos(r), n = Math.sin(r);
    return [dx * c - dy * n + page.width / 2, dx * n + dy * c + page.height / 2];
  }

  return {
    measure,
    size,
    toApp,
    toPage,
    get turn() { return turn; },
    // The app asked for an orientation; true when the fit changes.
    want(kind) {
      const before = wanted;
      wanted = kind;
      return before !== kind;
    },
  };
}
