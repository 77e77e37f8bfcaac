// Caches the whole bundle on install so the app starts offline after the
// first visit. The cache name carries a hash of the bundle: a new build
// installs a new cache and removes the old one. The assembly step fills in
// VERSION and FILES.
const VERSION = '%VERSION%';
const FILES = %FILES%;
const CACHE = `prankbox-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('prankbox-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// Only our own files: requests to other origins (the ad network, analytics)
// go to the network as the page's policy allows, never into the cache.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req)),
    ),
  );
});
