// What a wasm module's bytes are: its sections, and its code by origin (our
// folders, the C++ library by facility, the C library and the runtime),
// read from the function names of a build that keeps them
// (scripts/wasm-sizes.sh makes one). The optimiser folds identical
// functions under one name, so the groups are close, not exact.
//
//   node wasm_sizes.mjs MODULE.wasm SOURCE_ROOT [--top N]
import fs from 'node:fs';
import path from 'node:path';

const [file, root] = process.argv.slice(2);
const topIndex = process.argv.indexOf('--top');
const TOP = topIndex > 0 ? Number(process.argv[topIndex + 1]) : 3;
if (!file || !root) {
  console.error('usage: node wasm_sizes.mjs MODULE.wasm SOURCE_ROOT [--top N]');
  process.exit(2);
}

// --- the module: section sizes, function body sizes and names ------------------

function readModule(bytes) {
  let p = 8;
  const leb = () => {
    let r = 0, shift = 0, x;
    do { x = bytes[p++]; r += (x & 0x7f) * 2 ** shift; shift += 7; } while (x & 0x80);
    return r;
  };
  const text = (n) => bytes.subarray(p, (p += n)).toString('utf8');
  const SECTION = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element', 'code', 'data', 'data count'];
  const sections = [], bodies = [], names = new Map();
  let imported = 0;
  while (p < bytes.length) {
    const id = bytes[p++], size = leb(), end = p + size;
    const custom = id === 0 ? text(leb()) : '';
    sections.push({ name: custom ? `custom "${custom}"` : SECTION[id], size });
    if (id === 2) {
      for (let n = leb(); n > 0; n--) {
        text(leb()); text(leb());
        const kind = bytes[p++];
        if (kind === 0) { leb(); imported++; }
        else if (kind === 1) { p++; if (leb() & 1) leb(); else leb(); }
        else if (kind === 2) { if (leb() & 1) { leb(); leb(); } else leb(); }
        else p += 2;
      }
    } else if (id === 10) {
      for (let n = leb(); n > 0; n--) { const len = leb(); bodies.push(len); p += len; }
    } else if (custom === 'name') {
      while (p < end) {
        const sub = bytes[p++], subEnd = leb() + p;
        if (sub === 1) for (let n = leb(); n > 0; n--) { const index = leb(); names.set(index, text(leb())); }
        p = subEnd;
      }
    }
    p = end;
  }
  return { sections, functions: bodies.map((size, i) => ({ size, name: names.get(imported + i) || '' })) };
}

// --- where a name comes from ------------------------------------------------------

// Our identifiers and the folder that defines them: types and namespaces
// (where a header declares them), and functions defined at a line's start.
function sourceIndex() {
  const types = new Map(), functions = new Map();
  const FOLDERS = ['app', 'scenes', 'shell', 'audio', 'gunrange', 'explosives', 'scifi', 'gadgets', 'menufx', 'ads', 'content', 'platform'];
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, f.name);
      if (f.isDirectory()) walk(full);
      else if (/\.(h|cpp)$/.test(f.name)) {
        const folder = path.relative(root, dir).split(path.sep).slice(0, 2).join('/').replace(/^(?!platform\/)([^/]+)\/.*/, '$1');
        sources.push({ folder, header: f.name.endsWith('.h'), src: fs.readFileSync(full, 'utf8') });
      }
    }
  };
  const sources = [];
  for (const f of FOLDERS) if (fs.existsSync(path.join(root, f))) walk(path.join(root, f));
  for (const { folder, header, src } of sources)
    for (const m of src.matchAll(/^\s*(?:class|struct|namespace)\s+(\w+)\b(?!\s*;)/gm)) if (!types.has(m[1]) || header) types.set(m[1], folder);
  for (const { folder, src } of sources)
    for (const m of src.matchAll(/^[A-Za-z][\w:<>,*&" ]*?\b(\w+)\([^;{]*(\{|$)/gm)) if (!functions.has(m[1])) functions.set(m[1], folder);
  return { types, functions };
}

// The qualified name of a function, without its parameters or return type.
function qualified(name) {
  let depth = 0, start = 0;
  for (let i = 0; i < name.length; i++) {
    const c = name[i];
    if (c === ' ' && depth === 0) start = i + 1; // after a return type
    else if (c === '<' || c === '(') {
      if (c === '(' && depth === 0 && !name.startsWith('(anonymous', i)) return name.slice(start, i);
      depth++;
    } else if (c === '>' || c === ')') depth--;
  }
  return name.slice(start);
}

// Told apart by the function's own name (its template arguments aside).
const LIBCXX = [
  ['std::function', /^std::__2::(__function::|function$)/],
  ['sorting', /__(inplace_merge|stable_sort|sort|insertion_sort|merge_move|buffered_inplace|introsort|partial_sort)|std::__2::rotate/],
  ['hash tables', /__hash_table|unordered_|__next_prime/],
  ['trees (map, set)', /__tree|std::__2::(map|set|multimap)$/],
  ['vectors', /std::__2::(vector|__split_buffer|__vector_base)/],
  ['strings', /basic_string|char_traits|to_string/],
  ['number text (to_chars, from_chars)', /to_chars|from_chars|__itoa|__u(32|64)toa/],
];
const LIBC = [
  ['printf, strtod', /printf|strto|scanf|__floatscan|scanexp|__intscan|__shgetc|__shlim|pop_arg|fmt_|^out$|^pad$|getint|decfloat|hexfloat/],
  ['long double arithmetic', /tf\d$|tf2$|tfdf|dftf|tfsi|sitf|l$/],
  ['math', /^(__)?(rem_pio2|sin|cos|tan|exp|log|pow|atan|asin|acos|fmod|sqrt|floor|ceil|round|lround|scalbn|expo|cbrt|hypot|sinh|cosh|tanh|frexp|copysign)/],
  ['malloc', /malloc|free$|claim_more|attempt_allocate|sbrk|emmalloc|memalign|calloc|realloc/],
];

function origin(fullName, index) {
  const name = fullName.replace(/^byn\$mgfn-shared\$/, ''); // functions the optimiser merged
  const lambda = name.match(/^std::__2::__function::__func<(pb::.*?)::\$_/);
  if (lambda) return ownOrigin(qualified(lambda[1]), index);
  if (/(^|[ *&])std::/.test(qualified(name)) || name.startsWith('std::') || /^operator (new|delete)/.test(name)) {
    const head = qualified(name).split('<')[0];
    const g = LIBCXX.find(([, re]) => re.test(head));
    return `C++ library: ${g ? g[0] : 'other'}`;
  }
  if (/^pb(::|_)/.test(qualified(name))) return ownOrigin(qualified(name), index);
  if (name.startsWith('__cxxabiv1') || name.startsWith('__cxa')) return 'C++ runtime (casts, guards)';
  const g = LIBC.find(([, re]) => re.test(name));
  return `C library and runtime: ${g ? g[0] : 'other'}`;
}

// The folder of a pb:: name: that of its innermost known class or namespace,
// or of the function itself.
function ownOrigin(q, index) {
  if (q.startsWith('pb_')) return `ours: ${index.functions.get(q) || 'unplaced'}`;
  const parts = q.replace(/\(anonymous namespace\)::/g, '').split('::').slice(1).map((s) => s.replace(/<.*$/, ''));
  const fn = parts.pop();
  const type = parts.reverse().find((p) => index.types.has(p) && p !== 'detail');
  const folder = type ? index.types.get(type) : index.functions.get(fn);
  return `ours: ${folder || 'unplaced'}`;
}

// --- report -----------------------------------------------------------------------

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const { sections, functions } = readModule(fs.readFileSync(file));
console.log(`${path.basename(file)}: sections`);
for (const s of sections) console.log(`  ${s.name.padEnd(24)} ${kb(s.size).padStart(10)}`);
if (!functions.some((f) => f.name)) {
  console.log('(no function names: build with --profiling-funcs to see the code by origin)');
  process.exit(0);
}
const index = sourceIndex();
const groups = new Map();
for (const f of functions) {
  const g = origin(f.name, index);
  if (!groups.has(g)) groups.set(g, { size: 0, list: [] });
  groups.get(g).size += f.size;
  groups.get(g).list.push(f);
}
const code = functions.reduce((a, f) => a + f.size, 0);
console.log(`code by origin (${kb(code)} in ${functions.length} functions)`);
for (const [name, g] of [...groups].sort((a, b) => b[1].size - a[1].size)) {
  console.log(`  ${name.padEnd(44)} ${kb(g.size).padStart(10)} ${String(g.list.length).padStart(5)} functions`);
  for (const f of g.list.sort((a, b) => b.size - a.size).slice(0, TOP)) console.log(`      ${String(f.size).padStart(6)}  ${qualified(f.name).slice(0, 100)}`);
}
