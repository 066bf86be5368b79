// Progress to a file and back in the browser, by touch as a player does it: the statistics
// window's "Save progress to a file" downloads it; the site's storage is cleared; "Load progress
// from a file" and the browser's file picker bring diamonds, themes, statistics and the match in
// progress back. A damaged or foreign file is refused with the game's notice, the stores as
// they were.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  PHONE, WAIT, KEYS, check, sleep, open, atMenu, waitForEvent, waitForLog, logged, saved,
  fileOf, saveFile,
} from './support.mjs';

// Where they sit on a 540x960 phone: the gear, the settings' "Statistics" (alone: a private
// window is offered no installing), and the statistics window's two buttons.
const AT = {
  gear: [0.5, 0.93], statistics: [0.5, 0.824], save: [0.306, 0.745], load: [0.694, 0.745],
};
const tap = (page, [x, y]) => page.touchscreen.tap(PHONE.width * x, PHONE.height * y);
const STORES = ['prefs.json', 'stats.json', 'match.json'];
const texts = (page) => page.evaluate((names) => names.map((n) => {
  try { return Module.FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}), STORES);

async function openStatistics(page) {
  await sleep(1500); // the menu's entrance animation
  await tap(page, AT.gear);
  await sleep(800);
  await tap(page, AT.statistics);
  await sleep(800);
}

// The file picker answered with `file`; resolves once the game has taken and judged it.
async function load(page, file, outcome) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                       tap(page, AT.load)]);
  await chooser.accept([file]);
  await waitForLog(page, outcome);
  await saved(page);
}

export async function progressFile(browser, address) {
  const folder = mkdtempSync(path.join(tmpdir(), 'dominoes-progress-'));
  // Its own storage, cleared below; downloads land in `folder` as a player's would.
  const context = await browser.createBrowserContext(
    { downloadBehavior: { policy: 'allow', downloadPath: folder } });
  try {
    // A round played leaves statistics and a match to continue; diamonds and a bought theme
    // are written beside them.
    const play = await open(context, address + '?autoplay&fast&pips&seed=5');
    await waitForEvent(play.page, 'round_end');
    await saved(play.page);
    const prefs = await fileOf(play.page, 'prefs.json');
    await saveFile(play.page, 'prefs.json',
                   { ...prefs, [KEYS.diamonds]: 37, [KEYS.themes]: '101000000', [KEYS.theme]: 2 });
    await play.page.close();

    const tab = await open(context, address);
    await atMenu(tab.page);
    const before = await texts(tab.page);
    await openStatistics(tab.page);
    await tap(tab.page, AT.save);
    await waitForLog(tab.page, 'notice shown: progressSaved');
    const deadline = Date.now() + 10000;
    let name;
    while (!(name = readdirSync(folder).find((n) => n.endsWith('.json'))) && Date.now() < deadline) {
      await sleep(100);
    }
    check(name && /^dominoes-progress-\d{4}-\d\d-\d\d\.json$/.test(name),
          `"Save progress to a file" downloads ${name}`);
    const exported = path.join(folder, name || 'none');
    const file = name ? JSON.parse(readFileSync(exported, 'utf8')) : {};
    check(file.format === 'dominoes-progress' && file['prefs.json'][KEYS.diamonds] === 37 &&
          file['match.json'] !== null && file['stats.json'] !== null,
          'the file holds the three stores (37 diamonds, a match to continue)');
    await tab.page.close();

    // The site's storage cleared, as a browser does after weeks away: a fresh start.
    const origin = new URL(address).origin;
    const fresh = await open(context, null);
    await fresh.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    await fresh.page.goto(address);
    await atMenu(fresh.page);
    const cleared = await fileOf(fresh.page, 'prefs.json');
    check(!cleared || cleared[KEYS.diamonds] !== 37, 'clearing the site storage took the progress');
    await openStatistics(fresh.page);
    await load(fresh.page, exported, 'notice shown: progressLoaded');
    const back = await texts(fresh.page);
    check(JSON.stringify(back) === JSON.stringify(before),
          'loaded: diamonds, themes, statistics and the match are the file\'s, store for store');
    await fresh.page.close();
    const later = await open(context, address);
    await atMenu(later.page);
    const kept = await fileOf(later.page, 'prefs.json');
    const match = await fileOf(later.page, 'match.json');
    check(kept && kept[KEYS.diamonds] === 37 && kept[KEYS.themes] === '101000000' &&
          kept[KEYS.theme] === 2 && match && match.round >= 1,
          `after a reload too: ${kept && kept[KEYS.diamonds]} diamonds, themes ` +
          `${kept && kept[KEYS.themes]}, the match at round ${match && match.round}`);

    // Refused whole, with the game's notice: cut short, a store in it damaged, someone else's.
    const text = readFileSync(exported, 'utf8');
    const bad = [
      ['cut short', text.slice(0, text.length >> 1)],
      ['a damaged part', JSON.stringify({ ...file, 'match.json': { round: 'seven' } })],
      ['a foreign file', JSON.stringify({ name: 'another app', items: [1, 2, 3] })],
    ];
    await saveFile(later.page, 'prefs.json', { ...kept, [KEYS.diamonds]: 12 });
    const held = await texts(later.page);
    await openStatistics(later.page);
    for (const [what, contents] of bad) {
      const at = path.join(folder, what.replaceAll(' ', '-') + '.json');
      writeFileSync(at, contents);
      const refusals = (await logged(later.page, 'notice shown: progressNotLoaded')).length;
      await load(later.page, at, 'progress file: refused');
      await later.page.waitForFunction(
        (n) => window.dominoes.log.filter((l) => l.includes('notice shown: progressNotLoaded')).length > n,
        WAIT, refusals);
      check(JSON.stringify(await texts(later.page)) === JSON.stringify(held),
            `${what} is refused with the game's notice; the stores are untouched`);
      await sleep(2500); // the notice goes before the next file
      await later.page.evaluate(() => { window.dominoes.log = []; });
    }
    await later.page.close();
  } finally {
    await context.close();
    rmSync(folder, { recursive: true, force: true });
  }
}
