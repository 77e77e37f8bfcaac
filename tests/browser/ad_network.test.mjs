// The ad network's placement script behind the ad service, with local
// stand-ins for it and for gtag.js (ad_standin.js, gtag_standin.js; no test
// reaches a network): the blast's interstitial is a 'next' break during
// which the game clock stands still and the sound is off, an unlock overlay's
// 'reward' break unlocks only after adViewed, each shown ad sends one
// ad_impression to GA4, and without the script the app runs without ads or
// errors, the rewarded request showing the offline toast where it should.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { contentPolicy, withPolicy } from '../../platform/web/site_policy.mjs';
import { PHONE, launch, openSubMenu, pickVariant, run, shutdown, tapOn, waitForEvent, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const here = path.dirname(new URL(import.meta.url).pathname);
const SETTINGS = {
  'ads.provider': 'adplacement',
  'ads.client': 'ca-pub-1234567890123456',
  'ads.slotTop': '1111111111',
  'ads.slotBottom': '2222222222',
  'ads.test': 'on',
  'analytics.measurementId': 'G-TEST1234',
};
const script = (file) => (route) => route.fulfill({ path: path.join(here, file), contentType: 'text/javascript' });

// The app with `settings` (its page under the policy the site would be
// assembled with), the ad script answered by the stand-in following `plan`
// or refused (`blocked`), and gtag.js by its stand-in.
function adApp(fn, { settings = SETTINGS, plan = {}, blocked = false, init = [] } = {}) {
  const isPage = (url) => url.pathname === '/' || url.pathname.endsWith('/index.html');
  return withApp(browser, {
    context: { ...PHONE, serviceWorkers: 'block' },
    init: [`window.adPlan = ${JSON.stringify(plan)};`, ...init],
    routes: [
      ['**/settings.json', (route) => route.fulfill({ json: settings })],
      [isPage, async (route) => {
        const res = await route.fetch();
        route.fulfill({ response: res, body: withPolicy(await res.text(), settings) });
      }],
      ['https://pagead2.googlesyndication.com/**', blocked ? (route) => route.abort('blockedbyclient') : script('ad_standin.js')],
      ['https://www.googletagmanager.com/**', script('gtag_standin.js')],
    ],
  }, fn);
}

// The phone platform, where the offline toast shows (headless Chromium reports a desktop).
const PHONE_PLATFORM = "Object.defineProperty(Navigator.prototype, 'userAgentData', { get: () => ({ mobile: true }) });";
const calls = (app) => app.page.evaluate(() => window.adCalls || []);
const gameTime = async (app) => (await run(app.page, 'route'))[0].t;
const audioState = async (app) => (await app.page.evaluate(() => window.prankbox.stats())).audio.state;
const impressions = (app) => app.page.evaluate(() => (window.ga4Sent || []).filter((e) => e.name === 'ad_impression'));
const waitForCall = (app, call) =>
  app.page.waitForFunction((c) => (window.adCalls || []).some((x) => x.call === c), call, { timeout: 8000 })
    .catch(() => { throw new Error(`the ad script never saw ${call}`); });
// Errors of the app's own: a refused request's console line is the browser's.
const appErrors = (app) => app.errors.filter((e) => !e.startsWith('Failed to load resource'));

test('the page policy allows the ad and analytics origins only when they are configured', () => {
  assert.doesNotMatch(contentPolicy({}), /googlesyndication|googletagmanager/);
  assert.doesNotMatch(contentPolicy({ 'ads.provider': 'adplacement' }), /googlesyndication/, 'no client id: not configured');
  assert.match(contentPolicy(SETTINGS), /script-src [^;]*https:\/\/pagead2\.googlesyndication\.com/);
  assert.match(contentPolicy(SETTINGS), /script-src [^;]*https:\/\/www\.googletagmanager\.com/);
  const built = fs.readFileSync(path.join(here, '../../build/web/site/index.html'), 'utf8');
  assert.ok(built.includes(contentPolicy({})), 'the site as built (no ad settings) has the plain policy');
});

test('an interstitial after a blast is a next break: the clock stands still and the sound is off until it ends', async () => {
  await adApp(async (app) => {
    await waitForEvent(app, (e) => e.ev === 'ads.initialized', 10000);
    await run(app.page, 'wait 3');
    // The display units lie over the strips the layout keeps free, top and bottom.
    const units = await app.page.evaluate(() => [...document.querySelectorAll('ins.adsbygoogle')].map((u) => {
      const r = u.getBoundingClientRect();
      return { slot: u.dataset.adSlot, top: r.top, bottom: r.bottom, height: r.height, hidden: u.hidden };
    }));
    assert.deepEqual(units.map((u) => [u.slot, u.hidden]), [['1111111111', false], ['2222222222', false]]);
    assert.ok(units[0].top === 0 && units[0].height >= 50 && Math.abs(units[1].bottom - 844) < 1, JSON.stringify(units));
    await pickVariant(app, 'mode_timebomb', 'Dynamite', 'GamePlay_Timerbomb');
    await tapOn(app.page, (r) => r.sprite === 'icon_play', 'the play button');
    await run(app.page, 'wait 3.6\nwait 1.1\nwait 1.1');
    await waitForCall(app, 'beforeAd');
    const configs = (await calls(app)).filter((c) => c.call === 'adConfig');
    assert.equal(configs[0].preloadAdBreaks, 'on');
    assert.equal(configs.at(-1).sound, 'on', 'the sound state follows the output');
    assert.deepEqual((await calls(app)).filter((c) => c.call === 'adBreak'), [{ call: 'adBreak', type: 'next', name: 'blast' }]);
    await waitForEvent(app, (e) => e.ev === 'ads.pause');
    await app.page.waitForFunction(() => window.prankbox.stats().audio.state === 'suspended', null, { timeout: 3000 });
    const t0 = await gameTime(app);
    await run(app.page, 'wait 2');
    assert.equal(await gameTime(app), t0, 'the game clock stands still during the ad');

    await app.page.evaluate(() => window.adClose());
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.hidden');
    assert.equal(app.events.filter((e) => e.ev === 'ads.interstitial.hidden').length, 1);
    assert.ok(app.events.some((e) => e.ev === 'ads.resume'));
    await app.page.waitForFunction(() => window.prankbox.stats().audio.state === 'running', null, { timeout: 3000 });
    await run(app.page, 'wait 1');
    assert.ok((await gameTime(app)) > t0, 'the clock runs again');
    const shown = await impressions(app);
    assert.deepEqual(shown.filter((e) => e.params.ad_format === 'INTER').map((e) => e.params),
      [{ ad_platform: 'AppLovin', ad_source: 'AdPlacement', ad_unit_name: 'interstitial', ad_format: 'INTER' }], 'one ad_impression for the one ad shown');
    assert.deepEqual(shown.filter((e) => e.params.ad_format === 'BANNER').map((e) => e.params.ad_unit_name).sort(),
      ['banner-bottom', 'banner-top'], 'one for each display unit filled');

    // A break the network does not fill ('browse' after the back action) shows and pauses nothing.
    await tapOn(app.page, (r) => r.sprite === 'back', 'the back control');
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.displayFailed');
    const breaks = (await calls(app)).filter((c) => c.call === 'adBreak').map((c) => `${c.type}:${c.name}`);
    assert.deepEqual(breaks, ['next:blast', 'browse:back']);
    assert.equal(app.events.filter((e) => e.ev === 'ads.pause').length, 1);
    assert.equal(await audioState(app), 'running');

    // Across a turned phone the strips run down the sides, where no unit fits: none shows until upright again.
    const unitsHidden = (hidden) => app.page.waitForFunction(
      (h) => [...document.querySelectorAll('ins.adsbygoogle')].every((u) => u.hidden === h), hidden, { timeout: 5000 });
    await app.page.setViewportSize({ width: 844, height: 390 });
    await unitsHidden(true);
    assert.notEqual((await app.page.evaluate(() => window.prankbox.fit())).turn, 0, 'the app lies turned');
    await app.page.setViewportSize({ width: 390, height: 844 });
    await unitsHidden(false);
    assert.deepEqual(appErrors(app), []);
  }, { plan: { next: 'show', browse: 'notReady', banner: 'filled' } });
});

for (const [outcome, unlocks, personalized] of [['viewed', true, true], ['dismissed', false, false]]) {
  test(`a locked gun's unlock overlay is a reward break: ${outcome}, the gun ${unlocks ? 'unlocks' : 'stays locked'}`, async () => {
    await adApp(async (app) => {
      await waitForEvent(app, (e) => e.ev === 'ads.rewarded.loaded', 10000);
      await run(app.page, 'wait 3');
      await openSubMenu(app, 'mode_handgun');
      await tapOn(app.page, (r) => r.kind === 'text' && r.text.startsWith('Desert Eagle\nWatch'), 'the unlock overlay');
      await waitForCall(app, 'beforeAd');
      assert.ok(!app.events.some((e) => e.ev === 'prefs.set'), 'nothing is unlocked while the video plays');
      await app.page.evaluate(() => window.adClose());
      await waitForEvent(app, (e) => e.ev === 'ads.rewarded.hidden');
      const order = (await calls(app)).filter((c) => !['loaded', 'adConfig', 'unit'].includes(c.call)).map((c) => c.call);
      assert.deepEqual(order, ['adBreak', 'beforeReward', 'showAdFn', 'beforeAd', outcome === 'viewed' ? 'adViewed' : 'adDismissed', 'afterAd', 'adBreakDone']);
      assert.equal(app.events.filter((e) => e.ev === 'ads.rewarded.reward').length, unlocks ? 1 : 0);
      const [overlay] = await run(app.page, 'show "Desert Eagle"');
      assert.equal(overlay.active, !unlocks);
      assert.equal(app.events.some((e) => e.ev === 'prefs.set' && e.key === 'Desert Eagle' && e.value === 1), unlocks);
      assert.equal((await impressions(app)).length, 1, 'one ad_impression for the video shown');
      const [loaded] = (await calls(app)).filter((c) => c.call === 'loaded');
      assert.equal(loaded.nonPersonalized, !personalized);
      assert.deepEqual(appErrors(app), []);
    }, { plan: { reward: outcome }, settings: { ...SETTINGS, 'ads.personalized': personalized } });
  });
}

test('without the ad script the app plays with no error, and a rewarded request offline shows the toast', async () => {
  await adApp(async (app) => {
    await run(app.page, 'wait 3');
    await pickVariant(app, 'mode_timebomb', 'Dynamite', 'GamePlay_Timerbomb');
    await tapOn(app.page, (r) => r.sprite === 'icon_play', 'the play button');
    await run(app.page, 'wait 3.6\nwait 2.2');
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'log' && e.text === 'Show Admob');
    await run(app.page, 'load ModeSelection\nwait 1\nback\nwait 1');
    assert.ok(!app.events.some((e) => e.ev === 'ads.initialized'), 'the service never starts');
    assert.ok(app.events.some((e) => e.ev === 'log' && e.text === 'the ad script did not load; no ads this run'));

    await app.ctx.setOffline(true);
    await openSubMenu(app, 'mode_handgun');
    await tapOn(app.page, (r) => r.kind === 'text' && r.text.startsWith('Desert Eagle\nWatch'), 'the unlock overlay');
    await waitForEvent(app, (e) => e.ev === 'toast' && e.text === 'Sorry,No Internet Connection');
    const [overlay] = await run(app.page, 'show "Desert Eagle"');
    assert.equal(overlay.active, true, 'the gun stays locked');
    assert.equal(await app.page.evaluate(() => document.querySelectorAll('ins.adsbygoogle').length), 0);
    assert.deepEqual(appErrors(app), []);
  }, { blocked: true, init: [PHONE_PLATFORM] });
});
