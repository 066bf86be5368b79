// The game's calls into the page, linked into game.js; `Module.page` (web/page.js) answers
// them. SDL's audio uses emscripten's autoResumeAudioContext and dynCall without asking for
// them, so they are pulled in here.
mergeInto(LibraryManager.library, {
  // A string for the game, allocated with malloc (the game frees it); 0 for none.
  $dominoesString: function (text) {
    if (text === null || text === undefined || text === '') return 0;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  },
  $dominoesString__deps: ['malloc'],

  dominoes_page_scene_loaded__deps: ['$autoResumeAudioContext', '$dynCall'],
  dominoes_page_scene_loaded: function (name) {
    if (Module.onSceneLoaded) Module.onSceneLoaded(UTF8ToString(name));
  },
  // 0: nothing lasts past this visit; 1: IndexedDB, and this tab writes; 2: another tab does.
  dominoes_page_storage_state: function () {
    return Module.page ? Module.page.storageState() : 0;
  },
  dominoes_page_address_options__deps: ['$dominoesString'],
  dominoes_page_address_options: function () {
    return dominoesString(Module.page ? Module.page.addressOptions().join('\n') : '');
  },
  // The page's way to say storage went away during the run (full, or taken by the user).
  dominoes_page_on_storage_lost: function (loop) {
    Module.storageLost = function () {
      Module._dominoes_storage_lost(loop);
    };
  },
  // The frame loop stops and starts (a still screen, a lost WebGL context); the page lives on
  // between, until the game's own end.
  dominoes_page_keep_running__deps: ['$runtimeKeepalivePush'],
  dominoes_page_keep_running: function () {
    runtimeKeepalivePush();
  },
  // The page's way to bring back the animation frames of a still screen.
  dominoes_page_on_wake: function (loop) {
    Module.wake = function () {
      Module._dominoes_wake(loop);
    };
  },
  dominoes_page_quiet: function (quiet) {
    if (Module.page) Module.page.quiet(quiet !== 0);
  },
  dominoes_page_hidden: function () {
    return typeof document !== 'undefined' && document.hidden ? 1 : 0;
  },
  // How long each frame's step took, for the page's figures.
  dominoes_page_frame_time: function (ms) {
    if (Module.onFrameTime) Module.onFrameTime(ms);
  },
  // 0: no way to install; 1: the browser's prompt; 2: the player is told how.
  dominoes_page_install_offer: function () {
    return Module.page ? Module.page.installOffer() : 0;
  },
  dominoes_page_install: function () {
    if (Module.page) Module.page.install();
  },
  dominoes_page_protect_storage: function () {
    if (Module.page) Module.page.protectStorage();
  },
  dominoes_page_showing_language: function (code) {
    if (Module.page) Module.page.showingLanguage(UTF8ToString(code));
  },
  dominoes_page_take_over_storage: function () {
    return Module.page && Module.page.takeOverStorage() ? 1 : 0;
  },
  // A file for the player to keep, from the heap's bytes: 1 when the page offered it.
  dominoes_page_offer_file: function (name, bytes, length) {
    return Module.page && Module.page.offerFile(UTF8ToString(name),
                                                 HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
  },
  dominoes_page_pick_file: function (maxBytes) {
    return Module.page && Module.page.pickFile(maxBytes >>> 0) ? 1 : 0;
  },
  // The bytes picked, allocated with malloc (the game frees them) and their length; 0 while
  // nothing was picked.
  dominoes_page_take_picked_file__deps: ['malloc'],
  dominoes_page_take_picked_file: function (lengthAt) {
    const bytes = Module.page ? Module.page.takePickedFile() : null;
    if (!bytes) return 0;
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAPU32[lengthAt >> 2] = bytes.length;
    return at;
  },
  dominoes_page_scene_assets_here: function (scene) {
    return !Module.page || Module.page.sceneAssetsHere(UTF8ToString(scene)) ? 1 : 0;
  },
  // Whether a file of the assets is whole in the file system (the later download brings some).
  dominoes_page_file_here: function (path) {
    return !Module.page || Module.page.fileHere(UTF8ToString(path)) ? 1 : 0;
  },
  // The next notice as "headline\ndetail", or 0.
  dominoes_page_next_notice__deps: ['$dominoesString'],
  dominoes_page_next_notice: function () {
    const next = Module.page ? Module.page.nextNotice() : null;
    return next ? dominoesString(next.headline + '\n' + next.detail) : 0;
  },
  dominoes_page_set_audible: function (audible) {
    if (Module.page) Module.page.setAudible(audible !== 0);
  },
  // A box of the software renderer's pixels (bytes R, G, B, A), copied to the canvas, which
  // has their size.
  dominoes_page_show_pixels: function (pixels, width, height, x, y, w, h) {
    const canvas = Module.canvas;
    if (!canvas) return; // no page (the tests under Node)
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const context = canvas.getContext('2d');
    if (!context) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
  },
  // WebGL contexts made from now on keep their pixels between frames, so that a frame draws
  // only what changed.
  dominoes_page_keep_canvas_between_frames__deps: ['$EGL'],
  dominoes_page_keep_canvas_between_frames: function () {
    EGL.contextAttributes.preserveDrawingBuffer = true;
  },
  // Letting a GL context go makes emscripten drop every event handler of its canvas (SDL's
  // touches and the game's context-loss watch among them); while this is on, it does not.
  dominoes_page_keep_canvas_handlers__deps: ['$JSEvents'],
  dominoes_page_keep_canvas_handlers: function (keep) {
    if (keep) {
      JSEvents.dominoesRemoveAll = JSEvents.removeAllHandlersOnTarget;
      JSEvents.removeAllHandlersOnTarget = function () {};
    } else if (JSEvents.dominoesRemoveAll) {
      JSEvents.removeAllHandlersOnTarget = JSEvents.dominoesRemoveAll;
      delete JSEvents.dominoesRemoveAll;
    }
  },
});
