// The page's offline copy. Each build is one version: its files (content-hashed names, the page, the
// manifest and icons) go into a cache of that version's own at install, and are served from it first.
// A new version waits until no page of the old one is open, then drops every older cache, so a page
// always runs the files of one build.
"use strict";
const VERSION = "@version@";
const FILES = /*@files@*/ [];
const PREFIX = "duvuve-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  // The page registers this once the game runs, so these come from the browser's cache, not the network.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (?seed=7); the files do not depend on it.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
