// The game's saved state in the browser: its files of the data folder, kept in IndexedDB (one
// record a file, in the layout emscripten's IDBFS used, so a visit of an older build still
// finds them), and one tab at a time writing them (a Web Lock, held for the whole visit).
//
// Only the game's own files are read: a record under any other key is left alone. A record of
// the game's that is not a file (no contents, or of the wrong shape) is moved aside under a
// name of its own and the game is told, as it is told of a damaged file it finds itself.
'use strict';

window.DominoesStorage = (function () {
  const DB_NAME = '/data'; // IDBFS named the database after its mount point
  const DB_VERSION = 21;
  const STORE = 'FILE_DATA';
  const FOLDER = '/data';
  const LOCK = 'dominoes-progress';
  const FILE_MODE = 0o100666;
  const STORES = { 'prefs.json': 'setAside_prefs', 'stats.json': 'setAside_stats',
                   'match.json': 'setAside_match' };
  // The stores and the copies the game moved aside (".damaged-20250101-120000", "-2", ...).
  const OWNED = /^(prefs|stats|match|progress-import)\.json(\.damaged-[0-9A-Za-z-]+)?$/;

  const nameOf = (key) =>
    typeof key === 'string' && key.startsWith(FOLDER + '/') ? key.slice(FOLDER.length + 1) : null;
  const owned = (path) => {
    const name = nameOf(path);
    return name !== null && OWNED.test(name);
  };
  const request = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const done = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error || new Error('transaction aborted'));
  });

  function contentsOf(value) {
    if (!value || typeof value !== 'object' || typeof value.mode !== 'number' ||
        (value.mode & 0o170000) !== 0o100000) {
      return null;
    }
    const c = value.contents;
    if (c instanceof Uint8Array) return c;
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    return null;
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      let r;
      try {
        r = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        reject(e);
        return;
      }
      r.onupgradeneeded = () => {
        const db = r.result;
        const store = db.objectStoreNames.contains(STORE)
          ? r.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      r.onsuccess = () => resolve(r.result);
      r.onerror = (e) => {
        e.preventDefault();
        reject(r.error);
      };
      r.onblocked = () => reject(new Error('the database is blocked by another tab'));
    });
  }

  // A name for a record moved aside, as the game names a damaged file it moves.
  function asideName(name, taken) {
    const t = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const stem = `${name}.damaged-${t.getUTCFullYear()}${two(t.getUTCMonth() + 1)}` +
      `${two(t.getUTCDate())}-${two(t.getUTCHours())}${two(t.getUTCMinutes())}` +
      `${two(t.getUTCSeconds())}`;
    let aside = stem;
    for (let n = 2; taken.has(aside); n++) aside = `${stem}-${n}`;
    return aside;
  }

  // The game's files in the database; with `mend`, records of its stores that are not files
  // are moved aside (only the writing tab may).
  async function readFiles(db, mend, log) {
    const tx = db.transaction([STORE], mend ? 'readwrite' : 'readonly');
    const store = tx.objectStore(STORE);
    const files = new Map();
    const damaged = [];
    const keys = await request(store.getAllKeys());
    for (const key of keys) {
      const name = nameOf(key);
      if (name === null || !OWNED.test(name)) {
        log(`ignoring the record ${JSON.stringify(String(key))}: it is not one of the game's`);
        continue;
      }
      const value = await request(store.get(key));
      const contents = contentsOf(value);
      if (contents) {
        files.set(name, contents);
      } else if (STORES[name]) {
        damaged.push({ name, value });
      } else {
        log(`ignoring ${name}: its record holds no file`);
      }
    }
    const notices = [];
    for (const { name, value } of damaged) {
      if (!mend) {
        log(`${name}: its record holds no file; another tab keeps the progress, so it stays`);
        continue;
      }
      const taken = new Set(keys.map(nameOf));
      const aside = asideName(name, taken);
      store.put(value, `${FOLDER}/${aside}`);
      store.delete(`${FOLDER}/${name}`);
      log(`${name}: its record holds no file; moved aside to ${aside}`);
      notices.push({ headline: 'storeSetAside', detail: STORES[name] });
    }
    await done(tx);
    return { files, notices };
  }

  // Whether another tab holds the right to write; with Web Locks missing, this one writes.
  function claimWriting() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held until the page goes.
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(true));
    });
  }

  function create(log) {
    const self = {
      state: 'pending', // then 'lasting' (this tab writes), 'held' (another tab does), 'none'
      files: new Map(), // name -> bytes, to mount
      notices: [],
      pending: 0, // writes on their way to the database
      onLost: null, // called when a write fails: nothing more will be kept
      db: null,
      staged: null, // what the writing tab left, once it has gone
      mounted: null,
    };

    self.open = async function () {
      if (typeof indexedDB === 'undefined' || indexedDB === null) {
        self.state = 'none';
        return self;
      }
      try {
        self.db = await openDatabase();
      } catch (e) {
        log('no saved state in this browser: ' + (e && e.message ? e.message : e));
        self.state = 'none';
        return self;
      }
      const writing = await claimWriting();
      try {
        const read = await readFiles(self.db, writing, log);
        self.files = read.files;
        self.notices = read.notices;
      } catch (e) {
        log('the saved state cannot be read: ' + (e && e.message ? e.message : e));
        self.state = 'none';
        return self;
      }
      self.state = writing ? 'lasting' : 'held';
      if (!writing) waitForTurn();
      return self;
    };

    // Granted once the writing tab has gone: what it saved is read in, for the game to take
    // over at its next match.
    function waitForTurn() {
      navigator.locks.request(LOCK, async () => {
        try {
          const read = await readFiles(self.db, true, log);
          self.staged = read.files;
          self.notices.push(...read.notices);
          log('the tab that kept the progress has gone; this one may take it over');
        } catch (e) {
          log('the saved state cannot be read again: ' + e);
        }
        return new Promise(() => {});
      }).catch(() => {});
    }

    function write(operation) {
      self.pending++;
      const tx = self.db.transaction([STORE], 'readwrite');
      operation(tx.objectStore(STORE));
      done(tx).then(() => self.pending--, (e) => {
        self.pending--;
        log('saving to IndexedDB failed: ' + (e && e.message ? e.message : e));
        if (self.state === 'lasting') {
          self.state = 'none';
          if (self.onLost) self.onLost(); // the game stops saving and says so
        }
      });
    }

    function writeFiles(FS, files) {
      for (const [name, bytes] of files) FS.writeFile(`${FOLDER}/${name}`, bytes);
    }

    // The files into the game's data folder, and from then on every save (a save ends by
    // renaming its new file into place) and every removal into the database, in order.
    self.mount = function (FS) {
      self.mounted = FS;
      FS.mkdir(FOLDER);
      writeFiles(FS, self.files);
      const rename = FS.rename;
      FS.rename = function (from, to) {
        const result = rename.apply(this, arguments);
        if (self.state === 'lasting' && (owned(to) || owned(from))) {
          const record = owned(to) ? { timestamp: new Date(), mode: FILE_MODE,
                                       contents: FS.readFile(to) } : null;
          write((store) => {
            if (record) store.put(record, to);
            if (owned(from)) store.delete(from);
          });
        }
        return result;
      };
      const unlink = FS.unlink;
      FS.unlink = function (path) {
        const result = unlink.apply(this, arguments);
        if (self.state === 'lasting' && owned(path)) write((store) => store.delete(path));
        return result;
      };
    };

    // The game asks at a match's start: true once the folder holds what the other tab left.
    self.takeOver = function () {
      if (self.state !== 'held' || !self.staged || !self.mounted) return false;
      const FS = self.mounted;
      for (const name of FS.readdir(FOLDER)) {
        if (OWNED.test(name)) FS.unlink(`${FOLDER}/${name}`);
      }
      writeFiles(FS, self.staged);
      self.staged = null;
      self.state = 'lasting';
      return true;
    };

    return self;
  }

  return { create, owned };
})();
