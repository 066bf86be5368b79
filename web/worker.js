// The game's service worker: after one visit the game starts and plays with no network.
// The build writes `BUILD` above this: its version (a hash of every file) and each file with
// the SHA-256 of its bytes. A version is cached whole and checked byte for byte, or not at all,
// and the page it serves is only ever served its own files: a new version waits, fetched in the
// background, until a start of the game lets it take over (web/page.js asks, before the game
// runs), and then the older copies go.
'use strict';

const SCOPE = new URL(self.registration.scope).pathname;
const PREFIX = `dominoes:${SCOPE}:`;
const CACHE = PREFIX + BUILD.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  // Files named by their contents are the same wherever they come from; the others are asked
  // of the server again.
  const response = await fetch(name, { cache: BUILD.hashed.includes(name) ? 'default' : 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== BUILD.files[name]) {
    throw new Error(`${name} is not the file of version ${BUILD.version} (a deployment under way?)`);
  }
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  return new Response(body, { headers: { 'Content-Type': type } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.keys(BUILD.files).map(async (name) =>
      [name, await fetchChecked(name)]));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  })());
});

// Older versions go once no page of theirs is left open (another tab may still load from one).
// Caches are listed in the order they were made: only those made before this version's are
// older. One made after it is a newer version's, waiting to take over at the next start; the
// older worker still answering this page's reload must not take its files away.
async function dropOlderVersions() {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  if (pages.length > 1) return;
  const versions = (await caches.keys()).filter((name) => name.startsWith(PREFIX));
  for (const name of versions.slice(0, Math.max(versions.indexOf(CACHE), 0))) {
    await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await dropOlderVersions();
    await self.clients.claim();
  })());
});

// Asked by a page as it starts: this version takes over, unless another page still runs the
// one before (then it waits for a later start).
self.addEventListener('message', (event) => {
  const reply = event.ports[0];
  if (event.data === 'version?' && reply) reply.postMessage(BUILD.version);
  if (event.data !== 'take-over') return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: 'window' });
    const taking = pages.length <= 1;
    if (reply) reply.postMessage(taking ? 'taking-over' : 'waiting');
    if (taking) await self.skipWaiting();
  })());
});

async function answer(request, name) {
  const own = await caches.open(CACHE);
  const hit = await own.match(name);
  if (hit) return hit;
  // A page of an older version still open in another tab asks for its own files by their
  // own names: they are in its version's cache until it closes.
  for (const key of await caches.keys()) {
    if (key.startsWith(PREFIX) && key !== CACHE) {
      const old = await (await caches.open(key)).match(name);
      if (old) return old;
    }
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin ||
      !url.pathname.startsWith(SCOPE)) {
    return;
  }
  // Every address of the game's page (with its options: ?autoplay&seed=7) is the one page.
  const name = request.mode === 'navigate' ? 'index.html'
    : decodeURIComponent(url.pathname.slice(SCOPE.length)) || 'index.html';
  if (!(name in BUILD.files)) return; // not the game's: the network's business
  if (request.mode === 'navigate') event.waitUntil(dropOlderVersions());
  event.respondWith(answer(request, name));
});
