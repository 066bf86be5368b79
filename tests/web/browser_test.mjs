// The browser build in Debian's Chromium, as a phone: the menu shows, a tap starts a game,
// the autoplay plays a whole round, what it saved and a bought theme are there after a
// reload, and without storage the game plays and says so. Then the page as an app
// (app_cases.mjs): installable, offline, updated at a start, one writing tab, a lost WebGL
// context, no WebGL at all, damaged records, the browser's language, installing, the H key's
// hint; progress saved to a file and loaded back (progress_cases.mjs).
// Prints the figures: navigation to the first menu frame, bytes transferred, frame time.
//   node browser_test.mjs SITE_DIR      (DOMINOES_CHROMIUM: the browser, default from PATH)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {
  PHONE, WAIT, KEYS, check, results, sleep, chromium, chromiumArgs, serve, stop, open, stateOf,
  atMenu, events, waitForEvent, logged, waitForLog, saved, fileOf, saveFile, colours,
  countFramesAndDraws, playersTurn,
} from './support.mjs';
import * as app from './app_cases.mjs';
import { progressFile } from './progress_cases.mjs';

const site = process.argv[2];
const prefsOf = (page) => fileOf(page, 'prefs.json');
const MENU_POINTS = { table: [0.04, 0.55], pictures: [0.86, 0.485], dots: [0.86, 0.615],
                      rate: [0.08, 0.93], more: [0.92, 0.93] };
const started = Date.now();
// How long each case took, for keeping the test's time in check.
async function timed(name, run) {
  const from = Date.now();
  const result = await run();
  console.log(`time: ${name} ${((Date.now() - from) / 1000).toFixed(1)} s`);
  return result;
}

const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-chromium-'));
let { server, address, port } = await serve(site);
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true,
                                         args: chromiumArgs(), userDataDir: profile, dumpio: !!process.env.DOMINOES_CHROMIUM_LOG });
try {
  // 1. A first visit: the loading screen says what it loads and its bar follows the bytes;
  // the splash, then the menu.
  const first = await open(browser, null, { before: () => {
    window.barWidths = [];
    document.addEventListener('DOMContentLoaded', () => {
      window.loadingSaid = document.getElementById('what').textContent;
      const fill = document.getElementById('fill');
      new MutationObserver(() => window.barWidths.push(parseFloat(fill.style.width)))
        .observe(fill, { attributes: true });
    });
  } });
  // At a broadband rate, so the bar has bytes to follow (from the machine itself the first
  // download comes in a few large reads).
  await first.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
    downloadThroughput: 2e6, uploadThroughput: 1e6 }); // bytes a second
  await first.page.goto(address);
  await atMenu(first.page);
  await first.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0,
    downloadThroughput: -1, uploadThroughput: -1 });
  await first.page.waitForNetworkIdle({ idleTime: 300 });
  const s1 = await stateOf(first.page);
  check(s1.storage === 'indexeddb', 'saved state lives in IndexedDB: ' + s1.storage);
  const bar = await first.page.evaluate(() => ({ said: window.loadingSaid, widths: window.barWidths }));
  const rising = bar.widths.every((w, i) => i === 0 || w >= bar.widths[i - 1]);
  check(bar.said === 'Loading the game' && rising && bar.widths.length > 10 &&
        bar.widths.at(-1) === 100 && new Set(bar.widths).size > 10,
        `the loading screen says "${bar.said}"; its bar moved in ${bar.widths.length} steps to ` +
        `${bar.widths.at(-1)} %`);
  await sleep(1500); // the menu's entrance animation, in real time
  const menu = await colours(first.page, MENU_POINTS);
  const [tr, tg, tb] = menu.table;
  check(menu.distinct > 40, `the menu is drawn (${menu.distinct} colours)`);
  check(tr > tg && tg > tb && tr - tb > 40, `the table is wood brown: ${menu.table}`);
  check(menu.pictures[1] > menu.pictures[0] + 40, `"Play with pictures" is green: ${menu.pictures}`);
  check(menu.dots[2] > menu.dots[0] + 40, `"Play with dots" is blue: ${menu.dots}`);
  await first.page.screenshot({ path: path.join(site, '..', 'browser-menu.png') });
  await app.pageAsThePlatformExpects(first);
  // The first download carries the splash's sound compressed, and the splash plays it.
  const splash = await first.page.evaluate(() => {
    const head = Module.FS.readFile('/assets/sounds/splash.wav').subarray(0, 22);
    return { format: head[20] | (head[21] << 8), played: window.dominoes.log.some((l) => l.endsWith('AA')),
             failed: window.dominoes.log.filter((l) => l.includes('cannot load sound')) };
  });
  check(splash.format === 0x11 && splash.played && splash.failed.length === 0,
        `the splash's sound comes as IMA ADPCM (format ${splash.format}) and plays ` +
        `(${splash.failed.join('; ') || 'no sound failed'})`);
  await app.storeListingButtons(first.page, MENU_POINTS);

  // A hidden tab steps no frames and its sound stops; shown again, both go on.
  const frames = () => first.page.evaluate(() => window.dominoes.frames);
  const audio = () => first.page.evaluate(() => Module.SDL2.audioContext.state);
  const cover = await browser.newPage();
  await cover.bringToFront();
  await first.page.waitForFunction(() => document.hidden, WAIT);
  const hiddenAt = await frames();
  await sleep(1000); // real time passes; no frame may come
  check((await frames()) === hiddenAt && (await audio()) === 'suspended',
        'a hidden tab steps no frames and is silent');
  await cover.close();
  await first.page.bringToFront();
  await first.page.waitForFunction((n) => window.dominoes.frames > n + 10, WAIT, hiddenAt);
  check((await audio()) === 'running', 'shown again, the game and its sound go on');

  // 2. A tap on "Play with dots" starts a round with pips.
  await first.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583);
  await waitForEvent(first.page, 'round_start');
  const start = (await events(first.page)).find((e) => e.event === 'round_start');
  check(start.images === false, 'the tap started a game with dots');
  console.log(`figure: first frame (the splash) ${s1.firstFrameMs.toFixed(0)} ms, first menu ` +
              `frame ${s1.firstMenuFrameMs.toFixed(0)} ms after navigation`);
  console.log(`figure: first visit transferred ${(first.bytes() / 1e6).toFixed(2)} MB`);
  await first.page.close();

  // 3. The autoplay plays a whole round by touch; the trace follows it. The browser will not
  // keep the storage for good, and the first round counted says so.
  const play = await open(browser, address + '?autoplay&fast&pips&seed=3', { before: () => {
    navigator.storage.persisted = async () => false;
    navigator.storage.persist = async () => false;
  } });
  await waitForEvent(play.page, 'round_end');
  await saved(play.page);
  const s2 = await stateOf(play.page);
  const played = s2.trace.map((l) => JSON.parse(l));
  const ends = played.filter((e) => e.event === 'round_end');
  check(played.some((e) => e.event === 'round_start'), 'the trace has a round_start');
  check(played.filter((e) => e.event === 'play').length >= 7, 'the trace has the plays');
  check(ends.length === 1, 'the trace has the round_end');
  const lastFrames = s2.frameMs.slice(-120).sort((a, b) => a - b);
  console.log(`figure: frame time at the end of a round (full board), median of 120 frames: ` +
              `${lastFrames[lastFrames.length >> 1].toFixed(2)} ms`);
  const savedPrefs = await prefsOf(play.page);
  check(savedPrefs && savedPrefs[KEYS.diamonds] === ends.at(-1).diamonds,
        `the diamonds were saved: ${savedPrefs && savedPrefs[KEYS.diamonds]}`);
  await waitForLog(play.page, 'notice shown: storageAtRisk');
  check((await stateOf(play.page)).persisted === false &&
        (await logged(play.page, 'notice shown: storageAtRisk')).length === 1,
        'after the first round the browser was asked to keep the storage, and its refusal is said');
  await play.page.close();

  // 4. A reload finds them: the store came back from IndexedDB.
  const again = await open(browser, address);
  await atMenu(again.page);
  const reloaded = await prefsOf(again.page);
  check(reloaded && reloaded[KEYS.diamonds] === savedPrefs[KEYS.diamonds] &&
        reloaded[KEYS.themes] === savedPrefs[KEYS.themes],
        `after a reload: ${reloaded && reloaded[KEYS.diamonds]} diamonds, themes ${reloaded && reloaded[KEYS.themes]}`);
  // The autoplayed round left its match to continue, with the totals of its round's end (the
  // player may have gone on to the next round before the page closed).
  const match = await fileOf(again.page, 'match.json');
  check(match && match.round >= 1 &&
        match.my_total === ends.at(-1).my_total && match.opp_total === ends.at(-1).opp_total,
        `after a reload the match is there to continue: ${JSON.stringify(match && {
          round: match.round, over: match.round_over, my: match.my_total, opp: match.opp_total })}`);
  check((await logged(again.page, 'storageAtRisk')).length === 0,
        'the storage at risk is said once, not at every visit');

  // 5. A bought theme survives a reload. A won match takes some 60,000 frames, so the player
  // is given the two diamonds it would bring, written to the store between two visits.
  await saveFile(again.page, 'prefs.json', { ...reloaded, [KEYS.diamonds]: 2 });
  await again.page.close();
  const shop = await open(browser, address);
  await atMenu(shop.page);
  await sleep(1500); // the menu's entrance animation
  // "Theme shop", a row lower while the menu offers to continue the match
  await shop.page.touchscreen.tap(PHONE.width * 0.3, PHONE.height * 0.784);
  await sleep(800); // the shop window fades in
  await shop.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.406); // the second theme
  await new Promise((r) => setTimeout(r, 800)); // the purchase asks first: its question fades in
  await shop.page.touchscreen.tap(PHONE.width * 0.315, PHONE.height * 0.67); // "Buy"
  await shop.page.waitForFunction(
    (key) => JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }))[key] === 0,
    WAIT, KEYS.diamonds);
  await saved(shop.page);
  await shop.page.close();
  const after = await open(browser, address);
  await atMenu(after.page);
  const bought = await prefsOf(after.page);
  check(bought && bought[KEYS.themes] === '110000000' && bought[KEYS.theme] === 1 &&
        bought[KEYS.diamonds] === 0,
        `the bought theme survived a reload: themes ${bought && bought[KEYS.themes]}, current ` +
        `${bought && bought[KEYS.theme]}, ${bought && bought[KEYS.diamonds]} diamonds`);
  await after.page.close();

  // 6. Without storage (a private window that refuses IndexedDB) the game still plays and
  // says once that progress will not be kept.
  const privateContext = await browser.createBrowserContext();
  const hidden = await open(privateContext, address, { before: () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  } });
  await atMenu(hidden.page);
  const NOTICE = 'notice shown: progress will not be kept';
  const notice = await hidden.page.evaluate((shown) => ({
    storage: window.dominoes.storage,
    said: window.dominoes.log.filter((line) => line.includes(shown)),
  }), NOTICE);
  check(notice.storage === 'unavailable' && notice.said.length === 1 &&
        notice.said[0].includes('notKept_noLastingStorage'),
        `private mode: the game's notice says so once (${JSON.stringify(notice.said)})`);
  await privateContext.close();

  // 7. A bad option in the address is left out with a notice in the player's language, and
  // the game starts; an address parameter that is no option of the game's is ignored.
  const bad = await open(browser, address + '?seed=abc&pips');
  await atMenu(bad.page);
  await waitForLog(bad.page, 'notice shown: optionIgnored');
  check((await stateOf(bad.page)).exitCode === null &&
        (await logged(bad.page, "left out: bad value 'abc' for option '--seed'")).length === 1,
        'a bad URL option is left out, said with a notice, and the game starts');
  await bad.page.close();
  const tagged = await open(browser, address + '?utm_source=mail&pips');
  await atMenu(tagged.page);
  check((await stateOf(tagged.page)).exitCode === null &&
        (await logged(tagged.page, 'optionIgnored')).length === 0,
        'a foreign URL parameter is ignored without a word');
  // The match's rules come in the address too (a fresh profile: no match to continue).
  const rulesContext = await browser.createBrowserContext();
  const ruled = await open(rulesContext, address + '?autoplay&fast&seed=4&mode=block&opponent=hard&target=25');
  await waitForEvent(ruled.page, 'round_start');
  const ruledStart = (await events(ruled.page)).find((e) => e.event === 'round_start');
  check(ruledStart.mode === 'BLOCKED' && ruledStart.opponent_level === 'hard',
        `?mode=block&opponent=hard starts a Block match against Hard: ${ruledStart.mode}, ${ruledStart.opponent_level}`);
  await rulesContext.close();
  // Storage that goes away during a visit (full, or cleared): the game stops saving and says so.
  await tagged.page.evaluate(() => Module.storageLost());
  await waitForLog(tagged.page, NOTICE);
  check(true, 'storage lost during a visit: the game says so');
  await tagged.page.close();

  // 8. Nothing moving: no animation frames, nothing drawn; a touch brings them back at once.
  // Then a lost WebGL context: restored, the same picture, and touches still reach the game.
  const stillContext = await browser.createBrowserContext(); // no match to continue
  const still = await open(stillContext, address, { before: countFramesAndDraws });
  await atMenu(still.page);
  await sleep(1500);
  await still.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583); // "Play with dots"
  await playersTurn(still.page);
  await timed('still screen', () => app.stillScreen(still.page));
  await timed('lost context', () => app.lostContext(still.page));
  await stillContext.close();
  await timed('hint', () => app.hintKey(browser, address));

  // 9. The page as an app: the cases of app_cases.mjs.
  ({ server, address } = await timed('offline', () => app.offline(browser, address, server, port, site)));
  await timed('install', () => app.installRow(browser, address));
  await timed('sound', () => app.soundRests(browser, address));
  await timed('watch again', () => app.watchAgain(browser, address));
  await timed('languages', () => app.languages(browser, address));
  await timed('two tabs', () => app.twoTabs(browser, address));
  await timed('damaged records', () => app.damagedRecords(browser, address));
  await timed('progress file', () => progressFile(browser, address));
  await timed('splash waits', () => app.splashWaitsForTheMenu(browser, address));
  await timed('worker copies', () => app.workerCopiesFromTheCache(address));
  await timed('update', () => app.update(browser, site));
  await timed('without WebGL', () => app.withoutWebGL(address));
} finally {
  await browser.close();
  await stop(server);
  rmSync(profile, { recursive: true, force: true });
}
const { passes, failures } = results();
console.log(`browser: ${passes} passed, ${failures} failed (${((Date.now() - started) / 1000).toFixed(0)} s)`);
process.exit(failures === 0 ? 0 : 1);
