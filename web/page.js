// The page around the game: the loading screen and its words, the downloads with a bar that
// follows their bytes, URL options, saved state (web/storage.js), the service worker that
// keeps the game for offline visits, installing, the event trace for scripts, audio that
// starts on the first input and rests while nothing can be heard, and a paused game in a
// hidden tab.
'use strict';

(function () {
  // What the build wrote into the page: its version, the files by their plain names and the
  // names they are served under, their sizes, and the page's texts in the game's languages.
  const build = JSON.parse(document.getElementById('build').textContent);
  // URL parameters that are game options (?autoplay&fast&seed=7&matches=1&pips&language=French).
  // Anything else in the address (a campaign tag, say) is no business of the game's.
  const FLAGS = ['autoplay', 'fast', 'pips', 'watch-replays', 'debug-overlay', 'internal-test'];
  const VALUES = ['seed', 'matches', 'language', 'frames', 'scene', 'opponent', 'mode', 'target'];
  const DATA_DIR = '/data';
  const TRACE_DEVICE = 'trace';
  const LANGUAGES = build.languages; // EN ES FR PT RU DE IT ID
  const TOLD_AT_RISK = 'dominoes.toldStorageAtRisk';

  const loading = document.getElementById('loading');
  const what = document.getElementById('what');
  const bar = document.getElementById('bar');
  const fill = document.getElementById('fill');
  const bytesLine = document.getElementById('bytes');
  const message = document.getElementById('message');
  const retry = document.getElementById('retry');
  const canvas = document.getElementById('canvas');
  const errors = [];

  // What a test or a curious script can read: the event trace as JSON lines, and a few facts.
  const state = (window.dominoes = {
    version: build.version,
    trace: [],
    storage: 'pending', // then 'indexeddb', 'held' (another tab writes) or 'unavailable'
    firstFrameMs: null,
    firstMenuFrameMs: null,
    exitCode: null,
    frames: 0, // frames stepped so far
    frameMs: [], // the step time of the latest frames, oldest first
    log: [], // the game's latest log lines, oldest first
    flushing: false, // a save is on its way to IndexedDB
    quiet: false, // a still screen: no animation frames asked for
    audible: true, // whether the game has anything to be heard
    installOffer: 0, // 0 none, 1 the browser's prompt, 2 how to add it by hand
    persisted: null, // what the browser answered when asked to keep the storage
  });

  function note(text) {
    console.info('dominoes: ' + text);
    state.log.push('[page] ' + text);
    if (state.log.length > 200) state.log.shift();
  }

  // The page's texts come in the browser's language when it is one of the game's.
  function browserLanguage() {
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const code = String(tag).slice(0, 2).toUpperCase();
      const known = code === 'IN' ? 'ID' : code; // the code older systems give Indonesian
      if (LANGUAGES.includes(known)) return known;
    }
    return 'EN';
  }
  let pageLanguage = browserLanguage();
  const say = (code) => {
    const row = build.texts[code];
    return row ? row[LANGUAGES.indexOf(pageLanguage)] || row[0] : code;
  };
  document.documentElement.lang = pageLanguage.toLowerCase();
  what.textContent = say('page_loading');

  function addressOptions(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (FLAGS.includes(key)) {
        args.push('--' + key);
      } else if (VALUES.includes(key)) {
        args.push('--' + key + '=' + value);
      } else {
        note('ignoring URL parameter ' + key);
      }
    }
    return args;
  }

  const megabytes = (n) => (n / 1e6).toLocaleString(pageLanguage.toLowerCase(),
    { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  function showProgress(done, total) {
    const percent = total > 0 ? Math.min(100, (100 * done) / total) : 0;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(percent)));
    bytesLine.textContent = `${megabytes(done)} / ${megabytes(total)} MB`;
  }

  function fail(text, canRetry) {
    loading.classList.remove('done');
    bar.hidden = true;
    bytesLine.hidden = true;
    what.textContent = say('page_failed');
    message.textContent = text;
    retry.hidden = !canRetry;
  }
  retry.textContent = say('page_retry');
  retry.addEventListener('click', () => location.reload());

  // The game's files, fetched here so the bar can follow their bytes.
  const fetched = {};
  let received = 0;
  const totalBytes = build.first.reduce((sum, name) => sum + build.sizes[name], 0);
  // A file of the build read as its bytes arrive: `arrived` hears of each read, with every part
  // so far and their length.
  async function fetchInParts(name, arrived) {
    const response = await fetch(build.files[name]);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return { parts, length };
      parts.push(value);
      length += value.length;
      arrived(parts, length, value.length);
    }
  }
  async function download(name) {
    const { parts, length } = await fetchInParts(name, (all, sum, read) => {
      received += read;
      showProgress(received, totalBytes);
    });
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    return bytes.buffer;
  }
  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = build.files[name];
      script.async = false; // in order: the assets' loader before the game
      script.onload = resolve;
      script.onerror = () => reject(new Error(name));
      document.body.appendChild(script);
    });
  }

  // The trace file is a device whose bytes become lines of window.dominoes.trace.
  function traceDevice() {
    const FS = Module.FS;
    let line = [];
    const decoder = new TextDecoder();
    FS.createDevice('/dev', TRACE_DEVICE, null, (byte) => {
      if (byte === 10) {
        state.trace.push(decoder.decode(new Uint8Array(line)));
        line = [];
      } else if (byte !== null && byte !== undefined) {
        line.push(byte);
      }
    });
  }

  function onLogLine(text) {
    state.log.push(text);
    if (state.log.length > 200) state.log.shift();
    if (text.includes('first frame drawn') && state.firstFrameMs === null) {
      state.firstFrameMs = performance.now();
      loading.classList.add('done');
      startLater(); // after the first download, so the two do not share the line
    }
    if (text.includes('cannot open a window')) fail(say('page_noDrawing'), false);
  }

  // Browsers start audio only after a gesture: SDL's context is resumed on the first input,
  // unless the game has nothing to be heard.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function applyAudio() {
    const context = audioContext();
    if (!context) return;
    if (state.audible && !document.hidden) {
      if (context.state === 'suspended') context.resume();
    } else if (context.state === 'running') {
      context.suspend();
    }
  }

  // A still screen asks for no animation frames: an input, a resize or the page being shown
  // brings them back at once.
  function wake() {
    if (state.quiet && Module.wake) Module.wake();
  }
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart',
    'touchmove', 'touchend', 'keydown', 'keyup', 'wheel', 'resize', 'focus', 'blur',
    'gamepadconnected']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, applyAudio, { capture: true, passive: true });
  }
  // A hidden tab gets no animation frames (the game stands still); its sound stops with it.
  document.addEventListener('visibilitychange', () => {
    applyAudio();
    if (!document.hidden) wake();
  });

  // Installing: the browser's own prompt where it offers one; Safari has none, and the game
  // tells how to add it to the home screen instead. Once installed there is nothing to offer.
  let installPrompt = null;
  const standalone = () => navigator.standalone === true ||
    window.matchMedia('(display-mode: standalone)').matches ||
    window.matchMedia('(display-mode: fullscreen)').matches;
  function installOffer() {
    if (standalone()) return 0;
    if (installPrompt) return 1;
    return 'standalone' in navigator ? 2 : 0; // only Apple's WebKit has navigator.standalone
  }
  window.addEventListener('beforeinstallprompt', (e) => {
    e.preventDefault(); // the settings offer it, when the player wants it
    installPrompt = e;
    state.installOffer = installOffer();
  });
  window.addEventListener('appinstalled', () => {
    installPrompt = null;
    state.installOffer = installOffer();
  });

  const notices = [];
  // The player has something to lose: the browser is asked to keep the site's storage, and
  // when it will not, the player is told once (installing the game keeps it).
  let protectionAsked = false;
  async function protectStorage() {
    if (protectionAsked || state.storage !== 'indexeddb') return;
    protectionAsked = true;
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      state.persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (e) {
      state.persisted = false;
    }
    note('the browser ' + (state.persisted ? 'keeps' : 'may clear') + ' the saved state');
    let told = false;
    try {
      told = localStorage.getItem(TOLD_AT_RISK) !== null;
      if (!state.persisted) localStorage.setItem(TOLD_AT_RISK, new Date().toISOString());
    } catch (e) {
      // without localStorage the player may be told again on a later visit
    }
    if (!state.persisted && !told) {
      notices.push({ headline: 'storageAtRisk', detail: 'storageAtRisk_detail' });
    }
  }

  const storage = window.DominoesStorage.create(note);
  const storageOpened = storage.open().then(() => {
    state.storage = { lasting: 'indexeddb', held: 'held', none: 'unavailable' }[storage.state];
    notices.push(...storage.notices);
    storage.notices = [];
  });
  // Read as it stands: a script that saved and then reloads must not see a save just begun as
  // done.
  Object.defineProperty(state, 'flushing', { enumerable: true, get: () => storage.pending > 0 });
  setInterval(() => {
    state.canTakeOver = storage.staged !== null; // the tab that kept the progress has gone
  }, 50);

  // What the splash does not need (the menu's backdrop and sounds, then the game's sounds, the
  // music and the game scene's backdrop) comes once the game runs: each file is put in place as
  // its bytes arrive, over the first bytes game.data held of it. The splash waits for the menu's
  // files, the game scene for all of them; a sound asked for before its file is here starts
  // when it arrives.
  const laterFiles = new Map(build.later.files.map(([path, start, end, scene]) =>
    [path, { start, end, scene }]));
  let laterStarted = false;
  let menuSaid = false;
  async function downloadLater(attempt) {
    try {
      const { length } = await fetchInParts(build.later.name, putLaterFiles);
      if (laterFiles.size) throw new Error(`${build.later.name}: ${length} bytes, short`);
      note('the later assets are here');
      keepForOffline();
    } catch (e) {
      // Offline the worker has them; a network that failed mid-way is tried again.
      note('the later assets did not come (' + e + '); trying again');
      setTimeout(() => downloadLater(attempt + 1), Math.min(30000, 2000 * 2 ** attempt));
    }
    wake();
  }
  function putLaterFiles(parts, length) {
    for (const [path, { start, end }] of laterFiles) {
      if (end > length) continue;
      const bytes = new Uint8Array(end - start);
      let at = 0;
      for (const p of parts) {
        const from = Math.max(start - at, 0);
        const to = Math.min(end - at, p.length);
        if (to > from) bytes.set(p.subarray(from, to), at + from - start);
        at += p.length;
        if (at >= end) break;
      }
      Module.FS.writeFile(path, bytes);
      laterFiles.delete(path);
      if (!menuSaid && !waitedFor('MainMenu')) {
        menuSaid = true;
        note('the menu\'s assets are here');
      }
    }
  }
  // Whether a file the scene waits for is still on its way; the game scene waits for them all.
  function waitedFor(scene) {
    if (scene === 'Game') return laterFiles.size > 0;
    for (const file of laterFiles.values()) if (file.scene === scene) return true;
    return false;
  }
  function startLater() {
    if (laterStarted || !Module.FS) return;
    laterStarted = true;
    downloadLater(0);
  }

  // Progress files: one offered as a download, one picked with the browser's file picker (its
  // bytes, cut at the game's limit and one byte more, for the game's next frame to take).
  function offerFile(name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      note('offered ' + name + ' (' + bytes.length + ' bytes)');
      return true;
    } catch (e) {
      note('cannot offer ' + name + ': ' + e);
      return false;
    }
  }
  let picked = null;
  function pickFile(maxBytes) {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.hidden = true;
    input.addEventListener('change', async () => {
      const file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      try {
        picked = new Uint8Array(await file.slice(0, maxBytes + 1).arrayBuffer());
      } catch (e) {
        note('the picked file cannot be read: ' + e);
        picked = new Uint8Array(0); // the game refuses it with its notice
      }
      wake();
    }, { once: true });
    input.addEventListener('cancel', () => input.remove(), { once: true });
    document.body.appendChild(input);
    input.click();
    return true;
  }

  // The game's calls into the page (web/library.js).
  const page = {
    storageState: () => ({ lasting: 1, held: 2 })[storage.state] || 0,
    addressOptions: () => addressOptions(location.search),
    installOffer: () => (state.installOffer = installOffer()),
    install: () => {
      if (!installPrompt) return;
      const prompt = installPrompt;
      installPrompt = null;
      prompt.prompt();
      prompt.userChoice.then((choice) => note('install ' + choice.outcome), () => {});
    },
    protectStorage,
    showingLanguage: (code) => {
      pageLanguage = LANGUAGES.includes(code) ? code : pageLanguage;
      document.documentElement.lang = code.toLowerCase();
      document.title = say('title');
      canvas.setAttribute('aria-label', say('title'));
    },
    takeOverStorage: () => {
      const taken = storage.takeOver();
      if (taken) state.storage = 'indexeddb';
      return taken;
    },
    nextNotice: () => {
      if (storage.notices.length) notices.push(...storage.notices.splice(0));
      return notices.shift() || null;
    },
    setAudible: (audible) => {
      state.audible = audible;
      applyAudio();
    },
    quiet: (quiet) => (state.quiet = quiet),
    offerFile,
    pickFile,
    takePickedFile: () => {
      const bytes = picked;
      picked = null;
      return bytes;
    },
    sceneAssetsHere: (scene) => !waitedFor(scene),
    fileHere: (path) => !laterFiles.has(path),
  };

  window.Module = {
    canvas,
    page,
    arguments: ['--data-dir', DATA_DIR, '--trace', '/dev/' + TRACE_DEVICE],
    preRun: [() => {
      storage.onLost = () => Module.storageLost && Module.storageLost();
      storage.mount(Module.FS);
    }, traceDevice],
    locateFile: (name) => build.files[name] || name,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.log(text);
      onLogLine(text);
      if (text.startsWith('dominoes:')) errors.push(text.slice(9).trim());
    },
    onSceneLoaded: (name) => {
      if (name === 'MainMenu' && state.firstMenuFrameMs === null) {
        requestAnimationFrame(() => (state.firstMenuFrameMs = performance.now()));
      }
    },
    onFrameTime: (ms) => {
      state.frames++;
      state.frameMs.push(ms);
      if (state.frameMs.length > 600) state.frameMs.shift();
    },
    onExit: (code) => {
      state.exitCode = code;
      if (code !== 0) fail(errors.join('\n') || 'The game stopped (' + code + ').', false);
    },
    onAbort: (reason) => fail(String(reason), true),
  };

  // A new version the service worker fetched in the background takes over at a start, before
  // anything of the game runs, so never in the middle of a match.
  async function newVersionFirst() {
    if (!('serviceWorker' in navigator)) return false;
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !navigator.serviceWorker.controller) return false;
    if (!registration.waiting) return await startedFromTheOneBefore(registration);
    // The waiting version answers whether it takes over (not while another tab still runs the
    // one before); once it said yes, its activation may wait on the old version's last fetches,
    // which takes longer on a busy phone than a fixed short wait allows.
    // The switch may also come before this page listens for it: the version before lets go as
    // the page that reloaded closes, and the waiting one then activates and claims this page.
    // Its own state says so whenever it happened.
    const incoming = registration.waiting;
    const changed = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true),
                                               { once: true });
      const activated = () => incoming.state === 'activated';
      incoming.addEventListener('statechange', () => activated() && resolve(true));
      if (activated()) resolve(true);
    });
    const ask = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      incoming.postMessage('take-over', [channel.port2]);
      setTimeout(() => resolve(null), 3000); // no answer: this start goes on as it is
    });
    // The page this one reloads from is still counted for a moment after it closed: a 'waiting'
    // is asked again a few times before this start goes on with the version it has.
    const answered = (async () => {
      for (let tries = 0; tries < 8; tries++) {
        const answer = await ask();
        if (answer !== 'waiting') return answer === 'taking-over';
        await new Promise((resolve) => setTimeout(resolve, 400));
      }
      return false;
    })();
    const taking = await Promise.race([changed, answered]);
    if (!taking) return false;
    // Chromium may hold the switch until the version before has idled (its 30 s), when a fetch
    // of this page's reached it as it was being stopped for the switch.
    const timedOut = new Promise((resolve) => setTimeout(() => resolve(false), 40000));
    if (!(await Promise.race([changed, timedOut]))) return false;
    note('a new version takes over');
    location.reload();
    return true;
  }

  // A reload is asked of the version that served the page closing: a newer one waiting takes
  // over as that page goes, after this page's files came from the one before. Once, this start
  // begins again from the newer version (never twice for one version, whatever the server does).
  async function startedFromTheOneBefore(registration) {
    const active = registration.active;
    if (!active) return false;
    const theirs = await new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      active.postMessage('version?', [channel.port2]);
      setTimeout(() => resolve(null), 1000);
    });
    const tried = 'dominoes.startedAgainFor';
    if (!theirs || theirs === build.version || sessionStorage.getItem(tried) === theirs) {
      return false;
    }
    sessionStorage.setItem(tried, theirs);
    note('a new version takes over');
    location.reload();
    return true;
  }

  // Only once the page has every file of the game: the worker's copy of each then comes from
  // the browser's cache, where the worker fetching alongside the page would bring the same
  // bytes twice over the line, and the menu's files at half the speed.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' })
      .catch((e) => note('no offline copy: ' + e));
  }

  async function start() {
    if (typeof WebAssembly !== 'object') {
      fail(say('page_noWebAssembly'), false);
      return;
    }
    try {
      if (await newVersionFirst()) return;
    } catch (e) {
      note('the service worker cannot be asked: ' + e);
    }
    showProgress(0, totalBytes);
    try {
      const [wasm, data] = await Promise.all([download('game.wasm'), download('game.data'),
                                              storageOpened]);
      fetched['game.data'] = data;
      Module.wasmBinary = wasm;
      Module.getPreloadedPackage = (name) => {
        const bytes = fetched['game.data'];
        delete fetched['game.data'];
        return name === build.files['game.data'] ? bytes : null;
      };
      what.textContent = say('page_starting');
      await loadScript('game.data.js');
      await loadScript('game.js');
    } catch (e) {
      note('loading failed: ' + e);
      fail(say('page_loadFailed'), true);
    }
  }
  start();
})();
