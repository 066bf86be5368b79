// The browser build as an app a phone keeps: installable, played offline after one visit,
// updated at a start and never in a match, one writing tab, a still screen that asks for no
// frames, a lost WebGL context restored, no WebGL at all, damaged records, the browser's
// language, installing from the settings, the splash holding for the menu's files on a slow line,
// the worker keeping its copies from the browser's cache.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {
  PHONE, TALL, WAIT, KEYS, here, check, sleep, chromium, chromiumArgs, serve, stop, open,
  stateOf, atMenu, events, waitForEvent, logged, waitForLog, saved, fileOf, saveFile, records,
  colours, playersTurn, watchWorkers,
} from './support.mjs';

const SHOTS = process.env.DOMINOES_WEB_SHOTS || '';
const shot = async (page, name) => {
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, name) });
};
const worker = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  return { active: registration.active && registration.active.state,
           controlled: navigator.serviceWorker.controller !== null, caches: await caches.keys() };
});

// Watch again after an autoplayed round: the replay opens on the round just played, plays to
// its end, and Back leads on to the next round.
export async function watchAgain(browser, address) {
  const context = await browser.createBrowserContext(); // no match to continue
  const { page } = await open(context, address + '?autoplay&fast&pips&seed=3&watch-replays');
  await waitForLog(page, 'watching the round again');
  const [opened] = await logged(page, 'watching the round again');
  const moves = Number((opened.match(/: (\d+) moves/) || [])[1]);
  const first = (await events(page)).filter((e) => e.event === 'play' || e.event === 'draw');
  await shot(page, 'watch-again.png');
  check(moves >= first.length && first.length >= 7,
        `Watch again opens on the round just played: ${moves} moves, ${first.length} plays and draws`);
  await waitForLog(page, "the replay has reached the round's end");
  await page.waitForFunction(
    () => window.dominoes.trace.filter((l) => JSON.parse(l).event === 'round_start').length > 1,
    WAIT);
  check(true, 'the replay reached the round\'s end, and Back led on to the next round');
  await context.close();
}

// The manifest is valid and linked, Chromium finds the page installable, and the page has
// what a platform expects of it.
export async function pageAsThePlatformExpects({ page, cdp }) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, WAIT);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(data || '{}');
  check(errors.length === 0 && manifest.name === 'Dominoes' && manifest.short_name &&
        manifest.description && manifest.display === 'standalone' &&
        manifest.orientation === 'portrait' && manifest.start_url && manifest.theme_color &&
        manifest.background_color && manifest.screenshots.length >= 1,
        `the manifest is linked and valid (${errors.length} errors): ${manifest.name}, ` +
        `${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `Chromium finds the page installable: ${JSON.stringify(installabilityErrors)}`);
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const img = new Image();
    img.src = icon.src;
    await img.decode();
    return `${icon.purpose || 'any'} ${icon.sizes}=${img.naturalWidth}x${img.naturalHeight}`;
  })), manifest.icons.filter((i) => i.type === 'image/png'));
  check(['any 192x192=192x192', 'any 512x512=512x512', 'maskable 512x512=512x512']
    .every((i) => icons.includes(i)), `the icons are there at their sizes: ${icons}`);
  const facts = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    label: document.getElementById('canvas').getAttribute('aria-label'),
    viewport: document.querySelector('meta[name=viewport]').content,
    theme: document.querySelector('meta[name=theme-color]') !== null,
    apple: document.querySelector('link[rel=apple-touch-icon]') !== null,
    favicon: document.querySelector('link[rel=icon]') !== null,
    noscript: document.querySelector('noscript').textContent.match(/<p/g).length,
  }));
  check(facts.lang === 'en' && facts.title === 'Dominoes' && facts.label === 'Dominoes' &&
        !/user-scalable=no|maximum-scale/.test(facts.viewport) && facts.theme && facts.apple &&
        facts.favicon && facts.noscript === 8,
        `the page: lang ${facts.lang}, title and canvas named "${facts.label}", zoom allowed, ` +
        `theme colour, icons, a noscript message in ${facts.noscript} languages`);
}

// The browser build has no page in a store: it shows no "Rate us" and no "More games".
export async function storeListingButtons(page, points) {
  const c = await colours(page, points);
  const woody = ([r, g, b]) => r > g && g > b;
  check(woody(c.rate) && woody(c.more),
        `storeListingButtonsAreAbsent: table where they were: ${c.rate} ${c.more}`);
}

// The table waiting for the player's move: after two seconds still, no animation frame is
// asked for and nothing is drawn for five; the first touch brings the frames back at once.
export async function stillScreen(page) {
  const counted = () => page.evaluate(() => ({ frames: window.counted.frames,
    draws: window.counted.draws, steps: window.dominoes.frames, quiet: window.dominoes.quiet }));
  await page.waitForFunction(() => window.dominoes.quiet, WAIT);
  const from = await counted();
  await sleep(5000);
  const to = await counted();
  check(to.quiet && to.frames === from.frames && to.draws === from.draws,
        `5 s still: ${to.frames - from.frames} animation frames asked for, ` +
        `${to.draws - from.draws} draws (${to.frames - from.frames === 0 ? 'none' : 'some'}); ` +
        `the game stepped ${to.steps - from.steps} times on its timer`);
  await page.touchscreen.tap(PHONE.width * 0.15, PHONE.height * 0.3); // the empty table
  const woke = await page.waitForFunction((n) => window.counted.frames > n + 2 &&
    !window.dominoes.quiet, { timeout: 1000, polling: 'raf' }, to.frames).then(() => true, () => false);
  check(woke, 'the first touch brings the animation frames back at once');
}

// H at the player's turn: the hand tile the hint names rises out of the row, and only it. Each
// point sits just above a tile of the row, on the tray, where only a lifted tile reaches.
export async function hintKey(browser, address) {
  const context = await browser.createBrowserContext();
  const { page } = await open(context, address + '?seed=7');
  await atMenu(page);
  await sleep(1500);
  await page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583); // "Play with dots"
  await playersTurn(page);
  await sleep(1000); // the hand lit and settled
  const hand = (await events(page)).find((e) => e.event === 'round_start').player;
  const above = {};
  hand.forEach((_, i) => {
    above[i] = [(269 + (i - (hand.length - 1) / 2) * 62.7) / PHONE.width, 799 / PHONE.height];
  });
  const before = await colours(page, above);
  await page.keyboard.press('h');
  await waitForLog(page, 'hint shown');
  await sleep(500); // it has risen
  const after = await colours(page, above);
  await shot(page, 'hint.png');
  const line = (await logged(page, 'hint shown'))[0];
  const named = Number((/hand place (\d+)/.exec(line) || [])[1]);
  const brighter = (i) => after[i].reduce((a, b) => a + b) - before[i].reduce((a, b) => a + b);
  const risen = hand.map((_, i) => brighter(i) > 120);
  check(risen.filter(Boolean).length === 1 && risen[named] === true,
        `H at the player's turn lifts the tile the hint names (${line}): risen ${risen}`);
  await context.close();
}

// Lose the WebGL context and have it back: the same picture, and touches still reach the game.
export async function lostContext(page) {
  await page.waitForFunction(() => window.dominoes.quiet, WAIT);
  const before = await page.screenshot({ encoding: 'base64' });
  await page.evaluate(() => {
    window.loseContext = Module.ctx.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await sleep(300);
  const lostFrames = await page.evaluate(() => window.dominoes.frames);
  await sleep(500);
  const pausedWhileLost = (await page.evaluate(() => window.dominoes.frames)) === lostFrames;
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitForLog(page, 'renderer made again');
  await page.waitForFunction(() => window.dominoes.quiet, WAIT);
  const afterShot = await page.screenshot({ encoding: 'base64' });
  if (SHOTS) {
    writeFileSync(path.join(SHOTS, 'context-before.png'), Buffer.from(before, 'base64'));
    writeFileSync(path.join(SHOTS, 'context-restored.png'), Buffer.from(afterShot, 'base64'));
  }
  const differing = await page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    // The same screen to the eye: the pictures are rasterised again (at the sizes they now
    // hold), so edges and shading may come out a little apart; 8x8 blocks are compared by their
    // average colour, and a blank or different screen differs in a quarter of them and more.
    const w = innerWidth, h = innerHeight, B = 8;
    let off = 0, blocks = 0;
    for (let by = 0; by + B <= h; by += B) {
      for (let bx = 0; bx + B <= w; bx += B) {
        let d = 0;
        for (let c = 0; c < 3; c++) {
          let sp = 0, sq = 0;
          for (let y = by; y < by + B; y++) {
            for (let x = bx; x < bx + B; x++) {
              sp += p[(y * w + x) * 4 + c];
              sq += q[(y * w + x) * 4 + c];
            }
          }
          d += Math.abs(sp - sq) / (B * B);
        }
        blocks++;
        if (d > 24) off++;
      }
    }
    return off / blocks;
  }, before, afterShot);
  check(pausedWhileLost && differing < 0.03,
        `a lost WebGL context: the game waits, and restored, the screen is as before ` +
        `(${(differing * 100).toFixed(3)} % of 8x8 blocks differ)`);
  const draws = await page.evaluate(() => window.counted.draws);
  await page.touchscreen.tap(PHONE.width * 0.93, PHONE.height * 0.03); // the options button
  await sleep(600);
  check((await page.evaluate(() => window.counted.draws)) > draws,
        'after the restore a tap still reaches the game (the options open)');
}

// After one visit the game starts and plays with no network; a repeat visit takes all from
// the worker's cache. Returns the server started again.
export async function offline(browser, address, server, port, site) {
  const visit = await open(browser, address);
  await atMenu(visit.page);
  const sw = await worker(visit.page);
  // The Brotli copies are the same files, sent compressed.
  const files = readdirSync(site).filter((f) => f !== 'sw.js' && !f.endsWith('.br')).length;
  const version = (await stateOf(visit.page)).version;
  const cached = await visit.page.evaluate(async (name) =>
    (await (await caches.open(name)).keys()).length, sw.caches.find((c) => c.endsWith(version)));
  check(sw.active === 'activated' && sw.controlled && cached === files,
        `the service worker keeps all ${cached} of the site's ${files} files of version ${version}`);
  await visit.page.close();
  const repeat = await open(browser, address);
  await atMenu(repeat.page);
  const s = await stateOf(repeat.page);
  console.log(`figure: a repeat visit transferred ${(repeat.bytes() / 1000).toFixed(1)} kB, first ` +
              `menu frame ${s.firstMenuFrameMs.toFixed(0)} ms after navigation (the splash's ` +
              `own 2 s in it)`);
  check(repeat.bytes() < 50000, `a repeat visit transfers under 50 kB: ${repeat.bytes()} bytes`);
  await repeat.page.close();

  await stop(server); // no server at all
  const cut = await open(browser, null);
  await cut.page.setOfflineMode(true);
  await cut.page.goto(address + '?autoplay&fast&pips&seed=5');
  await atMenu(cut.page);
  await waitForEvent(cut.page, 'round_end');
  check(true, 'with the network gone, the game starts and a round is played');
  if (SHOTS) {
    const tall = await open(browser, null, { viewport: TALL });
    await tall.page.setOfflineMode(true);
    await tall.page.goto(address + '?autoplay&seed=5');
    await waitForEvent(tall.page, 'play');
    await sleep(6000);
    await shot(tall.page, 'offline-game.png');
    await tall.page.close();
  }
  await cut.page.close();
  return serve(site, port);
}

// Installing from the settings, where the browser offers it; in Safari the player is told how.
export async function installRow(browser, address) {
  const spy = () => {
    window.prompted = 0;
    window.BeforeInstallPromptEvent.prototype.prompt = function () {
      window.prompted++;
      return Promise.resolve();
    };
  };
  const GEAR = [TALL.width * 0.5, TALL.height * 0.924];
  const INSTALL = [TALL.width * 0.7, TALL.height * 0.76];
  const SPANISH = [TALL.width * 0.67, TALL.height * 0.504];
  // Browsers offer installing outside private windows only: the main profile, in English, then
  // in Spanish chosen in the settings.
  const { page: tab } = await open(browser, address, { viewport: TALL, before: spy });
  await atMenu(tab);
  await tab.waitForFunction(() => window.dominoes.installOffer === 1, WAIT);
  await sleep(1500);
  await tab.touchscreen.tap(...GEAR);
  await sleep(800);
  await shot(tab, 'install-row-en.png');
  const offered = (await colours(tab, { install: [0.62, 0.76] })).install;
  await tab.touchscreen.tap(...SPANISH);
  await sleep(500);
  await shot(tab, 'install-row-es.png');
  await tab.touchscreen.tap(...INSTALL);
  await tab.waitForFunction(() => window.prompted === 1, { timeout: 5000 }).catch(() => {});
  const lang = await tab.evaluate(() => document.documentElement.lang);
  check(offered[1] > offered[0] + 40 && (await tab.evaluate(() => window.prompted)) === 1 &&
        lang === 'es',
        `the settings offer "Install" (green: ${offered}), in Spanish too, and it brings up the ` +
        `browser's prompt`);
  // Chosen in the settings, Spanish would stay this profile's language: back to English.
  await tab.touchscreen.tap(TALL.width * 0.33, TALL.height * 0.504);
  await sleep(300);
  // Made while the tab is still open: Chromium 156 here answered a context asked for just after
  // the main profile's last tab closed with "Session with given id not found".
  const safari = await browser.createBrowserContext();
  await tab.close();
  const { page } = await open(safari, address, { viewport: TALL, before: () => {
    Object.defineProperty(Navigator.prototype, 'standalone', { value: false, configurable: true });
    window.addEventListener('beforeinstallprompt', (e) => e.stopImmediatePropagation(), true);
  } });
  await atMenu(page);
  await sleep(1500);
  await page.touchscreen.tap(...GEAR);
  await sleep(800);
  await page.touchscreen.tap(...INSTALL);
  await waitForLog(page, 'notice shown: installHowTitle');
  await sleep(600);
  await shot(page, 'install-how-safari.png');
  check(true, 'without an install prompt (Safari) the install button tells how to add the game');
  await safari.close();
}

// With the sound off nothing can be heard, so the browser's audio rests.
export async function soundRests(browser, address) {
  const context = await browser.createBrowserContext();
  const { page } = await open(context, address);
  await atMenu(page);
  const flushing = await saveFile(page, 'prefs.json',
                                  { ...(await fileOf(page, 'prefs.json')), [KEYS.sound]: 0 });
  // The reload comes once the page says the save is in IndexedDB, and it is there.
  const record = (await records(page))['/data/prefs.json'];
  const soundSaved = typeof record === 'string' ? JSON.parse(record)[KEYS.sound] : record;
  check(flushing && soundSaved === 0,
        `a save is said to be on its way until it is in IndexedDB (${flushing}, sound ${soundSaved})`);
  await page.reload();
  await atMenu(page);
  await page.touchscreen.tap(10, 10); // a gesture, after which the audio could run
  await sleep(2500);
  const audio = await page.evaluate(() => ({ state: Module.SDL2.audioContext.state,
                                              hidden: document.hidden }));
  check(audio.state === 'suspended' && !audio.hidden,
        `with the sound off the audio device rests: ${audio.state}`);
  await context.close();
}

// The browser's language: the loading screen and the game speak it, <html lang> follows.
export async function languages(browser, address) {
  const tongue = (list, more = () => {}) => `(${(() => {
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => LIST });
    Object.defineProperty(Navigator.prototype, 'language', { get: () => LIST[0] });
    document.addEventListener('DOMContentLoaded', () => {
      window.loadingSaid = document.getElementById('what').textContent;
    });
    (MORE)();
  }).toString().replace('LIST', JSON.stringify(list)).replace('LIST', JSON.stringify(list))
    .replace('(MORE)', `(${more.toString()})`)})()`;
  const spanish = await browser.createBrowserContext();
  const es = await open(spanish, null);
  await es.page.evaluateOnNewDocument(tongue(['es-ES', 'es']));
  await es.page.goto(address);
  await atMenu(es.page);
  const said = await es.page.evaluate(() => ({ loading: window.loadingSaid,
    lang: document.documentElement.lang, title: document.title }));
  check(said.loading === 'Cargando el juego' && said.lang === 'es' && said.title === 'Dominó',
        `a Spanish browser: "${said.loading}", <html lang="${said.lang}">, "${said.title}"`);
  await spanish.close();
  const german = await browser.createBrowserContext();
  const de = await open(german, null);
  await de.page.evaluateOnNewDocument(tongue(['de-DE'], () => { delete window.WebAssembly; }));
  await de.page.goto(address);
  await de.page.waitForFunction(() => document.getElementById('message').textContent !== '', WAIT);
  const told = await de.page.evaluate(() => ({ what: document.getElementById('what').textContent,
    message: document.getElementById('message').textContent, lang: document.documentElement.lang }));
  check(told.lang === 'de' && told.what === 'Das Spiel konnte nicht starten.' &&
        told.message.includes('WebAssembly fehlt'),
        `without WebAssembly a German browser is told so in German: "${told.message}"`);
  await german.close();
}

// Two tabs: the first writes; the second plays without saving and says so, and nothing it does
// undoes what the first saved; once the first has gone, the other takes over at its next match.
export async function twoTabs(browser, address) {
  const context = await browser.createBrowserContext();
  const a = await open(context, address);
  await atMenu(a.page);
  const prefs = await fileOf(a.page, 'prefs.json');
  await saveFile(a.page, 'prefs.json', { ...prefs, [KEYS.diamonds]: 7 });
  const b = await open(context, address + '?autoplay&fast&seed=6');
  await waitForEvent(b.page, 'round_end');
  await waitForLog(b.page, 'notKept_otherTab');
  await b.page.evaluate(() => {
    Module.FS.writeFile('/data/prefs.json.tmp-b', '{}');
    Module.FS.rename('/data/prefs.json.tmp-b', '/data/prefs.json');
  });
  await sleep(300);
  const kept = await records(a.page);
  const diamonds = JSON.parse(kept['/data/prefs.json'])[KEYS.diamonds];
  check((await stateOf(b.page)).storage === 'held' && diamonds === 7 &&
        !('/data/stats.json' in kept) && !('/data/match.json' in kept),
        `a second tab plays a round and says it is not saving; the first tab's store holds: ` +
        `${diamonds} diamonds, no record, no match from the second`);
  const c = await open(context, address);
  await atMenu(c.page);
  await b.page.close(); // the tab waiting first; the third is next
  await a.page.close();
  await c.page.waitForFunction(() => window.dominoes.canTakeOver, WAIT);
  await sleep(1500);
  await c.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583); // "Play with dots"
  await waitForEvent(c.page, 'round_start');
  const taken = await fileOf(c.page, 'prefs.json');
  await saveFile(c.page, 'prefs.json', { ...taken, [KEYS.diamonds]: 8 });
  const now = await records(c.page);
  check((await stateOf(c.page)).storage === 'indexeddb' && taken[KEYS.diamonds] === 7 &&
        JSON.parse(now['/data/prefs.json'])[KEYS.diamonds] === 8 &&
        (await logged(c.page, 'this one reads what it saved')).length === 1,
        'the first tab closed, the next to start a match read its stores again and saves now');
  await context.close();
}

// Damaged or foreign records: the game starts, says what it set aside, keeps the rest.
export async function damagedRecords(browser, address) {
  const context = await browser.createBrowserContext();
  const { page } = await open(context, address);
  await atMenu(page);
  const file = (text) => ({ timestamp: 'DATE', mode: 33206, contents: text });
  const prefs = JSON.stringify({ [KEYS.launched]: 1, [KEYS.diamonds]: 5 });
  const cases = [
    { what: 'a stats.json record without contents', notice: 'setAside_stats',
      put: { '/data/prefs.json': file(prefs), '/data/stats.json': { timestamp: 'DATE', mode: 33206 } },
      aside: 'stats.json', kept: 'prefs.json' },
    { what: 'a prefs.json that is not JSON', notice: 'setAside_prefs',
      put: { '/data/prefs.json': file('{not json'), '/data/stats.json': file('{"rounds_won": 3}') },
      aside: 'prefs.json', kept: 'stats.json' },
    { what: 'a match.json record of the wrong shape', notice: 'setAside_match',
      put: { '/data/prefs.json': file(prefs), '/data/match.json': 'not a file' },
      aside: 'match.json', kept: 'prefs.json' },
    { what: 'keys the game does not own', notice: null,
      put: { '/data/prefs.json': file(prefs), '/other/thing': file('x'),
             '/data/notes.txt': file('y'), 42: { any: 'thing' } },
      kept: 'prefs.json', foreign: ['/other/thing', '/data/notes.txt', '42'] },
  ];
  for (const c of cases) {
    const before = await records(page, `(store) => {
      store.clear();
      const put = ${JSON.stringify(c.put)};
      for (const [key, v] of Object.entries(put)) {
        const value = typeof v === 'object' && v !== null ? { ...v } : v;
        if (value.timestamp === 'DATE') value.timestamp = new Date();
        if (typeof value.contents === 'string') value.contents = new TextEncoder().encode(value.contents);
        store.put(value, /^[0-9]+$/.test(key) ? Number(key) : key);
      }
    }`);
    await page.reload();
    await atMenu(page);
    if (c.notice) await waitForLog(page, `notice shown: storeSetAside (${c.notice})`);
    await saved(page);
    const after = await records(page);
    const s = await stateOf(page);
    const aside = !c.aside || Object.keys(after).some((k) => k.startsWith(`/data/${c.aside}.damaged-`));
    const kept = after[`/data/${c.kept}`] === before[`/data/${c.kept}`] ||
      (c.kept === 'prefs.json' && JSON.parse(after['/data/prefs.json'])[KEYS.diamonds] === 5);
    const foreign = (c.foreign || []).every((k) => k in after);
    const wrongCause = (await logged(page, 'notKept_noLastingStorage')).length > 0;
    check(s.storage === 'indexeddb' && aside && kept && foreign && !wrongCause,
          `${c.what}: the game starts${c.notice ? ', says so' : ''}, ` +
          `${c.aside ? 'moved it aside, ' : 'ignores them, '}keeps ${c.kept}`);
  }
  await context.close();
}

// A new build served after the first visit: fetched in the background during a match, which
// goes on; used at the next start; the old cache gone.
export async function update(browser, site) {
  const work = mkdtempSync(path.join(tmpdir(), 'dominoes-update-'));
  const served = path.join(work, 'site');
  cpSync(site, served, { recursive: true });
  const { server, address } = await serve(served);
  try {
    const { page } = await open(browser, address);
    await atMenu(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, WAIT);
    const v1 = (await stateOf(page)).version;
    await sleep(1500);
    await page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583); // a match starts
    await waitForEvent(page, 'round_start');
    await page.evaluate(() => (window.sameVisit = true));
    // The next build: the page's style changed by a line.
    const web = path.join(work, 'web');
    cpSync(path.join(here, '../../web'), web, { recursive: true });
    writeFileSync(path.join(web, 'page.css'),
                  readFileSync(path.join(web, 'page.css'), 'utf8') + '/* the next version */\n');
    const next = path.join(work, 'next');
    execFileSync('/usr/bin/python3', [path.join(here, '../../tools/web/make_site.py'),
      path.join(site, '..', 'stage'), web, path.join(here, '../../assets/Texts.csv'), next]);
    for (const f of readdirSync(served)) rmSync(path.join(served, f));
    cpSync(next, served, { recursive: true });
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () =>
      (await navigator.serviceWorker.getRegistration()).waiting !== null, WAIT);
    const frames = (await stateOf(page)).frames;
    await sleep(500);
    const during = await page.evaluate(() => ({ same: window.sameVisit === true,
      version: window.dominoes.version, frames: window.dominoes.frames }));
    check(during.same && during.version === v1 && during.frames > frames,
          `the new build waits, fetched, while the match goes on (still ${v1})`);
    await page.reload();
    await page.waitForFunction((v) => window.dominoes && window.dominoes.version !== v &&
      window.dominoes.firstMenuFrameMs !== null, WAIT, v1).catch(() => {});
    await atMenu(page);
    const v2 = (await stateOf(page)).version;
    const { caches } = await worker(page);
    check(v2 !== v1 && caches.length === 1 && caches[0].endsWith(v2),
          `at the next start the new build runs (${v1} -> ${v2}); caches left: ${caches}`);
    await page.close();
  } finally {
    await stop(server);
    rmSync(work, { recursive: true, force: true });
  }
}

// The files that come after the first frame held back for four seconds, as on a slow line: the
// splash stays until the menu's own backdrop and sounds are here, and the menu then shows its
// wood-brown table whole.
export async function splashWaitsForTheMenu(browser, address) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const go = () => request.continue().catch(() => {});
      if (request.url().endsWith('.later.data')) setTimeout(go, 4000);
      else go();
    });
    await page.goto(address);
    await atMenu(page);
    const s = await stateOf(page);
    const waited = s.firstMenuFrameMs - s.firstFrameMs;
    const here = s.log.some((l) => l.includes("the menu's assets are here"));
    await sleep(1500); // the menu's entrance animation
    const [r, g, b] = (await colours(page, { table: [0.04, 0.55] })).table;
    check(waited > 3500 && here && r > g && g > b && r - b > 40,
          `the splash holds ${(waited / 1000).toFixed(1)} s for the menu's files held back 4 s; ` +
          `the menu's table is wood brown: ${[r, g, b]}`);
    await page.close();
  } finally {
    await context.close();
  }
}

// No WebGL, at a device pixel ratio of 3: the picture fills the viewport at its density and a
// tap on a button presses it.
export async function withoutWebGL(address) {
  const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-nogl-'));
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true,
    args: chromiumArgs(['--disable-webgl', '--disable-3d-apis']), userDataDir: profile });
  try {
    const { page } = await open(browser, address, { viewport: TALL });
    await atMenu(page);
    await sleep(1500);
    const c = await colours(page, { corner: [0.97, 0.97], dots: [0.86, 0.575] });
    const software = (await logged(page, "software, at the canvas's own size")).length === 1;
    const [r, g, b] = c.corner;
    check(software && c.width === 1170 && c.height === 2532 && r > g && g > b &&
          c.dots[2] > c.dots[0] + 40,
          `without WebGL at @3 the picture fills the viewport: ${c.width}x${c.height}, ` +
          `the far corner is the table ${c.corner}, "Play with dots" blue ${c.dots}`);
    await shot(page, 'no-webgl-menu.png');
    await page.touchscreen.tap(TALL.width * 0.5, TALL.height * 0.568); // "Play with dots"
    await waitForEvent(page, 'round_start');
    check(true, 'without WebGL a tap on "Play with dots" starts the game');
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A first visit in a browser of its own, its service worker watched from its start: the worker,
// installed once the page has the game's files, keeps its copies from the browser's cache, and
// none of them comes over the line a second time.
export async function workerCopiesFromTheCache(address) {
  const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-workers-'));
  const own = await puppeteer.launch({ executablePath: chromium(), headless: true,
                                       args: chromiumArgs(), userDataDir: profile });
  try {
    const responses = await watchWorkers(own);
    const { page } = await open(own, address);
    await atMenu(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, WAIT);
    const files = Object.values(await page.evaluate(() =>
      JSON.parse(document.getElementById('build').textContent).files));
    const twice = responses.filter((r) => files.includes(r.name) && !r.cached);
    check(files.every((f) => responses.some((r) => r.name === f)) && twice.length === 0,
          `the service worker's copies of the game's ${files.length} files come from the ` +
          `browser's cache (over the line twice: ${twice.map((r) => r.name).join(', ') || 'none'})`);
  } finally {
    await own.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
