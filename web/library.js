// The game's calls into the page, linked into game.js. SDL's audio uses emscripten's
// autoResumeAudioContext and dynCall without asking for them, so they are pulled in here.
mergeInto(LibraryManager.library, {
  dominoes_page_scene_loaded__deps: ['$autoResumeAudioContext', '$dynCall'],
  dominoes_page_scene_loaded: function (name) {
    if (Module.onSceneLoaded) Module.onSceneLoaded(UTF8ToString(name));
  },
  // Whether what the game saves outlives this visit (IndexedDB was there and read in).
  dominoes_page_storage_lasting: function () {
    return typeof window !== 'undefined' && window.dominoes &&
        window.dominoes.storage === 'indexeddb' ? 1 : 0;
  },
  // The page's way to say storage went away during the run (full, or taken by the user).
  dominoes_page_on_storage_lost: function (loop) {
    Module.storageLost = function () {
      Module._dominoes_storage_lost(loop);
    };
  },
  // How long each frame's step took, for the page's figures.
  dominoes_page_frame_time: function (ms) {
    if (Module.onFrameTime) Module.onFrameTime(ms);
  },
});
