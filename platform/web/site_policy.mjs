// The page's content security policy, written into index.html when the site
// is assembled: our own origin only, and the ad network's and GA4's origins
// where settings.json configures them (the same tests as js/ad_placement.js
// and js/ga4.js make), so an unconfigured site loads nothing from elsewhere.
const BASE = {
  'default-src': ["'self'"],
  'script-src': ["'self'", "'wasm-unsafe-eval'"],
  'style-src': ["'self'"],
  'img-src': ["'self'", 'data:', 'blob:'],
  'connect-src': ["'self'"],
  'media-src': ["'self'", 'blob:'],
  'object-src': ["'none'"],
  'base-uri': ["'self'"],
};
const AD_ORIGINS = ['https://pagead2.googlesyndication.com', 'https://*.googlesyndication.com', 'https://*.doubleclick.net',
  'https://*.google.com', 'https://*.gstatic.com', 'https://*.adtrafficquality.google'];
const ADS = {
  'script-src': AD_ORIGINS,
  'frame-src': ["'self'", ...AD_ORIGINS],
  'connect-src': AD_ORIGINS,
  // Ad creatives come from many image hosts, and the display units style themselves.
  'img-src': ['https:'],
  'style-src': ["'unsafe-inline'"],
};
const ANALYTICS = {
  'script-src': ['https://www.googletagmanager.com'],
  'connect-src': ['https://*.google-analytics.com', 'https://*.analytics.google.com', 'https://www.googletagmanager.com'],
  'img-src': ['https://*.google-analytics.com', 'https://www.googletagmanager.com'],
};

export const adsConfigured = (s) => s['ads.provider'] === 'adplacement' && /^ca-pub-\d{6,20}$/.test(String(s['ads.client'] || ''));
export const analyticsConfigured = (s) => /^G-[A-Z0-9]{4,20}$/.test(String(s['analytics.measurementId'] || ''));

export function contentPolicy(settings = {}) {
  const directives = Object.fromEntries(Object.entries(BASE).map(([k, v]) => [k, [...v]]));
  const add = (extra) => {
    for (const [k, v] of Object.entries(extra)) directives[k] = [...new Set([...(directives[k] || []), ...v])];
  };
  if (adsConfigured(settings)) add(ADS);
  if (analyticsConfigured(settings)) add(ANALYTICS);
  return Object.entries(directives).map(([k, v]) => `${k} ${v.join(' ')}`).join('; ');
}

// index.html with its policy for `settings`.
export function withPolicy(html, settings) {
  const meta = /<meta http-equiv="Content-Security-Policy" content="[^"]*">/;
  if (!meta.test(html)) throw new Error('index.html has no Content-Security-Policy meta tag');
  return html.replace(meta, `<meta http-equiv="Content-Security-Policy" content="${contentPolicy(settings)}">`);
}
