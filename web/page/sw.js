// Keeps the page's files for play without a network. A new build gives this file a new
// version (the build writes it over VERSION), so the browser installs the worker again,
// which fetches every file afresh and drops the old build's copies.
const VERSION = 'VERSION';
const FILES = FILES_LIST;
const CACHE = `plumvale-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first (this build's files never change), the network for anything else.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const asked = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(asked, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)));
});
