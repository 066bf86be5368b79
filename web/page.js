// The page around the game: loading screen, URL options, saved state in IndexedDB, the event
// trace for scripts, audio that starts on the first input, and a paused game in a hidden tab.
'use strict';

(function () {
  // URL parameters that are game options (?autoplay&fast&seed=7&matches=1&pips&language=French).
  // Anything else in the address (a campaign tag, say) is no business of the game's.
  const FLAGS = ['autoplay', 'fast', 'pips', 'debug-overlay', 'internal-test'];
  const VALUES = ['seed', 'matches', 'language', 'frames', 'scene'];
  const DATA_DIR = '/data';
  const TRACE_DEVICE = 'trace';

  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const errors = [];

  // What a test or a curious script can read: the event trace as JSON lines, and a few facts.
  const state = (window.dominoes = {
    trace: [],
    storage: 'pending', // then 'indexeddb' or 'unavailable'
    firstFrameMs: null,
    firstMenuFrameMs: null,
    exitCode: null,
    frames: 0, // frames stepped so far
    frameMs: [], // the step time of the latest frames, oldest first
    flushing: false, // a save is on its way to IndexedDB
  });

  function argumentsFrom(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (FLAGS.includes(key)) {
        args.push('--' + key);
      } else if (VALUES.includes(key)) {
        args.push('--' + key, value);
      } else {
        console.info('dominoes: ignoring URL parameter ' + key);
      }
    }
    return args;
  }

  function showProgress(done, total) {
    fill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + '%';
  }

  function fail(text) {
    loading.classList.remove('done');
    fill.parentElement.hidden = true;
    message.textContent = text;
  }

  // IndexedDB behind the data folder: read in before the game starts; written out after each
  // save (every save ends by renaming its new file into place).
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(DATA_DIR);
    if (typeof indexedDB === 'undefined') {
      state.storage = 'unavailable';
      return;
    }
    FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      state.storage = err ? 'unavailable' : 'indexeddb';
      if (err) console.warn('dominoes: no saved state in this browser', err);
      Module.removeRunDependency('storage');
    });
    let syncing = false;
    let again = false;
    const flush = () => {
      if (syncing) {
        again = true;
        return;
      }
      syncing = state.flushing = true;
      FS.syncfs(false, (err) => {
        syncing = false;
        state.flushing = again;
        if (err) {
          console.warn('dominoes: saving to IndexedDB failed', err);
          state.storage = 'unavailable'; // full, or taken away: nothing more will be kept
          state.flushing = false;
          noticeStorage();
          return;
        }
        if (again) {
          again = false;
          flush();
        }
      });
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (state.storage === 'indexeddb' && to.startsWith(DATA_DIR + '/')) flush();
      return result;
    };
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

  // Said once when nothing can be kept, in the game's language, from its own text table.
  let noticed = false;
  function noticeStorage() {
    if (state.storage !== 'unavailable' || noticed) return;
    noticed = true;
    const text = localText('progressNotKept');
    if (!text) return;
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => notice.classList.add('gone'), 5000);
    setTimeout(() => (notice.hidden = true), 5600);
  }

  function localText(code) {
    let table;
    try {
      table = Module.FS.readFile('/assets/Texts.csv', { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
    const rows = table.split(/\r?\n/).map(splitCells);
    const header = rows[0];
    const row = rows.find((r) => r[0] === code);
    if (!row) return '';
    const column = header.indexOf(languageColumn());
    return row[column > 0 ? column : 1] || row[1];
  }

  function splitCells(line) {
    const cells = [];
    let cell = '';
    let quoted = false;
    for (let i = 0; i < line.length; ++i) {
      const c = line[i];
      if (quoted && c === '"' && line[i + 1] === '"') {
        cell += '"';
        ++i;
      } else if (c === '"') {
        quoted = !quoted;
      } else if (c === ',' && !quoted) {
        cells.push(cell);
        cell = '';
      } else {
        cell += c;
      }
    }
    cells.push(cell);
    return cells;
  }

  // A first launch takes the device's language when it is one of these, else English (as the
  // game does; without storage every launch is a first launch).
  function languageColumn() {
    const names = { Spanish: 'ES', French: 'FR', Portuguese: 'PT', Italian: 'IT' };
    const asked = new URLSearchParams(location.search).get('language');
    if (asked) return Object.entries(names).find(([name]) => asked.includes(name))?.[1] || 'EN';
    const code = (navigator.language || 'en').slice(0, 2).toUpperCase();
    return Object.values(names).includes(code) ? code : 'EN';
  }

  function onLogLine(text) {
    if (text.includes('first frame drawn') && state.firstFrameMs === null) {
      state.firstFrameMs = performance.now();
      loading.classList.add('done');
      noticeStorage();
    }
  }

  // Browsers start audio only after a gesture: SDL's context is resumed on the first input.
  function resumeAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
      sdl.audioContext.resume();
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  // A hidden tab gets no animation frames (the game stands still); its sound stops with it.
  document.addEventListener('visibilitychange', () => {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (document.hidden) sdl.audioContext.suspend();
    else resumeAudio();
  });

  window.Module = {
    canvas,
    arguments: argumentsFrom(location.search).concat(
      ['--data-dir', DATA_DIR, '--trace', '/dev/' + TRACE_DEVICE]),
    preRun: [mountStorage, traceDevice],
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
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]), Number(m[2]));
    },
    onExit: (code) => {
      state.exitCode = code;
      if (code !== 0) fail(errors.join('\n') || 'The game stopped (' + code + ').');
    },
    onAbort: (what) => fail('The game could not start: ' + what),
  };

  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game (no WebAssembly).');
    return;
  }
  for (const src of ['game.data.js', 'game.js']) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false; // in order: the assets' loader first
    document.body.appendChild(script);
  }
})();
