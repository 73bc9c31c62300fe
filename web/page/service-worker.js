// The offline copy of the game: one cache per build, filled whole before the build takes over and
// dropped whole when the next one has. The page and its file list come from the network when it
// answers (so an update is seen), from the cache when it does not; the hashed files never change.
const build = '@BUILD@';
const files = ['@FILES@'];
const cacheName = `pixel-detective-${build}`;
const fresh = new Set(files.filter((file) => !/\.[0-9a-f]{16}\.|^icons\//.test(file)));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('pixel-detective-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const file = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (file === null || !files.includes(file)) return;
  if (fresh.has(file)) {
    event.respondWith(fetch(request)
      .catch(() => caches.match(file, { cacheName, ignoreSearch: true })));
    return;
  }
  event.respondWith(caches.match(file, { cacheName }).then((cached) => cached || fetch(request)));
});
