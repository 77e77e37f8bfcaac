// Joins the art's SVG pictures into a few sheets. The browser reads every
// SVG file into a document of its own on the main thread, a few
// milliseconds each whatever its size; a sheet of a dozen pictures costs
// about as much as one. Each picture keeps its own viewport (a nested <svg>
// at its place, its ids prefixed so that none clash), so it draws from the
// sheet as it would from its file.
//
// buildSheets([{ name, text }]) gives { files: [[file name, text]],
// places: { name: [file name, x, y, width, height] } }.
export const SHEET_PICTURES = 16; // pictures in a sheet at most
const SHEET_MIN = 6; // ... and at least this many before a new group starts one
const SHEET_WIDTH = 2048; // a row's width (pictures wider get a row of their own)
const GAP = 4; // between pictures, so that no edge bleeds into the next

const attr = (tag, name) => {
  const m = tag.match(new RegExp(`\\s${name}="([^"]*)"`));
  return m ? m[1] : null;
};

// The root's place-related attributes and the picture's content, ids prefixed.
function parse({ name, text }, prefix) {
  const root = text.match(/<svg\b[^>]*>/);
  const end = text.lastIndexOf('</svg>');
  if (!root || end < 0) throw new Error(`${name}.svg: no <svg> element`);
  const width = Number(attr(root[0], 'width')), height = Number(attr(root[0], 'height'));
  if (!(width > 0 && height > 0)) throw new Error(`${name}.svg: the root needs a width and a height in pixels`);
  const body = text.slice(root.index + root[0].length, end)
    .replace(/\bid="([^"]+)"/g, `id="${prefix}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${prefix}$1"`);
  return {
    name, width, height, body,
    viewBox: attr(root[0], 'viewBox') || `0 0 ${width} ${height}`,
    aspect: attr(root[0], 'preserveAspectRatio'),
  };
}

// Pictures in name order, a sheet for each run of names with one prefix
// (the part before the first "_": a screen's pictures share it), split
// where a sheet is full.
function group(pictures) {
  const groups = [];
  let now = [];
  const prefixOf = (p) => p.name.split('_')[0];
  for (const p of pictures) {
    const full = now.length >= SHEET_PICTURES;
    const newGroup = now.length >= SHEET_MIN && prefixOf(p) !== prefixOf(now[now.length - 1]);
    if (now.length && (full || newGroup)) {
      groups.push(now);
      now = [];
    }
    now.push(p);
  }
  if (now.length) groups.push(now);
  return groups;
}

export function buildSheets(inputs) {
  const files = [], places = {};
  const sorted = [...inputs].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  group(sorted).forEach((pictures, n) => {
    const file = `sheet-${String(n).padStart(2, '0')}.svg`;
    let x = 0, y = 0, row = 0, width = 0;
    const parts = [];
    pictures.forEach((input, i) => {
      const p = parse(input, `p${i}-`);
      if (x > 0 && x + p.width > SHEET_WIDTH) {
        x = 0;
        y += row + GAP;
        row = 0;
      }
      parts.push(`<svg x="${x}" y="${y}" width="${p.width}" height="${p.height}" viewBox="${p.viewBox}"` +
        `${p.aspect ? ` preserveAspectRatio="${p.aspect}"` : ''}>${p.body}</svg>`);
      places[p.name] = [file, x, y, p.width, p.height];
      x += p.width + GAP;
      row = Math.max(row, p.height);
      width = Math.max(width, x - GAP);
    });
    const height = y + row;
    files.push([file, '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ' +
      `width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n${parts.join('\n')}\n</svg>\n`]);
  });
  return { files, places };
}
