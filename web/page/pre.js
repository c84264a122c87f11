// Start-up of the game's page: fonts, the saved game on IndexedDB, the stage fitted to
// the window, sound allowed from the first tap.
var plumvaleSaveFolder = '/libsdl/Plumvale/plumvale';  // SDL_GetPrefPath in the browser

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.FONTCONFIG_FILE = '/fonts/fonts.conf';

  // The save folder lives in memory and is copied to and from IndexedDB.
  FS.mkdirTree(plumvaleSaveFolder);
  FS.mount(IDBFS, {}, plumvaleSaveFolder);
  addRunDependency('plumvale-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('plumvale: cannot read the saved game: ' + err);
    removeRunDependency('plumvale-saves');
  });
});

// One copy to IndexedDB at a time; a change during a copy asks for one more after it.
(function () {
  var copying = false, again = false;
  function copy() {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('plumvale: cannot keep the saved game: ' + err);
      copying = false;
      if (again) { again = false; copy(); }
    });
  }
  Module.plumvaleSyncSaves = copy;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copy();
  });
  window.addEventListener('pagehide', copy);
})();

// The stage keeps its aspect: the biggest 5 x 3 box that fits, in the middle.
(function () {
  function fit() {
    var canvas = Module.canvas, w = window.innerWidth, h = window.innerHeight;
    var width = Math.min(w, h * 5 / 3), height = width * 3 / 5;
    canvas.style.setProperty('width', Math.floor(width) + 'px', 'important');
    canvas.style.setProperty('height', Math.floor(height) + 'px', 'important');
  }
  window.addEventListener('resize', function () {
    fit();
    // SDL sets the canvas's buffer to its new size times the pixel ratio, which clears
    // it: the window draws the whole picture again at its next step.
    Module.plumvaleCanvasCleared = true;
  });
  fit();
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  });
})();

// Browsers start audio suspended until the player does something.
(function () {
  function resume() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
})();

// A phone held upright shows the card that asks to turn it (a desktop window of any
// shape keeps its letterboxed stage). The game goes on behind the card.
(function () {
  function orient() {
    var upright = navigator.maxTouchPoints > 0 && window.innerHeight > window.innerWidth;
    document.documentElement.classList.toggle('portrait', upright);
  }
  window.addEventListener('resize', orient);
  orient();
})();

// On a touch screen the first tap asks for full screen and a landscape lock where the
// browser allows them (the browser's bars take part of a phone's height otherwise); the
// button in the corner leaves full screen, and then the page asks no more.
(function () {
  var asked = false, root = document.documentElement;
  function enter() {
    if (asked || navigator.maxTouchPoints === 0 || !document.fullscreenEnabled) return;
    asked = true;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }
  document.addEventListener('touchend', enter, true);
  document.addEventListener('fullscreenchange', function () {
    root.classList.toggle('fullscreen', !!document.fullscreenElement);
  });
  document.getElementById('windowed').addEventListener('click', function (e) {
    e.stopPropagation();
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  });
})();

// The service worker keeps the page's files for play without a network.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('plumvale: no offline play: ' + err);
    });
  });
}
