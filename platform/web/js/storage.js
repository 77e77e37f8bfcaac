// localStorage under the project's prefix. Keys arrive as raw bytes: valid
// UTF-8 is stored readably after "prankbox:", anything else as hex after
// "prankbox#". Every call reports failure instead of throwing (even reading
// window.localStorage can throw): get gives undefined, the others false; the
// C++ store then keeps the values in memory.
const PLAIN = 'prankbox:';
const HEX = 'prankbox#';
const strict = new TextDecoder('utf-8', { fatal: true });
const encoder = new TextEncoder();

function storageKey(bytes) {
  try {
    return PLAIN + strict.decode(bytes);
  } catch {
    return HEX + Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }
}

function keyBytes(name) {
  if (name.startsWith(PLAIN)) return encoder.encode(name.slice(PLAIN.length));
  if (!name.startsWith(HEX)) return null;
  const hex = name.slice(HEX.length);
  if (hex.length % 2 || /[^0-9a-f]/.test(hex)) return null;
  const out = new Uint8Array(hex.length / 2);
  for (let i = 0; i < out.length; i++) out[i] = parseInt(hex.substr(i * 2, 2), 16);
  return out;
}

function local() {
  return window.localStorage; // may throw
}

export function createStorage() {
  return {
    get(bytes) {
      try {
        const s = local();
        return s ? s.getItem(storageKey(bytes)) : undefined;
      } catch {
        return undefined;
      }
    },
    set(bytes, value) {
      try {
        local().setItem(storageKey(bytes), value);
        return true;
      } catch {
        return false;
      }
    },
    remove(bytes) {
      try {
        local().removeItem(storageKey(bytes));
        return true;
      } catch {
        return false;
      }
    },
    clear() {
      try {
        const s = local();
        for (const name of ours(s)) s.removeItem(name);
        return true;
      } catch {
        return false;
      }
    },
    // Calls `changed` whenever another tab of the app changes its storage
    // (this tab's own writes fire no event here).
    watch(changed) {
      window.addEventListener('storage', (e) => {
        if (e.key === null || e.key.startsWith(PLAIN) || e.key.startsWith(HEX)) changed();
      });
    },
    keys() {
      try {
        return ours(local()).map(keyBytes).filter((k) => k);
      } catch {
        return null;
      }
    },
  };
}

function ours(s) {
  const names = [];
  for (let i = 0; i < s.length; i++) {
    const name = s.key(i);
    if (name !== null && (name.startsWith(PLAIN) || name.startsWith(HEX))) names.push(name);
  }
  return names;
}
