// CPU of Chromium's renderer and GPU processes over 20 s, the browser build side by side with
// a bare page that clears a WebGL canvas of the same size every animation frame, as a 390x844
// phone at a device pixel ratio of 3: at the menu, waiting for the player's move, and during a
// drag. Each is measured in a browser of its own, one after the other, in one run; the bare
// page before and after the game's three, and the ratios taken to their mean.
//   node bench/web_cpu.mjs SITE_DIR [SECONDS]     (tests/web's node_modules: ./run test web)
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from '../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { TALL, chromium, chromiumArgs, serve, stop, open, atMenu, sleep, playersTurn,
         countFramesAndDraws } from
  '../tests/web/support.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 20);

const BARE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl');
let n = 0;
(function frame() {
  n++;
  gl.clearColor(0.47, 0.25, 0.09, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
})();
</script>`;

// CPU seconds of the renderer and GPU processes so far.
async function cpu(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const sum = (type) => processInfo.filter((p) => p.type === type)
    .reduce((total, p) => total + p.cpuTime, 0);
  return { renderer: sum('renderer'), gpu: sum('GPU') };
}

// `setUp` brings the page to what is measured; `during` runs while it is (a drag).
async function measure(name, url, setUp = async () => {}, during = null) {
  const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-cpu-'));
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true,
                                           args: chromiumArgs(), userDataDir: profile });
  try {
    const { page } = await open(browser, url, { viewport: TALL, before: countFramesAndDraws });
    await setUp(page);
    const before = await cpu(browser);
    const end = Date.now() + seconds * 1000;
    if (during) await during(page, end);
    else await sleep(seconds * 1000);
    const after = await cpu(browser);
    const result = { name, renderer: after.renderer - before.renderer, gpu: after.gpu - before.gpu };
    console.log(`${name.padEnd(28)} renderer ${result.renderer.toFixed(2)} s, GPU ` +
                `${result.gpu.toFixed(2)} s, both ${(result.renderer + result.gpu).toFixed(2)} s`);
    return result;
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const menu = async (page) => {
  await atMenu(page);
  await sleep(3000); // past the entrance animation
};
const table = async (page) => {
  await atMenu(page);
  await sleep(1500);
  // "Play with dots"; again should the first tap come before the menu takes touches.
  for (let tries = 0; tries < 5; tries++) {
    await page.touchscreen.tap(TALL.width * 0.5, TALL.height * 0.568);
    const started = await page.waitForFunction(
      () => window.dominoes.trace.some((l) => l.includes('round_start')),
      { timeout: 10000 }).then(() => true, () => false);
    if (started) break;
  }
  await playersTurn(page);
  await sleep(3000);
};
// A hand tile the player can play, held and carried back and forth over the lower half, never
// let go over the board. Which one lifts is found by trying them: a lifted tile is drawn.
const drag = async (page, end) => {
  const y0 = TALL.height * 0.9;
  let x0 = null;
  for (let k = 0; k < 7 && x0 === null; k++) {
    const x = TALL.width * (0.155 + 0.115 * k);
    const draws = await page.evaluate(() => window.counted.draws);
    await page.touchscreen.touchStart(x, y0);
    for (let i = 1; i <= 10; i++) {
      await page.touchscreen.touchMove(x, y0 - i * 6);
      await sleep(16);
    }
    await sleep(200);
    const moved = (await page.evaluate(() => window.counted.draws)) > draws + 5;
    await page.touchscreen.touchMove(x, y0);
    await sleep(100);
    await page.touchscreen.touchEnd();
    await sleep(800); // it goes back to the hand
    if (moved) x0 = x;
  }
  if (x0 === null) throw new Error('no hand tile could be lifted');
  await page.touchscreen.touchStart(x0, y0);
  for (let i = 0; Date.now() < end; i++) {
    const t = (i % 120) / 120;
    const phase = t < 0.5 ? t * 2 : 2 - t * 2;
    await page.touchscreen.touchMove(x0 + (phase - 0.5) * 200, y0 - phase * 160);
    await sleep(16);
  }
  await page.touchscreen.touchMove(x0, y0);
  await page.touchscreen.touchEnd();
};

const work = mkdtempSync(path.join(tmpdir(), 'dominoes-bare-'));
writeFileSync(path.join(work, 'index.html'), BARE);
const bareServer = await serve(work);
const gameServer = await serve(site);
try {
  const bare1 = await measure('bare page', bareServer.address, (p) => sleep(2000));
  const atMenuResult = await measure('game: menu', gameServer.address, menu);
  const waiting = await measure('game: waiting for a move', gameServer.address, table);
  const dragging = await measure('game: a drag', gameServer.address, table, drag);
  const bare2 = await measure('bare page again', bareServer.address, (p) => sleep(2000));
  const bare = { renderer: (bare1.renderer + bare2.renderer) / 2, gpu: (bare1.gpu + bare2.gpu) / 2 };
  const both = (r) => r.renderer + r.gpu;
  for (const [r, budget] of [[atMenuResult, 1.0], [waiting, 0.2], [dragging, 1.0]]) {
    const ratio = both(r) / both(bare);
    console.log(`ratio ${r.name.padEnd(28)} ${ratio.toFixed(2)}x the bare page (renderer ` +
                `${(r.renderer / bare.renderer).toFixed(2)}x, GPU ${(r.gpu / bare.gpu).toFixed(2)}x; ` +
                `budget ${budget}x: ${ratio <= budget ? 'ok' : 'over'})`);
  }
} finally {
  await stop(bareServer.server);
  await stop(gameServer.server);
  rmSync(work, { recursive: true, force: true });
}
