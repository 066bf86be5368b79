// The page around the game: loading screen, URL options, saved state in IndexedDB, the event
// trace for scripts, audio that starts on the first input, and a paused game in a hidden tab.
'use strict';

(function () {
  // URL parameters that are game options (?autoplay&fast&seed=7&matches=1&pips&language=French).
  // Anything else in the address (a campaign tag, say) is no business of the game's.
  const FLAGS = ['autoplay', 'fast', 'pips', 'debug-overlay', 'internal-test'];
  const VALUES = ['seed', 'matches', 'language', 'frames', 'scene', 'opponent', 'mode', 'target'];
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
    log: [], // the game's latest log lines, oldest first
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
  // save (every save ends by renaming its new file into place) and each removal.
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
          if (Module.storageLost) Module.storageLost(); // the game stops saving and says so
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
    // A finished match removes its file; the removal must reach IndexedDB too.
    const unlink = FS.unlink;
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (state.storage === 'indexeddb' && path.startsWith(DATA_DIR + '/')) flush();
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

  function onLogLine(text) {
    state.log.push(text);
    if (state.log.length > 200) state.log.shift();
    if (text.includes('first frame drawn') && state.firstFrameMs === null) {
      state.firstFrameMs = performance.now();
      loading.classList.add('done');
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
