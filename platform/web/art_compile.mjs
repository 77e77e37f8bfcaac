// Compiles the art's SVG pictures into drawing lists that the page draws
// itself (js/vector_art.js) on any 2D canvas, a worker's included. The
// browser reads an SVG file into a document on the main thread only, 10 to
// 30 ms at a time on a slow phone; a drawing list is plain JSON, drawn
// with Path2D and gradients where it is wanted.
//
// compilePicture(text) gives { w, h, ops } (see vector_art.js for the ops)
// and throws Unsupported for anything outside the SVG the art uses: shapes
// and paths, groups, <use>, linear and radial gradients, patterns, one-shape
// clip paths, a Gaussian blur, opacity and upright text. buildPacks([{ name,
// text }]) puts the pictures into a few packs of up to PACK_PICTURES:
// { files: [[file name, JSON text]], index: { name: [file, w, h] }, skipped:
// [[name, why]], blurred: [name], pictures: { name: picture } }; a skipped
// picture is drawn from its own file, and so is one that blurs where the
// canvas cannot.
export const PACK_PICTURES = 16;
const PACK_MIN = 6; // pictures in a pack before a new name prefix starts one

export class Unsupported extends Error {}
const unsupported = (why) => {
  throw new Unsupported(why);
};

// ---- XML -----------------------------------------------------------------

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
const unescape = (s) =>
  s.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (m, e) =>
    e[0] !== '#' ? ENTITIES[e] ?? m : String.fromCodePoint(e[1] === 'x' || e[1] === 'X' ? parseInt(e.slice(2), 16) : Number(e.slice(1))));

// The document's root element: { tag, a: attributes, kids, text }.
function parseXml(text) {
  const top = { tag: '', a: {}, kids: [], text: '' };
  const stack = [top];
  const re = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<!DOCTYPE[^>]*>|<(\/?)([\w:.-]+)((?:\s+[\w:.-]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(\/?)>|([^<]+)|</g;
  for (const m of text.matchAll(re)) {
    const [all, close, tag, attrs, selfClose, chars] = m;
    const at = stack[stack.length - 1];
    if (chars !== undefined) at.text += unescape(chars);
    else if (all === '<') unsupported('a stray "<"');
    else if (close) {
      if (at.tag !== tag) unsupported(`</${tag}> closes <${at.tag}>`);
      stack.pop();
    } else if (tag) {
      const node = { tag, a: {}, kids: [], text: '' };
      for (const [, k, v1, v2] of attrs.matchAll(/([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g)) node.a[k] = unescape(v1 ?? v2);
      at.kids.push(node);
      if (!selfClose) stack.push(node);
    }
  }
  if (stack.length !== 1) unsupported(`<${stack[stack.length - 1].tag}> is not closed`);
  const root = top.kids.find((k) => k.tag === 'svg');
  if (!root) unsupported('no <svg> element');
  return root;
}

// ---- numbers, transforms, path data ----------------------------------------

const round = (v) => Math.round(v * 1000) / 1000;
const num = (v, fallback = 0) => {
  if (v === undefined || v === null || v === '') return fallback;
  const n = Number(String(v).trim().replace(/px$/, ''));
  if (!Number.isFinite(n)) unsupported(`the number "${v}"`);
  return n;
};
// A length that may be a percentage of `whole`.
const length = (v, whole, fallback) =>
  typeof v === 'string' && v.trim().endsWith('%') ? (num(v.trim().slice(0, -1)) / 100) * whole : num(v, fallback);

const multiply = ([a, b, c, d, e, f], [A, B, C, D, E, F]) =>
  [a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f];
const IDENTITY = [1, 0, 0, 1, 0, 0];

function parseTransform(text) {
  let m = IDENTITY;
  const re = /(matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\)/g;
  let rest = text;
  for (const [all, kind, args] of text.matchAll(re)) {
    rest = rest.replace(all, '');
    const v = args.trim().split(/[\s,]+/).filter(Boolean).map((x) => num(x));
    const rad = ((v[0] || 0) * Math.PI) / 180;
    let t;
    if (kind === 'matrix' && v.length === 6) t = v;
    else if (kind === 'translate') t = [1, 0, 0, 1, v[0] || 0, v[1] || 0];
    else if (kind === 'scale') t = [v[0] ?? 1, 0, 0, v[1] ?? v[0] ?? 1, 0, 0];
    else if (kind === 'rotate') {
      const [cx, cy] = [v[1] || 0, v[2] || 0];
      const c = Math.cos(rad), s = Math.sin(rad);
      t = [c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy];
    } else if (kind === 'skewX') t = [1, 0, Math.tan(rad), 1, 0, 0];
    else if (kind === 'skewY') t = [1, Math.tan(rad), 0, 1, 0, 0];
    else unsupported(`the transform "${all}"`);
    m = multiply(m, t);
  }
  if (rest.replace(/[\s,]/g, '')) unsupported(`the transform "${text}"`);
  return m;
}

// Box `box` ([x0, y0, x1, y1]) grown to hold (x, y).
function extend(box, x, y) {
  box[0] = Math.min(box[0], x), box[1] = Math.min(box[1], y);
  box[2] = Math.max(box[2], x), box[3] = Math.max(box[3], y);
}

// A cubic curve into `box`: its end and its extremes along each axis.
function extendCubic(box, x0, y0, x1, y1, x2, y2, x3, y3) {
  for (const [p0, p1, p2, p3] of [[x0, x1, x2, x3], [y0, y1, y2, y3]]) {
    const a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    const roots = Math.abs(a) < 1e-12 ? (Math.abs(b) < 1e-12 ? [] : [-c / b])
      : ((q) => (q < 0 ? [] : [(-b + Math.sqrt(q)) / (2 * a), (-b - Math.sqrt(q)) / (2 * a)]))(b * b - 4 * a * c);
    for (const t of roots) {
      if (!(t > 0 && t < 1)) continue;
      const u = 1 - t, at = (q0, q1, q2, q3) => u * u * u * q0 + 3 * u * u * t * q1 + 3 * u * t * t * q2 + t * t * t * q3;
      extend(box, at(x0, x1, x2, x3), at(y0, y1, y2, y3));
    }
  }
  extend(box, x3, y3);
}

// A quadratic curve, raised to the cubic of the same shape.
const extendQuad = (box, x0, y0, qx, qy, x1, y1) =>
  extendCubic(box, x0, y0, x0 + (2 / 3) * (qx - x0), y0 + (2 / 3) * (qy - y0), x1 + (2 / 3) * (qx - x1), y1 + (2 / 3) * (qy - y1), x1, y1);

// An elliptical arc: endpoint to centre form (SVG's implementation notes),
// then sampled.
function extendArc(box, x0, y0, rx, ry, angle, large, sweep, x1, y1) {
  rx = Math.abs(rx), ry = Math.abs(ry);
  if (!rx || !ry) return extend(box, x1, y1);
  const phi = (angle * Math.PI) / 180, cos = Math.cos(phi), sin = Math.sin(phi);
  const dx = (x0 - x1) / 2, dy = (y0 - y1) / 2;
  const px = cos * dx + sin * dy, py = -sin * dx + cos * dy;
  const k = (px * px) / (rx * rx) + (py * py) / (ry * ry);
  if (k > 1) rx *= Math.sqrt(k), ry *= Math.sqrt(k);
  const s = (large === sweep ? -1 : 1) *
    Math.sqrt(Math.max(0, (rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px) / (rx * rx * py * py + ry * ry * px * px)));
  const qx = (s * rx * py) / ry, qy = (-s * ry * px) / rx;
  const ox = cos * qx - sin * qy + (x0 + x1) / 2, oy = sin * qx + cos * qy + (y0 + y1) / 2;
  const ang = (ux, uy) => Math.atan2(uy, ux);
  const a0 = ang((px - qx) / rx, (py - qy) / ry);
  let da = ang((-px - qx) / rx, (-py - qy) / ry) - a0;
  if (sweep && da < 0) da += 2 * Math.PI;
  if (!sweep && da > 0) da -= 2 * Math.PI;
  for (let n = 1; n <= 64; n++) {
    const a = a0 + (da * n) / 64, ex = rx * Math.cos(a), ey = ry * Math.sin(a);
    extend(box, ox + cos * ex - sin * ey, oy + sin * ex + cos * ey);
  }
}

const PATH_TOKEN = /[MmLlHhVvCcSsQqTtAaZz]|[+-]?(?:\d*\.\d+|\d+\.?)(?:[eE][+-]?\d+)?/g;

// The tokens of path data `d`, read in turn.
class PathTokens {
  constructor(d) {
    if (d.replace(PATH_TOKEN, '').replace(/[\s,]/g, '')) unsupported(`path data "${d.slice(0, 40)}"`);
    this.d = d;
    this.tokens = d.match(PATH_TOKEN) || [];
    this.i = 0;
  }

  get left() { return this.i < this.tokens.length; }

  // The next token when it is a command, else null.
  command() {
    return /[a-z]/i.test(this.tokens[this.i]) ? this.tokens[this.i++] : null;
  }

  number() {
    if (!this.left || /[a-z]/i.test(this.tokens[this.i])) unsupported(`path data "${this.d.slice(0, 40)}"`);
    return Number(this.tokens[this.i++]);
  }

  // Arc flags may be written without separators ("a5 5 0 011 1").
  flag() {
    const t = this.tokens[this.i];
    if (t === '0' || t === '1') return Number(this.tokens[this.i++]);
    if (/^[01]/.test(t)) {
      this.tokens[this.i] = t.slice(1);
      return Number(t[0]);
    }
    return unsupported(`an arc flag in "${this.d.slice(0, 40)}"`);
  }
}

// The box [x0, y0, x1, y1] around path data (curves by their extremes).
export function pathBox(d) {
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  const read = new PathTokens(d);
  // The pen, the subpath's start, the last control point and command.
  const at = { cmd: '', x: 0, y: 0, sx: 0, sy: 0, cx: 0, cy: 0, prev: '' };
  while (read.left) {
    const cmd = read.command();
    if (cmd) at.cmd = cmd;
    else if (!at.cmd) unsupported(`path data "${d.slice(0, 40)}"`);
    pathSegment(box, read, at);
  }
  return box;
}

// One segment of command `at.cmd` from the pen at `at` into `box`.
function pathSegment(box, read, at) {
  const { cmd, x, y } = at;
  const rel = cmd === cmd.toLowerCase(), ox = rel ? x : 0, oy = rel ? y : 0, C = cmd.toUpperCase();
  const next = () => read.number();
  const mirrored = (kinds) => (kinds.includes(at.prev) ? [2 * x - at.cx, 2 * y - at.cy] : [x, y]);
  if (C === 'Z') {
    at.x = at.sx, at.y = at.sy;
  } else if (C === 'M' || C === 'L' || C === 'T') {
    const nx = next() + ox, ny = next() + oy;
    if (C === 'T') {
      const [qx, qy] = mirrored(['Q', 'T']);
      extendQuad(box, x, y, qx, qy, nx, ny);
      at.cx = qx, at.cy = qy;
    }
    at.x = nx, at.y = ny;
    extend(box, nx, ny);
    if (C === 'M') {
      at.sx = nx, at.sy = ny;
      at.cmd = rel ? 'l' : 'L';
    }
  } else if (C === 'H' || C === 'V') {
    if (C === 'H') at.x = next() + ox;
    else at.y = next() + oy;
    extend(box, at.x, at.y);
  } else if (C === 'C' || C === 'S') {
    const [x1, y1] = C === 'C' ? [next() + ox, next() + oy] : mirrored(['C', 'S']);
    const x2 = next() + ox, y2 = next() + oy, nx = next() + ox, ny = next() + oy;
    extendCubic(box, x, y, x1, y1, x2, y2, nx, ny);
    at.cx = x2, at.cy = y2, at.x = nx, at.y = ny;
  } else if (C === 'Q') {
    const qx = next() + ox, qy = next() + oy, nx = next() + ox, ny = next() + oy;
    extendQuad(box, x, y, qx, qy, nx, ny);
    at.cx = qx, at.cy = qy, at.x = nx, at.y = ny;
  } else if (C === 'A') {
    const rx = next(), ry = next(), angle = next(), large = read.flag(), sweep = read.flag();
    const nx = next() + ox, ny = next() + oy;
    extendArc(box, x, y, rx, ry, angle, large, sweep, nx, ny);
    at.x = nx, at.y = ny;
  } else unsupported(`the path command "${cmd}"`);
  at.prev = C;
}

// ---- the drawing list --------------------------------------------------------

const INHERITED = {
  fill: '#000', 'fill-opacity': '1', 'fill-rule': 'nonzero', stroke: 'none', 'stroke-opacity': '1', 'stroke-width': '1',
  'stroke-linecap': 'butt', 'stroke-linejoin': 'miter', 'stroke-miterlimit': '4', 'stroke-dasharray': 'none',
  'font-family': 'sans-serif', 'font-weight': '400', 'font-size': '16', 'text-anchor': 'start',
};
const OWN = new Set(['id', 'x', 'y', 'width', 'height', 'rx', 'ry', 'r', 'cx', 'cy', 'd', 'transform', 'opacity', 'clip-path',
  'filter', 'href', 'xlink:href', 'xmlns', 'xmlns:xlink', 'viewBox', 'preserveAspectRatio', 'version']);
const SKIPPED = new Set(['defs', 'title', 'desc', 'metadata', 'linearGradient', 'radialGradient', 'pattern', 'clipPath', 'filter']);

const DRAWN = ['g', 'use', 'path', 'rect', 'circle', 'ellipse', 'text'];

const inherit = (style, a) => {
  let out = style;
  for (const k in a) {
    if (k in INHERITED) out = out === style ? { ...style, [k]: a[k] } : Object.assign(out, { [k]: a[k] });
    else if (!OWN.has(k) && !k.startsWith('xmlns')) unsupported(`the attribute ${k}`);
  }
  return out;
};

// The style an element starts from the defaults (the root, a pattern's
// content): its own presentation attributes over them.
const ownStyle = (a) => inherit(INHERITED, Object.fromEntries(Object.entries(a).filter(([k]) => k in INHERITED)));

const f = (...v) => v.map((n) => round(n)).join(' ');

// An element's geometry: path data and its box, or null (nothing drawn).
function geometry(n) {
  const a = n.a;
  if (n.tag === 'path') return a.d && a.d.trim() ? { d: a.d, box: pathBox(a.d) } : null;
  if (n.tag === 'rect') {
    const x = num(a.x), y = num(a.y), w = num(a.width), h = num(a.height);
    if (!(w > 0 && h > 0)) return null;
    let rx = a.rx !== undefined ? num(a.rx) : undefined, ry = a.ry !== undefined ? num(a.ry) : undefined;
    rx = Math.min(w / 2, Math.max(0, rx ?? ry ?? 0));
    ry = Math.min(h / 2, Math.max(0, ry ?? rx));
    const d = rx && ry
      ? `M${f(x + rx, y)}H${f(x + w - rx)}A${f(rx, ry)} 0 0 1 ${f(x + w, y + ry)}V${f(y + h - ry)}A${f(rx, ry)} 0 0 1 ${f(x + w - rx, y + h)}` +
        `H${f(x + rx)}A${f(rx, ry)} 0 0 1 ${f(x, y + h - ry)}V${f(y + ry)}A${f(rx, ry)} 0 0 1 ${f(x + rx, y)}Z`
      : `M${f(x, y)}H${f(x + w)}V${f(y + h)}H${f(x)}Z`;
    return { d, box: [x, y, x + w, y + h] };
  }
  if (n.tag === 'circle' || n.tag === 'ellipse') {
    const cx = num(a.cx), cy = num(a.cy);
    const rx = n.tag === 'circle' ? num(a.r) : num(a.rx), ry = n.tag === 'circle' ? rx : num(a.ry);
    if (!(rx > 0 && ry > 0)) return null;
    const d = `M${f(cx - rx, cy)}A${f(rx, ry)} 0 1 0 ${f(cx + rx, cy)}A${f(rx, ry)} 0 1 0 ${f(cx - rx, cy)}Z`;
    return { d, box: [cx - rx, cy - ry, cx + rx, cy + ry] };
  }
  return unsupported(`<${n.tag}>`);
}

function color(text, opacity = 1) {
  const t = text.trim();
  const m = t.match(/^#([0-9a-f]{3}|[0-9a-f]{6})$/i);
  if (!m) unsupported(`the colour "${text}"`);
  const h = m[1].length === 3 ? [...m[1]].map((c) => c + c).join('') : m[1];
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
  const a = Math.min(1, Math.max(0, opacity));
  return a >= 1 ? `#${h.toLowerCase()}` : `rgba(${r},${g},${b},${round(a)})`;
}

class Compiler {
  constructor(root) {
    this.ids = new Map();
    const collect = (n) => {
      if (n.a.id) this.ids.set(n.a.id, n);
      n.kids.forEach(collect);
    };
    collect(root);
    this.root = root;
    this.viewport = [0, 0];
    this.blurs = false;
  }

  ref(value, tags) {
    const m = /^url\(\s*#([^)\s]+)\s*\)$/.exec(value.trim()) || /^#(.+)$/.exec(value.trim());
    const n = m && this.ids.get(m[1]);
    if (!n || !tags.includes(n.tag)) unsupported(`the reference "${value}"`);
    return n;
  }

  compile() {
    const a = this.root.a;
    const w = num(a.width, NaN), h = num(a.height, NaN);
    if (!(w > 0 && h > 0)) unsupported('the root needs a width and a height in pixels');
    const vb = a.viewBox ? a.viewBox.trim().split(/[\s,]+/).map((v) => num(v)) : [0, 0, w, h];
    if (vb.length !== 4 || !(vb[2] > 0 && vb[3] > 0)) unsupported(`the viewBox "${a.viewBox}"`);
    this.viewport = [vb[2], vb[3]];
    const ops = [];
    const aspect = (a.preserveAspectRatio || 'xMidYMid meet').trim();
    let sx = w / vb[2], sy = h / vb[3], tx = 0, ty = 0;
    if (aspect !== 'none') {
      const m = aspect.match(/^x(Min|Mid|Max)Y(Min|Mid|Max)(?:\s+(meet|slice))?$/);
      if (!m) unsupported(`preserveAspectRatio "${aspect}"`);
      const k = m[3] === 'slice' ? Math.max(sx, sy) : Math.min(sx, sy);
      const at = { Min: 0, Mid: 0.5, Max: 1 };
      tx = (w - vb[2] * k) * at[m[1]], ty = (h - vb[3] * k) * at[m[2]];
      sx = sy = k;
    }
    if (sx !== 1 || sy !== 1 || tx || ty || vb[0] || vb[1]) ops.push(['m', ...[sx, 0, 0, sy, tx - vb[0] * sx, ty - vb[1] * sy].map(round)]);
    const style = ownStyle(a);
    for (const k of this.root.kids) this.node(k, style, ops);
    // blur: it needs the canvas's filters (the page draws it from its file where there are none).
    return this.blurs ? { w, h, ops, blur: true } : { w, h, ops };
  }

  // Draws element `n` into `ops` with the inherited `style`.
  node(n, style, ops) {
    if (SKIPPED.has(n.tag)) return;
    if (n.tag === 'svg') unsupported('a nested <svg>');
    const a = n.a;
    const own = inherit(style, a);
    const opacity = Math.min(1, Math.max(0, num(a.opacity, 1)));
    if (opacity <= 0) return;
    const wrap = [];
    if (a.transform) wrap.push(['m', ...parseTransform(a.transform).map(round)]);
    if (n.tag === 'use') {
      const x = num(a.x), y = num(a.y);
      if (x || y) wrap.push(['m', 1, 0, 0, 1, round(x), round(y)]);
    }
    if (a['clip-path'] && a['clip-path'] !== 'none') wrap.push(this.clip(this.ref(a['clip-path'], ['clipPath'])));
    if (a.filter && a.filter !== 'none') wrap.push(this.blur(this.ref(a.filter, ['filter'])));
    const body = [];
    let alpha = 1;
    if (n.tag === 'g' || n.tag === 'use') {
      const kids = n.tag === 'use' ? [this.ref(a.href ?? a['xlink:href'] ?? '', DRAWN)] : n.kids;
      for (const k of kids) this.node(k, own, body);
    } else if (n.tag === 'text') {
      this.text(n, own, body);
    } else {
      const g = geometry(n);
      if (!g) return;
      const fills = own.fill !== 'none', strokes = own.stroke !== 'none' && num(own['stroke-width']) > 0;
      // One paint: the opacity goes into its alpha; both overlap, so they go on a layer.
      if (fills !== strokes) alpha = opacity;
      if (fills) {
        const p = this.paint(own.fill, g.box, num(own['fill-opacity'], 1) * alpha, false);
        if (p) body.push(['f', g.d, p[0], p[1], own['fill-rule'] === 'evenodd' ? 1 : 0]);
      }
      if (strokes) {
        const p = this.paint(own.stroke, g.box, num(own['stroke-opacity'], 1) * alpha, true);
        const dash = own['stroke-dasharray'] === 'none' ? 0 : own['stroke-dasharray'].trim().split(/[\s,]+/).map((v) => num(v));
        if (p) {
          body.push(['k', g.d, p[0], p[1], num(own['stroke-width']), own['stroke-linecap'], own['stroke-linejoin'],
            num(own['stroke-miterlimit'], 4), dash && dash.some((v) => v > 0) ? (dash.length % 2 ? [...dash, ...dash] : dash) : 0]);
        }
      }
    }
    if (!body.length) return;
    const layered = opacity < 1 && alpha === 1;
    if (layered) body.unshift(['o', round(opacity)]), body.push(['O']);
    if (wrap.length) ops.push(['s'], ...wrap, ...body, ['r']);
    else ops.push(...body);
  }

  text(n, s, ops) {
    if (n.kids.length) unsupported('text with child elements');
    if (s.stroke !== 'none') unsupported('stroked text');
    const str = n.text.replace(/\s+/g, ' ').trim();
    if (!str || s.fill === 'none') return;
    const p = this.paint(s.fill, [0, 0, 0, 0], num(s['fill-opacity'], 1), false);
    if (!p) return;
    const align = { start: 'left', middle: 'center', end: 'right' }[s['text-anchor']];
    if (!align || typeof p[0] !== 'string') unsupported('text of that anchor or paint');
    ops.push(['t', str, round(num(n.a.x)), round(num(n.a.y)), `${s['font-weight']} ${num(s['font-size'])}px ${s['font-family']}`, align, p[0], round(p[1])]);
  }

  // A paint and its alpha for a shape with box `box`: [paint, alpha], or null for none.
  paint(value, box, alpha, stroke) {
    const v = value.trim();
    if (v === 'none' || alpha <= 0) return null;
    if (!v.startsWith('url(')) return [color(v), round(alpha)];
    const n = this.ref(v, ['linearGradient', 'radialGradient', 'pattern']);
    if (n.tag === 'pattern') return [this.pattern(n), round(alpha)];
    const p = this.gradient(n, box, stroke);
    return p && [p, round(alpha)];
  }

  stops(n) {
    let last = 0;
    return n.kids.filter((k) => k.tag === 'stop').map((k) => {
      const o = k.a.offset ?? '0';
      last = Math.max(last, Math.min(1, Math.max(0, o.trim().endsWith('%') ? num(o.trim().slice(0, -1)) / 100 : num(o))));
      return [round(last), color(k.a['stop-color'] ?? '#000', num(k.a['stop-opacity'], 1))];
    });
  }

  // A gradient in the shape's user space: { l: [x1, y1, x2, y2] } or { r: [cx,
  // cy, r, fx, fy], m?: the matrix from its own space to user space }, with
  // its stops; a colour where it has one stop or no extent; null for none.
  gradient(n, [x0, y0, x1, y1], stroke) {
    if (n.a.href || n.a['xlink:href'] || n.a.gradientTransform || (n.a.spreadMethod && n.a.spreadMethod !== 'pad')) {
      unsupported(`gradient ${n.a.id}'s attributes`);
    }
    const s = this.stops(n);
    if (!s.length) return null;
    if (s.length === 1) return s[0][1];
    const user = n.a.gradientUnits === 'userSpaceOnUse';
    const bw = x1 - x0, bh = y1 - y0;
    if (!user && !(bw > 0 && bh > 0)) return null; // no box: not painted
    const [vw, vh] = user ? this.viewport : [1, 1];
    const L = (k, whole, def) => length(n.a[k], whole, def);
    if (n.tag === 'linearGradient') {
      const [ax, ay, bx, by] = [L('x1', vw, 0), L('y1', vh, 0), L('x2', vw, user ? vw : 1), L('y2', vh, 0)];
      const dx = bx - ax, dy = by - ay, dd = dx * dx + dy * dy;
      if (!dd) return s[s.length - 1][1];
      if (user) return { l: [ax, ay, bx, by].map(round), s };
      // The same colour lines in user space: the gradient of the colour's
      // position, from the first point.
      const gx = dx / (bw * dd), gy = dy / (bh * dd), gg = gx * gx + gy * gy;
      const px = x0 + ax * bw, py = y0 + ay * bh;
      return { l: [px, py, px + gx / gg, py + gy / gg].map(round), s };
    }
    const whole = Math.sqrt((vw * vw + vh * vh) / 2);
    const cx = L('cx', vw, user ? vw / 2 : 0.5), cy = L('cy', vh, user ? vh / 2 : 0.5), r = L('r', whole, user ? whole / 2 : 0.5);
    const fx = n.a.fx !== undefined ? L('fx', vw, cx) : cx, fy = n.a.fy !== undefined ? L('fy', vh, cy) : cy;
    if (!(r > 0)) return s[s.length - 1][1];
    if (user) return { r: [cx, cy, r, fx, fy].map(round), s };
    if (Math.abs(bw - bh) < 1e-9) return { r: [x0 + cx * bw, y0 + cy * bh, r * bw, x0 + fx * bw, y0 + fy * bh].map(round), s };
    if (stroke) unsupported('a stroke with a radial gradient on an oblong box');
    return { r: [cx, cy, r, fx, fy].map(round), m: [bw, 0, 0, bh, x0, y0].map(round), s };
  }

  pattern(n) {
    const a = n.a;
    if (a.patternUnits !== 'userSpaceOnUse' || a.patternContentUnits || a.viewBox || a.href || a['xlink:href']) {
      unsupported(`pattern ${a.id}'s attributes`);
    }
    const w = num(a.width), h = num(a.height);
    const m = multiply(a.patternTransform ? parseTransform(a.patternTransform) : IDENTITY, [1, 0, 0, 1, num(a.x), num(a.y)]);
    const ops = [];
    const style = ownStyle(a);
    for (const k of n.kids) this.node(k, style, ops);
    return { p: { w, h, m: m.map(round), ops } };
  }

  clip(n) {
    if (n.a.clipPathUnits && n.a.clipPathUnits !== 'userSpaceOnUse') unsupported('clipPathUnits');
    const shapes = n.kids.filter((k) => !SKIPPED.has(k.tag));
    if (shapes.length !== 1 || shapes[0].a.transform || shapes[0].a['clip-path']) unsupported('a clip path not of one plain shape');
    const g = geometry(shapes[0]);
    return ['c', g ? g.d : 'M0 0Z', (shapes[0].a['clip-rule'] ?? n.a['clip-rule']) === 'evenodd' ? 1 : 0];
  }

  blur(n) {
    const [fe, ...more] = n.kids;
    if (!fe || more.length || fe.tag !== 'feGaussianBlur' || n.a.filterUnits !== 'userSpaceOnUse' || fe.a.in || fe.a.edgeMode) {
      unsupported(`filter ${n.a.id}`);
    }
    const sd = fe.a.stdDeviation.trim().split(/[\s,]+/).map((v) => num(v));
    if (sd.length > 1 && sd[1] !== sd[0]) unsupported('a blur of two deviations');
    this.blurs = true;
    return ['b', ...[sd[0], num(n.a.x), num(n.a.y), num(n.a.width), num(n.a.height)].map(round)];
  }
}

export function compilePicture(text) {
  return new Compiler(parseXml(text)).compile();
}

// Pictures in name order, a pack for each run of names with one prefix (the
// part before the first "_": a screen's pictures share it), split where a
// pack is full.
function group(pictures) {
  const groups = [];
  let now = [];
  const prefixOf = (p) => p.name.split('_')[0];
  for (const p of pictures) {
    const full = now.length >= PACK_PICTURES;
    const newGroup = now.length >= PACK_MIN && prefixOf(p) !== prefixOf(now[now.length - 1]);
    if (now.length && (full || newGroup)) {
      groups.push(now);
      now = [];
    }
    now.push(p);
  }
  if (now.length) groups.push(now);
  return groups;
}

export function buildPacks(inputs) {
  const files = [], index = {}, skipped = [], compiled = [], blurred = [], pictures = {};
  const sorted = [...inputs].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  for (const input of sorted) {
    try {
      const picture = compilePicture(input.text);
      compiled.push({ name: input.name, picture });
      pictures[input.name] = picture;
      if (picture.blur) blurred.push(input.name);
    } catch (e) {
      if (!(e instanceof Unsupported)) throw e;
      skipped.push([input.name, e.message]);
    }
  }
  group(compiled).forEach((pictures, n) => {
    const file = `pictures-${String(n).padStart(2, '0')}.json`;
    const pack = {};
    for (const { name, picture } of pictures) {
      pack[name] = picture;
      index[name] = [file, picture.w, picture.h];
    }
    files.push([file, JSON.stringify(pack)]);
  });
  return { files, index, skipped, blurred, pictures };
}
