// The game's calls into the page, linked into game.js. SDL's audio uses emscripten's
// autoResumeAudioContext and dynCall without asking for them, so they are pulled in here.
mergeInto(LibraryManager.library, {
  dominoes_page_scene_loaded__deps: ['$autoResumeAudioContext', '$dynCall'],
  dominoes_page_scene_loaded: function (name) {
    if (Module.onSceneLoaded) Module.onSceneLoaded(UTF8ToString(name));
  },
  // How long each frame's step took, for the page's figures.
  dominoes_page_frame_time: function (ms) {
    if (Module.onFrameTime) Module.onFrameTime(ms);
  },
});
