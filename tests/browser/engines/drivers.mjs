// One small driver for each browser engine the cross-engine tests run in:
// Chromium and Firefox ESR over WebDriver BiDi (puppeteer-core; Firefox with
// a silent sound server of its own), WebKit through WebKitGTK's WebDriver
// driving its MiniBrowser on a virtual display. Each opens one page and gives
// the same few calls: goto, evaluate (a function's source and its arguments,
// its result awaited), tap, press and release (a mouse button), back,
// reload, close; and fresh(), a page with no gesture behind it.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PHONE, chromiumPath } from '../harness.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const call = (fn, args) => `(${fn}).apply(null, ${JSON.stringify(args)})`;

function freePort() {
  return new Promise((done, fail) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    }).on('error', fail);
  });
}

// A child process in its own group, ended with its children.
function start(cmd, args, env = process.env) {
  const child = spawn(cmd, args, { detached: true, stdio: 'ignore', env });
  child.unref();
  return () => {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      /* gone already */
    }
  };
}

// WebKitGTK's own browser, under /usr/lib/<arch>/webkit2gtk-4.x/.
function miniBrowser() {
  for (const arch of fs.readdirSync('/usr/lib')) {
    const dir = path.join('/usr/lib', arch);
    let names = [];
    try {
      names = fs.readdirSync(dir).filter((n) => n.startsWith('webkit2gtk-4.'));
    } catch {
      continue;
    }
    for (const n of names) if (fs.existsSync(path.join(dir, n, 'MiniBrowser'))) return path.join(dir, n, 'MiniBrowser');
  }
  throw new Error('no MiniBrowser: run scripts/setup.sh browser');
}

// W3C WebDriver over HTTP, as WebKitWebDriver serves it.
async function webkitDriver() {
  const port = await freePort();
  const stop = start('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'WebKitWebDriver', `--port=${port}`]);
  const base = `http://127.0.0.1:${port}`;
  const send = async (method, url, body) => {
    const r = await fetch(base + url, { method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body) });
    const { value } = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${url}: ${value && value.message}`);
    return value;
  };
  for (let i = 0; ; i++) {
    try {
      await send('GET', '/status');
      break;
    } catch (e) {
      if (i > 100) throw e;
      await sleep(100);
    }
  }
  const binary = miniBrowser();
  let session;
  try {
    session = (await send('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    })).sessionId;
  } catch (e) {
    stop();
    throw e;
  }
  const s = (url) => `/session/${session}${url}`;
  // The window can be no narrower than about 447 px.
  await send('POST', s('/window/rect'), { width: 450, height: 900 });
  const pointer = (type, steps) => send('POST', s('/actions'), {
    actions: [{ type: 'pointer', id: type, parameters: { pointerType: type }, actions: steps }],
  });
  return {
    goto: (url) => send('POST', s('/url'), { url }),
    evaluate: (fn, ...args) => send('POST', s('/execute/sync'), { script: `return ${call(fn, args)};`, args: [] }),
    tap: (x, y) => pointer('touch', [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y) },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 40 }, { type: 'pointerUp', button: 0 },
    ]),
    // The session keeps the button's state between the two.
    press: (x, y) => pointer('mouse', [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 },
    ]),
    release: () => pointer('mouse', [{ type: 'pointerUp', button: 0 }]),
    back: () => send('POST', s('/back'), {}),
    reload: () => send('POST', s('/refresh'), {}),
    async close() {
      await send('DELETE', s('')).catch(() => {});
      stop();
    },
  };
}

// Firefox's audio context leaves "suspended" only with a sound device: a
// PulseAudio server of its own with a null sink.
async function soundServer() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pb-pulse-'));
  const socket = path.join(dir, 'native');
  const stop = start('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`, '--load=module-null-sink sink_name=quiet',
  ], { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir });
  for (let i = 0; i < 100 && !fs.existsSync(socket); i++) await sleep(50);
  return { server: `unix:${socket}`, stop: () => { stop(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

// A page over WebDriver BiDi (puppeteer-core).
async function bidiDriver(options, onClose = () => {}) {
  let browser;
  try {
    browser = await puppeteer.launch({ protocol: 'webDriverBiDi', headless: true, ...options });
  } catch (e) {
    onClose();
    throw e;
  }
  let page;
  const open = async () => {
    page = await browser.newPage();
    await page.setViewport({ width: PHONE.viewport.width, height: PHONE.viewport.height, hasTouch: true });
  };
  await open();
  return {
    // A new tab: Chromium lets sound start at once in a tab where an
    // earlier page of the site had a gesture.
    async fresh() {
      const old = page;
      await open();
      await old.close();
    },
    goto: (url) => page.goto(url),
    // puppeteer's own evaluate grants the page a user activation; this one
    // does not, so only the test's real input counts as a gesture.
    async evaluate(fn, ...args) {
      const script = `Promise.resolve(${call(fn, args)}).then((v) => JSON.stringify(v === undefined ? null : v))`;
      const r = await page.mainFrame().mainRealm().realm.evaluate(script, true, { userActivation: false, resultOwnership: 'none' });
      if (r.type === 'exception') throw new Error(`in the page: ${r.exceptionDetails.text}`);
      return JSON.parse(r.result.value);
    },
    tap: (x, y) => page.touchscreen.tap(x, y),
    async press(x, y) {
      await page.mouse.move(x, y);
      await page.mouse.down();
    },
    release: () => page.mouse.up(),
    back: () => page.goBack(),
    reload: () => page.reload(),
    async close() {
      await browser.close().catch(() => {});
      onClose();
    },
  };
}

const chromiumDriver = () => bidiDriver({
  browser: 'chrome',
  executablePath: chromiumPath(),
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
});

async function firefoxDriver() {
  const sound = await soundServer();
  return bidiDriver({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    env: { ...process.env, PULSE_SERVER: sound.server },
  }, sound.stop);
}

export const ENGINES = { Chromium: chromiumDriver, WebKit: webkitDriver, Firefox: firefoxDriver };
