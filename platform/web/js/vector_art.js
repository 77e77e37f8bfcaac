// Draws the art's pictures from their drawing lists (made by the build's
// art_compile.mjs from our SVG files) on a 2D context: the page's canvases
// and a worker's OffscreenCanvas alike, so that large pictures are drawn
// off the main thread. A picture is { w, h, ops } in its own pixels, ops:
//
//   ['s'], ['r']                 save, restore
//   ['m', a, b, c, d, e, f]      transform
//   ['c', path, evenodd]         clip to a path
//   ['b', deviation, x, y, w, h] blur what follows, within that box
//   ['o', alpha] ... ['O']       what lies between on a layer, laid down at alpha
//   ['f', path, paint, alpha, evenodd]
//   ['k', path, paint, alpha, width, cap, join, miter limit, dashes or 0]
//   ['t', text, x, y, font, align, colour, alpha]
//
// A path is SVG path data; a paint a CSS colour, { l: [x1, y1, x2, y2], s }
// or { r: [cx, cy, r, fx, fy], s, m? } (stops s: [[offset, colour]]; m:
// where the gradient's own space lies in user space), or { p: { w, h, m,
// ops } }, a tile of w x h repeated, placed by m.

// A canvas of that size: the page's own kind, or an OffscreenCanvas in a
// worker (which has no document).
export const makeCanvas = (w, h) => {
  if (typeof document === 'undefined') return new OffscreenCanvas(w, h);
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
};

// Whether this browser's canvases blur (ctx.filter); where they do not, the
// page draws the pictures with a blur from their SVG files.
export function canvasBlurs() {
  try {
    return typeof makeCanvas(1, 1).getContext('2d').filter === 'string';
  } catch {
    return false;
  }
}

const paths = new WeakMap(); // op -> its Path2D
const gradients = new WeakMap(); // paint -> CanvasGradient

function pathOf(op) {
  let p = paths.get(op);
  if (!p) {
    p = new Path2D(op[1]);
    if (typeof op[2] === 'object' && op[2].m) {
      // Drawn in the gradient's own space: the path taken there.
      const [a, b, c, d, e, f] = op[2].m, det = a * d - b * c;
      const inside = new Path2D();
      inside.addPath(p, { a: d / det, b: -b / det, c: -c / det, d: a / det, e: (c * f - d * e) / det, f: (b * e - a * f) / det });
      p = inside;
    }
    paths.set(op, p);
  }
  return p;
}

function gradientOf(ctx, g) {
  let out = gradients.get(g);
  if (!out) {
    out = g.l ? ctx.createLinearGradient(...g.l) : ctx.createRadialGradient(g.r[3], g.r[4], 0, g.r[0], g.r[1], g.r[2]);
    for (const [offset, colour] of g.s) out.addColorStop(offset, colour);
    gradients.set(g, out);
  }
  return out;
}

// Device pixels per unit of the context's user space.
const scaleOf = (ctx) => {
  const t = ctx.getTransform();
  return Math.sqrt(Math.abs(t.a * t.d - t.b * t.c)) || 1;
};

// The tile of pattern `p` drawn at the context's scale, repeated.
function patternOf(ctx, p) {
  const [a, b, c, d] = p.m;
  const k = scaleOf(ctx) * Math.sqrt(Math.abs(a * d - b * c));
  const tw = Math.max(1, Math.min(2048, Math.ceil(p.w * k))), th = Math.max(1, Math.min(2048, Math.ceil(p.h * k)));
  const tile = makeCanvas(tw, th);
  const tc = tile.getContext('2d');
  tc.setTransform(tw / p.w, 0, 0, th / p.h, 0, 0);
  run(tc, p.ops);
  const pattern = ctx.createPattern(tile, 'repeat');
  const sx = p.w / tw, sy = p.h / th;
  pattern.setTransform({ a: a * sx, b: b * sx, c: c * sy, d: d * sy, e: p.m[4], f: p.m[5] });
  return pattern;
}

// Sets the paint of op `op` (a fill or a stroke) on the context; true
// when it is drawn in the gradient's own space (the caller restores).
function usePaint(ctx, op, stroke) {
  const paint = op[2];
  let style;
  if (typeof paint === 'string') style = paint;
  else if (paint.p) style = patternOf(ctx, paint.p);
  else style = gradientOf(ctx, paint);
  if (stroke) ctx.strokeStyle = style;
  else ctx.fillStyle = style;
  ctx.globalAlpha = op[3];
  if (typeof paint === 'object' && paint.m) {
    ctx.save();
    ctx.transform(...paint.m);
    return true;
  }
  return false;
}

// Runs drawing list `ops` on `ctx` in its current user space.
function run(ctx, ops) {
  const layers = []; // [the context under a layer, its alpha]
  for (const op of ops) {
    switch (op[0]) {
      case 's': ctx.save(); break;
      case 'r': ctx.restore(); break;
      case 'm': ctx.transform(op[1], op[2], op[3], op[4], op[5], op[6]); break;
      case 'c': ctx.clip(pathOf(op), op[2] ? 'evenodd' : 'nonzero'); break;
      case 'b':
        ctx.beginPath();
        ctx.rect(op[2], op[3], op[4], op[5]);
        ctx.clip();
        ctx.filter = `blur(${op[1] * scaleOf(ctx)}px)`;
        break;
      case 'o': {
        const layer = makeCanvas(ctx.canvas.width, ctx.canvas.height).getContext('2d');
        layer.setTransform(ctx.getTransform());
        layers.push([ctx, op[1]]);
        ctx = layer;
        break;
      }
      case 'O': {
        const [under, alpha] = layers.pop();
        under.save();
        under.setTransform(1, 0, 0, 1, 0, 0);
        under.globalAlpha = alpha;
        under.drawImage(ctx.canvas, 0, 0);
        under.restore();
        ctx.canvas.width = ctx.canvas.height = 0; // its pixels freed at once
        ctx = under;
        break;
      }
      case 'f': {
        const own = usePaint(ctx, op, false);
        ctx.fill(pathOf(op), op[4] ? 'evenodd' : 'nonzero');
        if (own) ctx.restore();
        break;
      }
      case 'k':
        usePaint(ctx, op, true);
        ctx.lineWidth = op[4];
        ctx.lineCap = op[5];
        ctx.lineJoin = op[6];
        ctx.miterLimit = op[7];
        ctx.setLineDash(op[8] || []);
        ctx.stroke(pathOf(op));
        break;
      case 't':
        ctx.font = op[4];
        ctx.textAlign = op[5];
        ctx.textBaseline = 'alphabetic';
        ctx.fillStyle = op[6];
        ctx.globalAlpha = op[7];
        ctx.fillText(op[1], op[2], op[3]);
        break;
      default:
        break;
    }
  }
}

// Draws picture `pic` over the whole of `ctx`'s canvas (w x h pixels); with
// `part` ([x, y, width, height] in the picture's pixels) only that part.
export function drawPicture(ctx, pic, part, w, h) {
  const [px, py, pw, ph] = part || [0, 0, pic.w, pic.h];
  ctx.save();
  ctx.setTransform(w / pw, 0, 0, h / ph, (-px * w) / pw, (-py * h) / ph);
  run(ctx, pic.ops);
  ctx.restore();
}

// Multiplies the picture on canvas `c` by the colour (components 0 to 1),
// inside its shape.
export function tintCanvas(c, r, g, b) {
  const copy = makeCanvas(c.width, c.height);
  copy.getContext('2d').drawImage(c, 0, 0);
  const x = c.getContext('2d');
  const v = (n) => Math.round(Math.min(1, Math.max(0, n)) * 255);
  x.save();
  x.setTransform(1, 0, 0, 1, 0, 0);
  x.globalAlpha = 1;
  x.globalCompositeOperation = 'multiply';
  x.fillStyle = `rgb(${v(r)},${v(g)},${v(b)})`;
  x.fillRect(0, 0, c.width, c.height);
  x.globalCompositeOperation = 'destination-in';
  x.drawImage(copy, 0, 0);
  x.restore();
  copy.width = copy.height = 0;
}
