// The ad network's placement script behind the core's ad service
// (platform/adsdk/ad_break_service.h): loaded only where settings.json
// configures it ("ads.provider": "adplacement" and a client id), it runs the
// core's ad breaks and shows display units in the banner strips. Whatever
// keeps the script from loading (offline, a blocker, the page's policy)
// leaves the app as it is without ads and without an error: the core hears
// that it did not load. The client and slot ids stay on the page: they are
// never logged, and never reach the core.
import { AD_EVENT } from './bridge.js';

export const AD_SCRIPT = 'https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js';
const CLIENT = /^ca-pub-\d{6,20}$/;
const SLOT = /^\d{4,20}$/;
const on = (v) => v === true || v === 'on' || v === 'true';

// The ad settings of settings.json, or null where the script is not configured.
export function adSettings(settings) {
  const s = settings || {};
  const client = String(s['ads.client'] || '');
  if (s['ads.provider'] !== 'adplacement' || !CLIENT.test(client)) return null;
  const slot = (key) => (SLOT.test(String(s[key] || '')) ? String(s[key]) : null);
  return {
    client,
    test: on(s['ads.test']),
    personalized: !(s['ads.personalized'] === false || s['ads.personalized'] === 'false'),
    slots: { top: slot('ads.slotTop'), bottom: slot('ads.slotBottom') },
  };
}

// `audio`: the page's output (audio.js), muted while an ad plays;
// `turned()`: whether the app's screen lies turned across the page (its
// strips then run down the sides, where no display unit fits: none shows).
export function createAdPlacement(settings, { audio, turned }) {
  const config = adSettings(settings);
  let core = null;
  let loading = false;
  const offers = new Map(); // break id -> the script's showAdFn
  const units = {}; // 'top' | 'bottom' -> <ins>
  const push = (o) => (window.adsbygoogle = window.adsbygoogle || []).push(o);
  const report = (id, event, status = '') => {
    if (!core) return;
    const bytes = new TextEncoder().encode(status);
    const ptr = core._malloc(bytes.length + 1);
    core.HEAPU8.set(bytes, ptr);
    core._pb_ad_event(id, event, ptr, bytes.length);
    core._free(ptr);
  };
  const ready = (loaded) => {
    if (!loading) return;
    loading = false;
    if (core) core._pb_ads_ready(loaded ? 1 : 0);
  };
  let sound = null;
  const soundState = () => {
    const s = audio.context && audio.context.state === 'running' ? 'on' : 'off';
    if (s === sound || audio.muted) return;
    sound = s;
    push({ sound });
  };

  function load() {
    if (loading) return;
    loading = true;
    if (!config) return ready(false);
    window.adsbygoogle = window.adsbygoogle || [];
    if (!config.personalized) window.adsbygoogle.requestNonPersonalizedAds = 1;
    const script = document.createElement('script');
    script.async = true;
    script.src = `${AD_SCRIPT}?client=${config.client}`;
    script.crossOrigin = 'anonymous';
    script.dataset.adClient = config.client;
    if (config.test) script.dataset.adbreakTest = 'on';
    script.onerror = () => ready(false);
    document.head.appendChild(script);
    sound = audio.context && audio.context.state === 'running' ? 'on' : 'off';
    push({ preloadAdBreaks: 'on', sound, onReady: () => ready(true) });
    audio.onState = soundState;
  }

  function adBreak(id, type, name) {
    const placement = {
      type,
      name,
      beforeAd: () => report(id, AD_EVENT.BEFORE_AD),
      afterAd: () => report(id, AD_EVENT.AFTER_AD),
      adBreakDone: (info) => {
        offers.delete(id);
        report(id, AD_EVENT.DONE, String((info && info.breakStatus) || ''));
      },
    };
    if (type === 'reward') {
      placement.beforeReward = (showAdFn) => {
        offers.set(id, showAdFn);
        report(id, AD_EVENT.BEFORE_REWARD);
      };
      placement.adDismissed = () => report(id, AD_EVENT.DISMISSED);
      placement.adViewed = () => report(id, AD_EVENT.VIEWED);
    }
    try {
      push(placement);
    } catch {
      report(id, AD_EVENT.DONE, 'error');
    }
  }

  function showReward(id) {
    const show = offers.get(id);
    offers.delete(id);
    if (typeof show === 'function') show();
  }

  // A display unit over the app's top or bottom strip (`height` px), made at
  // its first showing; a unit that does not fill leaves the strip empty.
  // The script marks a unit data-ad-status="filled" when an ad fills it:
  // the core hears of it as the banner's impression.
  function banner(top, visible, height) {
    const key = top ? 'top' : 'bottom';
    const slot = config && config.slots[key];
    if (!slot || !core) return;
    let unit = units[key];
    if (!unit && !visible) return;
    if (!unit) {
      unit = units[key] = document.createElement('ins');
      unit.className = 'adsbygoogle ad-strip';
      unit.dataset.adClient = config.client;
      unit.dataset.adSlot = slot;
      document.body.appendChild(unit);
      new MutationObserver(() => {
        if (unit.dataset.adStatus === 'filled') core._pb_ads_banner_filled(top ? 1 : 0);
      }).observe(unit, { attributes: true, attributeFilter: ['data-ad-status'] });
      push({});
    }
    Object.assign(unit.style, { height: `${height}px`, top: top ? '0' : 'auto', bottom: top ? 'auto' : '0' });
    unit.hidden = !visible || turned();
  }

  return {
    configured: !!config,
    attach: (M) => { core = M; },
    load,
    adBreak,
    showReward,
    banner,
    mute: (muted) => audio.mute(muted),
  };
}
