// The page side of the browser platform, run before the program starts (linked with --pre-js).
// 1. The player's folder /data lives in IndexedDB: read before main() runs, written back shortly
//    after every change and when the page is hidden or closed, so a closed tab loses nothing
//    that was written more than a moment before.
// 2. The browser's back gesture or key: counted here, read by the backend as back keys.
// 3. Sound: browsers start audio only after a gesture, so every touch, click or key resumes it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var saving = false;
  var again = false;
  function save() {
    if (!Module['gomokuDataMounted']) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.error('Platform: could not store the player folder: ' + err);
      if (again) {
        again = false;
        save();
      }
    });
  }
  Module['gomokuSaveData'] = save;
  // True once everything written so far is in IndexedDB (nothing being stored or waiting).
  Module['gomokuDataSaved'] = function () {
    return !saving && !again;
  };
  try {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    console.error('Platform: no stored player folder: ' + e);
    return;
  }
  addRunDependency('gomoku-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // Nothing is written back over what could not be read: this visit runs in memory.
      console.error('Platform: the stored player folder cannot be read (' + err + '); this visit keeps its data in memory');
    } else {
      Module['gomokuDataMounted'] = true;
      setInterval(save, 400);
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') save();
      });
      window.addEventListener('pagehide', save);
    }
    removeRunDependency('gomoku-data');
  });
});

// The page's own window only (the threads' workers load this file too).
if (typeof window === 'object') (function () {
  var backs = 0;
  var gestured = false;
  // One entry of our own on the history stack: going back from it is the back key, and it is
  // put back at once so the page is never left by accident.
  function arm() {
    history.pushState({ gomoku: true }, '');
  }
  window.addEventListener('popstate', function () {
    backs++;
    arm();
  });
  Module['gomokuTakeBackPresses'] = function () {
    var n = backs;
    backs = 0;
    return n;
  };
  function onGesture() {
    // An entry pushed without a gesture may be skipped by the browser's back; push one with it.
    if (!gestured) {
      gestured = true;
      arm();
    }
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  });
  arm();
})();
