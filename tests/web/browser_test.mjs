// The browser build in Debian's Chromium, as a phone: the menu shows, a tap starts a game,
// the autoplay plays a whole round, what it saved and a bought theme are there after a
// reload, and without storage the game plays and says so.
// Prints the figures: navigation to the first menu frame, bytes transferred, frame time.
//   node browser_test.mjs SITE_DIR      (DOMINOES_CHROMIUM: the browser, default from PATH)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = process.argv[2];
const PHONE = { width: 540, height: 960, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const WAIT = { timeout: 120000, polling: 100 };
let failures = 0;
let passes = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++;
  else failures++;
}

function chromium() {
  if (process.env.DOMINOES_CHROMIUM) return process.env.DOMINOES_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

async function serve() {
  const server = spawn('/usr/bin/python3', [path.join(import.meta.dirname ?? path.dirname(
    new URL(import.meta.url).pathname), '../../tools/web/serve.py'), site, '0']);
  const address = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/[^/]+\//.exec(d.toString());
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  return { server, address };
}

// The colours of a screenshot, summarised in the page (no image library needed here).
async function colours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const at = (fx, fy) => {
      const i = (Math.floor(fy * c.height) * c.width + Math.floor(fx * c.width)) * 4;
      return [px[i], px[i + 1], px[i + 2]];
    };
    const distinct = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) distinct.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    // Points of the play buttons below their labels, and of the table between them.
    return { distinct: distinct.size, table: at(0.04, 0.55), pictures: at(0.86, 0.485),
             dots: at(0.86, 0.615) };
  }, png);
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  let bytes = 0;
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
  await page.goto(url);
  return { page, bytes: () => bytes };
}

const stateOf = (page) => page.evaluate(() => window.dominoes);
const fileOf = (page, file) => page.evaluate((name) => {
  try { return JSON.parse(Module.FS.readFile('/data/' + name, { encoding: 'utf8' })); }
  catch (e) { return null; }
}, file);
const prefsOf = (page) => fileOf(page, 'prefs.json');
const DIAMONDS = '1dMkj_mkhghGy223';
const THEMES = 'jNbh&trthH__MNUG';
const THEME = '7hgyty6_lkjhj7gh';

const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-chromium-'));
const { server, address } = await serve();
const args = ['--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args,
                                         userDataDir: profile });
try {
  // 1. A first visit: loading screen, splash, then the menu.
  const first = await open(browser, address);
  await first.page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  await first.page.waitForNetworkIdle({ idleTime: 300 });
  const s1 = await stateOf(first.page);
  check(s1.storage === 'indexeddb', 'saved state lives in IndexedDB: ' + s1.storage);
  await new Promise((r) => setTimeout(r, 1500)); // the menu's entrance animation, in real time
  const menu = await colours(first.page);
  const [tr, tg, tb] = menu.table;
  check(menu.distinct > 40, `the menu is drawn (${menu.distinct} colours)`);
  check(tr > tg && tg > tb && tr - tb > 40, `the table is wood brown: ${menu.table}`);
  check(menu.pictures[1] > menu.pictures[0] + 40, `"Play with pictures" is green: ${menu.pictures}`);
  check(menu.dots[2] > menu.dots[0] + 40, `"Play with dots" is blue: ${menu.dots}`);
  await first.page.screenshot({ path: path.join(site, '..', 'browser-menu.png') });

  // A hidden tab steps no frames and its sound stops; shown again, both go on.
  const frames = () => first.page.evaluate(() => window.dominoes.frames);
  const audio = () => first.page.evaluate(() => Module.SDL2.audioContext.state);
  const cover = await browser.newPage();
  await cover.bringToFront();
  await first.page.waitForFunction(() => document.hidden, WAIT);
  const hiddenAt = await frames();
  await new Promise((r) => setTimeout(r, 1000)); // real time passes; no frame may come
  check((await frames()) === hiddenAt && (await audio()) === 'suspended',
        'a hidden tab steps no frames and is silent');
  await cover.close();
  await first.page.bringToFront();
  await first.page.waitForFunction((n) => window.dominoes.frames > n + 10, WAIT, hiddenAt);
  check((await audio()) === 'running', 'shown again, the game and its sound go on');

  // 2. A tap on "Play with dots" starts a round with pips.
  await first.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.583);
  await first.page.waitForFunction(
    () => window.dominoes.trace.some((l) => JSON.parse(l).event === 'round_start'), WAIT);
  const start = JSON.parse((await stateOf(first.page)).trace.find((l) => l.includes('round_start')));
  check(start.images === false, 'the tap started a game with dots');
  console.log(`figure: first frame (the splash) ${s1.firstFrameMs.toFixed(0)} ms, first menu ` +
              `frame ${s1.firstMenuFrameMs.toFixed(0)} ms after navigation`);
  console.log(`figure: first visit transferred ${(first.bytes() / 1e6).toFixed(2)} MB`);
  await first.page.close();

  // 3. The autoplay plays a whole round by touch; the trace follows it.
  const play = await open(browser, address + '?autoplay&fast&pips&seed=3');
  await play.page.waitForFunction(
    () => window.dominoes.trace.some((l) => JSON.parse(l).event === 'round_end'), WAIT);
  await play.page.waitForFunction(() => !window.dominoes.flushing, WAIT);
  const s2 = await stateOf(play.page);
  const events = s2.trace.map((l) => JSON.parse(l));
  const ends = events.filter((e) => e.event === 'round_end');
  check(events.some((e) => e.event === 'round_start'), 'the trace has a round_start');
  check(events.filter((e) => e.event === 'play').length >= 7, 'the trace has the plays');
  check(ends.length === 1, 'the trace has the round_end');
  const lastFrames = s2.frameMs.slice(-120).sort((a, b) => a - b);
  console.log(`figure: frame time at the end of a round (full board), median of 120 frames: ` +
              `${lastFrames[lastFrames.length >> 1].toFixed(2)} ms`);
  const saved = await prefsOf(play.page);
  check(saved && saved[DIAMONDS] === ends.at(-1).diamonds,
        `the diamonds were saved: ${saved && saved[DIAMONDS]}`);
  await play.page.close();

  // 4. A reload finds them: the store came back from IndexedDB.
  const again = await open(browser, address);
  await again.page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  const reloaded = await prefsOf(again.page);
  check(reloaded && reloaded[DIAMONDS] === saved[DIAMONDS] && reloaded[THEMES] === saved[THEMES],
        `after a reload: ${reloaded && reloaded[DIAMONDS]} diamonds, themes ${reloaded && reloaded[THEMES]}`);
  // The autoplayed round left its match to continue, with the totals of its round's end (the
  // player may have gone on to the next round before the page closed).
  const match = await fileOf(again.page, 'match.json');
  check(match && match.round >= 1 &&
        match.my_total === ends.at(-1).my_total && match.opp_total === ends.at(-1).opp_total,
        `after a reload the match is there to continue: ${JSON.stringify(match && {
          round: match.round, over: match.round_over, my: match.my_total, opp: match.opp_total })}`);

  // 5. A bought theme survives a reload. A won match takes some 60,000 frames, so the player
  // is given the two diamonds it would bring, written to the store between two visits.
  await again.page.evaluate((key) => new Promise((done) => {
    const store = JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
    store[key] = 2;
    Module.FS.writeFile('/data/prefs.json', JSON.stringify(store));
    Module.FS.syncfs(false, done);
  }), DIAMONDS);
  await again.page.close();
  const shop = await open(browser, address);
  await shop.page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  await new Promise((r) => setTimeout(r, 1500)); // the menu's entrance animation
  // "Theme shop", a row lower while the menu offers to continue the match
  await shop.page.touchscreen.tap(PHONE.width * 0.3, PHONE.height * 0.784);
  await new Promise((r) => setTimeout(r, 800)); // the shop window fades in
  await shop.page.touchscreen.tap(PHONE.width * 0.5, PHONE.height * 0.406); // the second theme
  await new Promise((r) => setTimeout(r, 800)); // the purchase asks first: its question fades in
  await shop.page.touchscreen.tap(PHONE.width * 0.315, PHONE.height * 0.67); // "Buy"
  await shop.page.waitForFunction(
    (key) => JSON.parse(Module.FS.readFile('/data/prefs.json', { encoding: 'utf8' }))[key] === 0,
    WAIT, DIAMONDS);
  await shop.page.waitForFunction(() => !window.dominoes.flushing, WAIT);
  await shop.page.close();
  const after = await open(browser, address);
  await after.page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  const bought = await prefsOf(after.page);
  check(bought && bought[THEMES] === '110000000' && bought[THEME] === 1 && bought[DIAMONDS] === 0,
        `the bought theme survived a reload: themes ${bought && bought[THEMES]}, current ` +
        `${bought && bought[THEME]}, ${bought && bought[DIAMONDS]} diamonds`);
  await after.page.close();

  // 6. Without storage (a private window that refuses IndexedDB) the game still plays and
  // says once that progress will not be kept.
  const privateContext = await browser.createBrowserContext();
  const hidden = await privateContext.newPage();
  await hidden.setViewport(PHONE);
  await hidden.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  await hidden.goto(address);
  await hidden.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  const NOTICE = 'notice shown: progress will not be kept';
  const notice = await hidden.evaluate((shown) => ({
    storage: window.dominoes.storage,
    said: window.dominoes.log.filter((line) => line.includes(shown)),
  }), NOTICE);
  check(notice.storage === 'unavailable' && notice.said.length === 1 &&
        notice.said[0].includes('notKept_noLastingStorage'),
        `private mode: the game's notice says so once (${JSON.stringify(notice.said)})`);
  await privateContext.close();

  // 7. A bad option in the address is named on the page, not left on the loading screen; an
  // address parameter that is no option of the game's is ignored.
  const bad = await open(browser, address + '?seed=abc');
  await bad.page.waitForFunction(() => window.dominoes.exitCode !== null, WAIT);
  const said = await bad.page.evaluate(() => document.getElementById('message').textContent);
  check(said.includes("'--seed'"), `a bad URL option is shown: "${said}"`);
  await bad.page.close();
  const tagged = await open(browser, address + '?utm_source=mail&pips');
  await tagged.page.waitForFunction(() => window.dominoes.firstMenuFrameMs !== null, WAIT);
  check((await stateOf(tagged.page)).exitCode === null, 'a foreign URL parameter is ignored');
  // The match's rules come in the address too (a fresh profile: no match to continue).
  const rulesContext = await browser.createBrowserContext();
  const ruled = await open(rulesContext, address + '?autoplay&fast&seed=4&mode=block&opponent=hard&target=25');
  await ruled.page.waitForFunction(
    () => window.dominoes.trace.some((l) => JSON.parse(l).event === 'round_start'), WAIT);
  const ruledStart = JSON.parse((await stateOf(ruled.page)).trace.find((l) => l.includes('round_start')));
  check(ruledStart.mode === 'BLOCKED' && ruledStart.opponent_level === 'hard',
        `?mode=block&opponent=hard starts a Block match against Hard: ${ruledStart.mode}, ${ruledStart.opponent_level}`);
  await rulesContext.close();
  // Storage that goes away during a visit (full, or cleared): the game stops saving and says so.
  await tagged.page.evaluate(() => Module.storageLost());
  await tagged.page.waitForFunction(
      (shown) => window.dominoes.log.some((line) => line.includes(shown)), WAIT, NOTICE);
  check(true, 'storage lost during a visit: the game says so');
  await tagged.page.close();
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
