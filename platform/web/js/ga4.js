// The analytics events sent on to Google Analytics 4 through gtag.js, where
// settings.json names a measurement id ("analytics.measurementId"); without
// one nothing is loaded or sent. The script's failure to load (offline, a
// blocker) is quiet: events then stay in the device's own log only.
export const GTAG_SCRIPT = 'https://www.googletagmanager.com/gtag/js';
const MEASUREMENT_ID = /^G-[A-Z0-9]{4,20}$/;

// An event's parameters as GA4 takes them, by name. ad_impression's names
// are GA4's own; the web's ad network reports no paid value, so an
// impression without one carries neither value nor currency.
export function ga4Params(event) {
  const params = {};
  for (const p of event.params || []) params[p.name] = p.value;
  if (event.name === 'ad_impression' && !(params.value > 0)) {
    delete params.value;
    delete params.currency;
  }
  return params;
}

// null where no measurement id is configured; else { send(event) } for the
// events of the analytics log ({name, params: [{name, value}]}).
export function createGa4(settings) {
  const s = settings || {};
  const id = String(s['analytics.measurementId'] || '');
  if (!MEASUREMENT_ID.test(id)) return null;
  window.dataLayer = window.dataLayer || [];
  // gtag.js reads each call's arguments object as it is.
  function gtag() {
    window.dataLayer.push(arguments); // eslint-disable-line prefer-rest-params
  }
  window.gtag = gtag;
  gtag('js', new Date());
  const personalized = !(s['ads.personalized'] === false || s['ads.personalized'] === 'false');
  gtag('config', id, { allow_ad_personalization_signals: personalized });
  const script = document.createElement('script');
  script.async = true;
  script.src = `${GTAG_SCRIPT}?id=${id}`;
  script.onerror = () => {};
  document.head.appendChild(script);
  return { send: (event) => gtag('event', event.name, ga4Params(event)) };
}
