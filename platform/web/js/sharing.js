// Sharing: the system's share sheet where the browser has one, else the
// link is copied, with a short notice. What is shared is a text with the
// app's own address, or (`link`) the link to a place in the app (`address`,
// the part after "#/"). A share the browser refuses (no activation, a sheet
// that fails) copies instead; the user closing the sheet does nothing more.
// `done(shared)` hears once whether the share sheet reported the share made.

let noticeTimer = 0;
// A short notice; `selectable`: an address the user may select and copy by
// hand (shown longer, and taps reach it).
function notice(text, selectable = false) {
  let el = document.getElementById('notice');
  if (!el) {
    el = document.createElement('div');
    el.id = 'notice';
    el.setAttribute('role', 'status');
    document.body.append(el);
  }
  el.className = selectable ? 'notice notice-link' : 'notice';
  el.textContent = text;
  el.hidden = false;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => { el.hidden = true; }, selectable ? 8000 : 2500);
}

function copyByHand(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.className = 'offscreen';
  document.body.append(area);
  area.select();
  let ok = false;
  try {
    ok = document.execCommand('copy');
  } catch {
    ok = false;
  }
  area.remove();
  return ok;
}

// Copies `text`; where the browser refuses, shows `url` to select.
function copy(text, url) {
  const copied = () => notice('Link copied');
  const failed = () => (copyByHand(text) ? copied() : notice(url, true));
  if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
    try {
      navigator.clipboard.writeText(text).then(copied, failed);
    } catch {
      failed();
    }
  } else {
    failed();
  }
}

// The user closing the share sheet is an AbortError that names the cancel.
const cancelled = (e) => e && e.name === 'AbortError' && /cancel/i.test(e.message || '');

function linkOf({ link, address }) {
  if (!link) return location.href.split('#')[0].split('?')[0];
  return new URL(address ? `#/${address}` : location.pathname + location.search, location.href).href;
}

// True: shared or copied (the page can always try to copy).
export function share(item, done = () => {}) {
  const url = linkOf(item);
  const text = item.link ? url : `${item.text} ${url}`;
  const fallBack = () => {
    copy(text, url);
    done(false);
  };
  if (typeof navigator.share !== 'function') {
    fallBack();
    return true;
  }
  const data = item.link ? { title: item.title, url } : { title: document.title, text: item.text, url };
  try {
    Promise.resolve(navigator.share(data)).then(() => done(true), (e) => (cancelled(e) ? done(false) : fallBack()));
  } catch {
    fallBack();
  }
  return true;
}
