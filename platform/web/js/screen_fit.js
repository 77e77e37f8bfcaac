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

export const createScreenFit = (canvas, options) => new ScreenFit(canvas, options);

// The hint to turn the phone upright, in the page and hidden.
function turnHint() {
  const hint = document.createElement('div');
  hint.className = 'turn-hint';
  hint.hidden = true;
  hint.setAttribute('role', 'status');
  const phone = document.createElement('span');
  phone.className = 'turn-hint-phone';
  hint.append(phone, document.createTextNode('Turn your phone upright'));
  document.body.append(hint);
  return hint;
}

// The page turns with the phone; to stay with the phone the canvas turns
// back: against a turn to the left (angle 90), clockwise.
function turnFor() {
  const o = screen.orientation;
  const angle = o && typeof o.angle === 'number' ? o.angle : typeof window.orientation === 'number' ? window.orientation : 90;
  return angle === 270 || angle === -90 ? 90 : -90;
}

// Lays element `el` out as the canvas: turned by `turn` degrees across a
// page of that size, or filling it.
function layOut(el, turn, page) {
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

class ScreenFit {
  constructor(canvas, { isPhone, elements = [] }) {
    this.laidOut = [canvas, ...elements];
    this.isPhone = isPhone;
    this.wanted = PORTRAIT; // the orientation the app asked for: 0 portrait, 1 and 2 landscape, 3 any
    this.turn = 0; // degrees the canvas is turned on the page, clockwise: 0, 90 or -90
    this.page = { width: 1, height: 1 };
    this.hintTimer = 0;
    this.hint = turnHint();
  }

  // `fresh` is laid out in place of `old` (the screen's canvas replaced).
  replace(old, fresh) {
    const i = this.laidOut.indexOf(old);
    if (i >= 0) this.laidOut[i] = fresh;
  }

  showHint(on) {
    clearTimeout(this.hintTimer);
    this.hint.hidden = !on;
    if (on) this.hintTimer = setTimeout(() => { this.hint.hidden = true; }, HINT_MS);
  }

  // Lays the canvas out for the page's current size; returns the app's
  // screen in CSS pixels.
  measure() {
    const page = (this.page = { width: window.innerWidth, height: window.innerHeight });
    const before = this.turn;
    this.turn = this.wanted === PORTRAIT && page.width > page.height && this.isPhone() ? turnFor() : 0;
    for (const el of this.laidOut) layOut(el, this.turn, page);
    if (this.turn !== before) this.showHint(this.turn !== 0);
    return this.size();
  }

  size() {
    const { page } = this;
    return this.turn ? { width: page.height, height: page.width } : { width: page.width, height: page.height };
  }

  // Page pixels to the app's screen pixels, and back.
  toApp(x, y) {
    if (!this.turn) return [x, y];
    const s = this.size(), dx = x - this.page.width / 2, dy = y - this.page.height / 2;
    const r = (-this.turn * Math.PI) / 180, c = Math.cos(r), n = Math.sin(r);
    return [dx * c - dy * n + s.width / 2, dx * n + dy * c + s.height / 2];
  }

  toPage(x, y) {
    if (!this.turn) return [x, y];
    const s = this.size(), dx = x - s.width / 2, dy = y - s.height / 2;
    const r = (this.turn * Math.PI) / 180, c = Math.cos(r), n = Math.sin(r);
    return [dx * c - dy * n + this.page.width / 2, dx * n + dy * c + this.page.height / 2];
  }

  // The app asked for an orientation; true when the fit changes.
  want(kind) {
    const before = this.wanted;
    this.wanted = kind;
    return before !== kind;
  }
}
