// A stand-in for gtag.js in browser tests (served in its place by
// ctx.route, so no test reaches a network): it takes the calls queued in
// window.dataLayer and every later one, and records the events sent in
// window.ga4Sent as {name, params}.
(() => {
  const sent = (window.ga4Sent = []);
  const take = (args) => {
    const [command, name, params] = Array.from(args);
    if (command === 'event') sent.push({ name, params });
  };
  const queued = Array.isArray(window.dataLayer) ? window.dataLayer : [];
  window.dataLayer = { push: take };
  for (const args of queued) take(args);
})();
