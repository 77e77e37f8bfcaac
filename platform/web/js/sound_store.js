// The samples of one finished sound as kept on the device: a 16-byte header
// (the tag "PBS1", the sample rate, the sample count, a checksum of the
// samples) and then the samples as 32-bit floats. decode() refuses
// anything damaged (cut short, another rate, a wrong checksum), so damaged
// data is made again and never played.
const TAG = 0x31534250; // "PBS1", little-endian
const HEADER = 16;

// FNV-1a over the samples' 32-bit words.
function checksum(words) {
  let h = 0x811c9dc5;
  for (let i = 0; i < words.length; i++) h = Math.imul(h ^ words[i], 16777619);
  return h >>> 0;
}

// An ArrayBuffer holding `samples` (a Float32Array) at `rate`.
export function encodeSound(samples, rate) {
  const buf = new ArrayBuffer(HEADER + samples.length * 4);
  const head = new Uint32Array(buf, 0, 4);
  new Float32Array(buf, HEADER).set(samples);
  head[0] = TAG;
  head[1] = rate;
  head[2] = samples.length;
  head[3] = checksum(new Uint32Array(buf, HEADER));
  return buf;
}

// The samples kept in `buf` for `rate`, or null when they are damaged.
export function decodeSound(buf, rate) {
  if (!(buf instanceof ArrayBuffer) || buf.byteLength < HEADER || buf.byteLength % 4) return null;
  const head = new Uint32Array(buf, 0, 4);
  const count = (buf.byteLength - HEADER) / 4;
  if (head[0] !== TAG || head[1] !== rate || head[2] !== count || count === 0) return null;
  if (checksum(new Uint32Array(buf, HEADER)) !== head[3]) return null;
  return new Float32Array(buf, HEADER);
}
