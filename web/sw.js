"use strict";
// The page's service worker: it keeps the page's files, the module and the
// network, so that the page opens and reads digits with no network after the
// first visit. Online, every file is fetched afresh (so the page, the module
// and the network always match) and kept; offline, the kept one answers.
const CACHE = "zorvik";
const FILES = [
  "./",
  "index.html",
  "zorvik.css",
  "zorvik.js",
  "explanation.js",
  "zorvik-core.js",
  "zorvik-core.wasm",
  "favicon.svg",
  "manifest.webmanifest",
  "icon-256.png",
  "icon-512.png",
  "number_train.net",
  "number_train.rehearsal",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const { request } = event;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put(request, response.clone());
        return response;
      } catch (offline) {
        const kept = await cache.match(request);
        if (kept) return kept;
        throw offline;
      }
    }),
  );
});
