// The camera feed in the page: Chromium's fake camera plays into the
// painted camera background; a refused camera leaves the app running with
// one log line; the camera is never asked for before a feed starts.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { PHONE, launch, run, screen, waitForEvent, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { if (browser) await browser.close(); });

// Counts the page's requests for a camera (and lets them through, or refuses them).
const countAsks = (refuse) => `window.__asks = 0;
  const gum = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
  navigator.mediaDevices.getUserMedia = (c) => {
    window.__asks++;
    return ${refuse ? "Promise.reject(new DOMException('Permission denied', 'NotAllowedError'))" : 'gum(c)'};
  };`;

// The app with every picture transparent (the screen shows only what is
// under the art): no drawing lists, and every SVG file empty.
const artless = (init) => ({
  init: [init],
  context: { ...PHONE, serviceWorkers: 'block' },
  routes: [
    ['**/art/pictures.json', (r) => r.fulfill({ contentType: 'application/json', body: '{}' })],
    ['**/art/*.svg', (r) =>
      r.fulfill({ contentType: 'image/svg+xml', body: '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>' })],
  ],
});

async function feedState(page) {
  const lines = await run(page, 'camera state');
  return lines.find((l) => l.camera).camera;
}

// The share of sample points of the canvas inside `rect` (CSS pixels) that
// are not black, after two painted frames.
async function litShare(page, rect) {
  return page.evaluate(async (r) => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const c = document.getElementById('screen');
    const k = c.width / window.innerWidth;
    const x = c.getContext('2d');
    let lit = 0, all = 0;
    for (let gy = 1; gy < 10; gy++)
      for (let gx = 1; gx < 6; gx++) {
        const px = (r.x - r.w / 2 + (gx * r.w) / 6) * k, py = (r.y - r.h / 2 + (gy * r.h) / 10) * k;
        const d = x.getImageData(Math.floor(px), Math.floor(py), 1, 1).data;
        all++;
        if (d[0] + d[1] + d[2] > 30) lit++;
      }
    return lit / all;
  }, rect);
}

describe('camera feed', () => {
  test('the fake camera plays into the camera background and stops', async () => {
    await withApp(browser, artless(countAsks(false)), async (app) => {
      await run(app.page, 'wait 3'); // the menus, art-less: black but for the text
      const list = (await run(app.page, 'camera list')).find((l) => l.cameras).cameras;
      assert.ok(list.length >= 1, 'the fake camera is listed');
      assert.equal(await app.page.evaluate(() => window.__asks), 0, 'not asked for before a feed starts');
      assert.ok(!(await screen(app.page)).some((r) => r.kind === 'camera'));
      const full = { x: 195, y: 422, w: 390, h: 844 };
      assert.ok((await litShare(app.page, full)) < 0.2, 'the art-less screen is black before the feed');

      const started = (await run(app.page, `camera start "${list[0].name}" 640 480`)).find((l) => l.ev === 'camera.start');
      assert.deepEqual([started.name, started.width, started.height], [list[0].name, 640, 480]);
      await app.page.waitForFunction(() => {
        const v = document.querySelector('video');
        return v && !v.paused && v.readyState >= 2 && v.videoWidth > 0;
      }, null, { timeout: 10000 });
      const s = await feedState(app.page);
      assert.equal(s.playing, true);
      assert.ok(s.width > 0 && s.height > 0, `a size: ${s.width} x ${s.height}`);
      assert.deepEqual([s.mirrored, s.rotation], [false, 0], 'frames arrive upright in the browser');
      assert.equal(await app.page.evaluate(() => window.__asks), 1);

      const cam = (await screen(app.page)).find((r) => r.kind === 'camera');
      assert.ok(cam, 'a camera record on screen');
      assert.ok((await litShare(app.page, cam)) > 0.8, 'the camera picture is painted under the camera record');

      const stopped = (await run(app.page, 'camera stop')).find((l) => l.ev === 'camera.stop');
      assert.equal(stopped.name, list[0].name);
      assert.ok(await app.page.evaluate(() => !document.querySelector('video')), 'the video element is gone');
      assert.ok((await litShare(app.page, full)) < 0.2, 'black again');
      assert.deepEqual(app.errors, []);
    });
  });

  test('a refused camera logs one line and the app goes on', async () => {
    await withApp(browser, { init: [countAsks(true)] }, async (app) => {
      const name = (await run(app.page, 'camera list')).find((l) => l.cameras).cameras[0].name;
      for (let round = 0; round < 2; round++) {
        await run(app.page, `camera start "${name}" 640 480`);
        await app.page.waitForFunction((n) => window.__asks === n, round + 1); // asked, and refused at once
        await run(app.page, 'frames 2');
        assert.equal((await feedState(app.page)).playing, false);
        await run(app.page, 'camera stop');
      }
      assert.equal(await app.page.evaluate(() => window.__asks), 2, 'each new feed asks (the user may change their mind)');
      await run(app.page, 'wait 3');
      await waitForEvent(app, (e) => e.ev === 'scene.load' && e.name === 'ModeSelection');
      const denied = app.events.filter((e) => e.ev === 'log' && /denied/.test(e.text));
      assert.equal(denied.length, 1, 'one log line');
      assert.equal(denied[0].level, undefined, 'not an error');
      assert.equal(app.logs.filter((l) => /denied/.test(l)).length, 1);
      assert.deepEqual(app.errors, []);
    });
  });

  test('the page refuses to set up fake cameras', async () => {
    await withApp(browser, async (app) => {
      for (const line of ['camera none', 'camera add Back rear 640 480', 'camera permission denied'])
        await assert.rejects(app.page.evaluate((l) => window.prankbox.run(l), line), /fake cameras/);
      assert.deepEqual(app.errors, []);
    });
  });
});
