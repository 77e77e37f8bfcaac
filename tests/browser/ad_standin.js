// A stand-in for the ad network's placement script, served in its place by
// the browser tests (ctx.route): the documented API's observable behaviour,
// so that no test reaches a network. It takes what the page queued in
// window.adsbygoogle, then every push: an adConfig (preloadAdBreaks, sound,
// onReady), an adBreak (type, name and callbacks) or a display unit ({}).
//
// What each break does is window.adPlan[type], set by the test before the
// page loads:
//   'show'       beforeAd; the ad stays until adClose() (afterAd, then
//                adBreakDone 'viewed')
//   'viewed', 'dismissed'   (reward) beforeReward(showAdFn); once showAdFn is
//                called beforeAd; adClose() then adViewed or adDismissed,
//                afterAd, adBreakDone with that status
//   any other    adBreakDone with that breakStatus and nothing before it
//                ('notReady', 'noAdPreloaded', 'frequencyCapped', 'error', ...)
// and adPlan.banner ('filled' or 'unfilled', the default) is the
// data-ad-status each display unit gets.
// Every call and callback is recorded in window.adCalls, in order.
(() => {
  const plan = window.adPlan || {};
  const calls = (window.adCalls = []);
  const soon = (fn) => setTimeout(fn, 30);
  let closeAd = null;

  const done = (o, status) => {
    calls.push({ call: 'adBreakDone', type: o.type, status });
    if (o.adBreakDone) o.adBreakDone({ breakType: o.type, breakName: o.name, breakFormat: o.type === 'reward' ? 'reward' : 'interstitial', breakStatus: status });
  };
  const show = (o, outcome) => {
    calls.push({ call: 'beforeAd', type: o.type });
    if (o.beforeAd) o.beforeAd();
    closeAd = () => {
      if (o.type === 'reward') {
        calls.push({ call: outcome === 'viewed' ? 'adViewed' : 'adDismissed' });
        (outcome === 'viewed' ? o.adViewed : o.adDismissed)();
      }
      calls.push({ call: 'afterAd', type: o.type });
      if (o.afterAd) o.afterAd();
      done(o, o.type === 'reward' ? outcome : 'viewed');
    };
  };
  const adBreak = (o) => {
    calls.push({ call: 'adBreak', type: o.type, name: o.name });
    const outcome = plan[o.type] || 'notReady';
    soon(() => {
      if (o.type === 'reward' && (outcome === 'viewed' || outcome === 'dismissed')) {
        calls.push({ call: 'beforeReward' });
        let used = false;
        o.beforeReward(() => {
          calls.push({ call: 'showAdFn' });
          if (!used) show(o, outcome);
          used = true;
        });
      } else if (outcome === 'show' && o.type !== 'reward') show(o, outcome);
      else done(o, outcome);
    });
  };
  window.adClose = () => {
    const close = closeAd;
    closeAd = null;
    if (close) close();
  };

  const handle = (o) => {
    if (o && typeof o.type === 'string') return adBreak(o);
    if (o && ('preloadAdBreaks' in o || 'sound' in o || 'onReady' in o)) {
      calls.push({ call: 'adConfig', sound: o.sound, preloadAdBreaks: o.preloadAdBreaks });
      if (o.onReady) soon(o.onReady);
      return;
    }
    // Each push takes the next unit not taken yet, as the script marks them.
    const unit = document.querySelector('ins.adsbygoogle:not([data-adsbygoogle-status])');
    calls.push({ call: 'unit', slot: unit && unit.dataset.adSlot });
    if (!unit) return;
    unit.setAttribute('data-adsbygoogle-status', 'done');
    soon(() => unit.setAttribute('data-ad-status', plan.banner || 'unfilled'));
  };
  const queued = Array.isArray(window.adsbygoogle) ? window.adsbygoogle : [];
  window.adsbygoogle = { push: handle, requestNonPersonalizedAds: queued.requestNonPersonalizedAds };
  calls.push({ call: 'loaded', nonPersonalized: queued.requestNonPersonalizedAds === 1 });
  for (const o of queued) handle(o);
})();
