// The browser build's load over a slow phone network: navigation to the first menu frame from a
// cold cache and on a repeat visit (served by the service worker), and the bytes each
// transferred. Chromium's network emulation at 1.44 Mbit/s down, 562 ms round trip (Lighthouse's
// slow 4G), as a 390x844 phone at a device pixel ratio of 3. The service worker's own downloads
// go over the same emulated line (Chromium emulates it per target, and a worker is one of its
// own), so what it fetches while the page loads shows in the figures as it would on a phone.
//   node bench/web_load.mjs SITE_DIR [RUNS]      (run from the repository; needs tests/web's
//                                                 node_modules: ./run test web installs them)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from '../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { TALL, chromium, chromiumArgs, serve, stop, open, atMenu, stateOf, watchWorkers } from
  '../tests/web/support.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 3);
const SLOW_4G = { offline: false, latency: 562, downloadThroughput: 1.44e6 / 8,
                  uploadThroughput: 0.675e6 / 8 };

async function visit(browser, address) {
  const tab = await open(browser, null, { viewport: TALL });
  await tab.cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await tab.page.goto(address);
  await atMenu(tab.page);
  const s = await stateOf(tab.page);
  // The worker, once installed, keeps everything for the next visits (a build without one
  // has nothing to wait for).
  await tab.page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 { timeout: 30000 }).catch(() => {});
  await tab.page.close();
  return { splash: s.firstFrameMs, menu: s.firstMenuFrameMs, bytes: tab.bytes() };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const { server, address } = await serve(site);
const cold = [];
const warm = [];
try {
  for (let i = 0; i < runs; i++) {
    const profile = mkdtempSync(path.join(tmpdir(), 'dominoes-load-'));
    const browser = await puppeteer.launch({ executablePath: chromium(), headless: true,
                                             args: chromiumArgs(), userDataDir: profile });
    try {
      await watchWorkers(browser, SLOW_4G);
      cold.push(await visit(browser, address));
      warm.push(await visit(browser, address));
    } finally {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  await stop(server);
}
for (const [name, list] of [['cold cache', cold], ['repeat visit', warm]]) {
  console.log(`${name}: first frame (the splash) ${median(list.map((v) => v.splash)).toFixed(0)} ms, ` +
              `first menu frame ${median(list.map((v) => v.menu)).toFixed(0)} ms, transferred ` +
              `${(median(list.map((v) => v.bytes)) / 1000).toFixed(1)} kB (medians of ${list.length}: ` +
              `menu ${list.map((v) => v.menu.toFixed(0)).join(', ')} ms)`);
}
