// What the browser test's cases share: the checks' tally, the local server, pages as phones,
// the game's state and log, its files in the page and its records in IndexedDB.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';

export const PHONE = { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
// The phone of the measurements and pictures.
export const TALL = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
export const WAIT = { timeout: 120000, polling: 100 };
export const KEYS = {
  diamonds: '1dMkj_mkhghGy223',
  themes: 'jNbh&trthH__MNUG',
  theme: '7hgyty6_lkjhj7gh',
  sound: 'SB20q1h8Wjy76aeP',
  launched: 'FgER6Dwvvx334PI1',
};
export const here = import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname);

const tally = { passes: 0, failures: 0 };
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) tally.passes++;
  else tally.failures++;
}
export const results = () => tally;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function chromium() {
  if (process.env.DOMINOES_CHROMIUM) return process.env.DOMINOES_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

export function chromiumArgs(extra = []) {
  const args = ['--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// tools/web/serve.py on `site`; port 0 picks a free one.
export async function serve(site, port = 0) {
  const server = spawn('/usr/bin/python3', [path.join(here, '../../tools/web/serve.py'), site,
    String(port)]);
  const address = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/[^/]+\//.exec(d.toString());
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  return { server, address, port: Number(new URL(address).port) };
}

export async function stop(server) {
  if (server.exitCode !== null) return;
  const gone = new Promise((resolve) => server.once('exit', resolve));
  server.kill();
  await gone;
}

// A page as a phone; `before` runs in it ahead of the page's own scripts. Counts the bytes
// that came over the network.
export async function open(context, url, { viewport = PHONE, before = null } = {}) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  if (before) await page.evaluateOnNewDocument(before);
  let bytes = 0;
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
  if (url) await page.goto(url);
  return { page, cdp, bytes: () => bytes, resetBytes: () => (bytes = 0) };
}

// Every service worker the browser starts from now on, held at its start until it is watched
// (and its line emulated under `conditions`, as a page's is): what it receives, with whether it
// came from the browser's cache. For a browser of its own: the workers stay watched.
export async function watchWorkers(browser, conditions = null) {
  const responses = [];
  const session = await browser.target().createCDPSession();
  session.on('Target.attachedToTarget', async ({ sessionId }) => {
    const worker = session.connection().session(sessionId);
    worker.on('Network.responseReceived', ({ response }) =>
      responses.push({ name: new URL(response.url).pathname.split('/').pop(),
                       cached: response.fromDiskCache }));
    try {
      await worker.send('Network.enable');
      if (conditions) await worker.send('Network.emulateNetworkConditions', conditions);
    } finally {
      await worker.send('Runtime.runIfWaitingForDebugger').catch(() => {});
    }
  });
  await session.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true,
    flatten: true, filter: [{ type: 'service_worker' }, { exclude: true }] });
  return responses;
}

export const stateOf = (page) => page.evaluate(() => window.dominoes);
export const atMenu = (page) =>
  page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
export const events = (page) =>
  page.evaluate(() => window.dominoes.trace.map((l) => JSON.parse(l)));
export const waitForEvent = (page, name) => page.waitForFunction(
  (n) => window.dominoes.trace.some((l) => JSON.parse(l).event === n), WAIT, name);
export const logged = (page, text) =>
  page.evaluate((t) => window.dominoes.log.filter((l) => l.includes(t)), text);
export const waitForLog = (page, text) => page.waitForFunction(
  (t) => window.dominoes.log.some((l) => l.includes(t)), WAIT, text);
export const saved = (page) => page.waitForFunction(() => !window.dominoes.flushing, WAIT);

export const fileOf = (page, file) => page.evaluate((name) => {
  try { return JSON.parse(Module.FS.readFile('/data/' + name, { encoding: 'utf8' })); }
  catch (e) { return null; }
}, file);

// A store written the way the game saves it (a new file renamed into place), so the page
// carries it to IndexedDB as it does the game's own saves. Returns whether the page said, as
// the rename returned, that a save was on its way.
export async function saveFile(page, file, values) {
  const said = await page.evaluate((name, text) => {
    Module.FS.writeFile('/data/' + name + '.tmp-test', text);
    Module.FS.rename('/data/' + name + '.tmp-test', '/data/' + name);
    return window.dominoes.flushing;
  }, file, JSON.stringify(values));
  await saved(page);
  return said;
}

// The records of the game's database, key -> value (contents as text), or runs `change` on its
// object store first (a function's source: it gets `store`).
export function records(page, change = null) {
  return page.evaluate((code) => new Promise((resolve, reject) => {
    const r = indexedDB.open('/data');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const db = r.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      if (code) (0, eval)(code)(store);
      const out = {};
      const all = store.openCursor();
      all.onsuccess = () => {
        const c = all.result;
        if (!c) return;
        const v = c.value;
        out[String(c.key)] = v && v.contents instanceof Uint8Array
          ? new TextDecoder().decode(v.contents) : v;
        c.continue();
      };
      tx.oncomplete = () => {
        db.close();
        resolve(out);
      };
      tx.onerror = () => reject(tx.error);
    };
  }), change ? change.toString() : null);
}

// A record as the game's page writes one.
export const fileRecord = (text) =>
  `{ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(${JSON.stringify(text)}) }`;

// Summary colours of a screenshot, worked out in the page (no image library needed here).
export async function colours(page, points) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, at) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const pick = ([fx, fy]) => {
      const i = (Math.floor(fy * c.height) * c.width + Math.floor(fx * c.width)) * 4;
      return [px[i], px[i + 1], px[i + 2]];
    };
    const distinct = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) {
      distinct.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    }
    const named = {};
    for (const [name, p] of Object.entries(at)) named[name] = pick(p);
    return { distinct: distinct.size, width: c.width, height: c.height, ...named };
  }, png, points);
}

// Counts, in a page, the animation frames asked for and the WebGL draws made.
export function countFramesAndDraws() {
  window.counted = { frames: 0, draws: 0 };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => {
    window.counted.frames++;
    return raf(f);
  };
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!C) continue;
    for (const m of ['drawArrays', 'drawElements']) {
      const draw = C.prototype[m];
      C.prototype[m] = function () {
        window.counted.draws++;
        return draw.apply(this, arguments);
      };
    }
  }
}

// Until the player has the turn (the opponent may open), and the screen has settled.
export async function playersTurn(page) {
  await page.waitForFunction(() => {
    const turns = window.dominoes.trace.map((l) => JSON.parse(l)).filter((e) => e.event === 'turn');
    return turns.length > 0 && turns.at(-1).side === 'PLAYER';
  }, WAIT);
}
