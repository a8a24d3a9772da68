// The page around the game: the loading bar, the game's start arguments, where its files are, sound from the
// first touch, the card over a phone held sideways, the offline copy and the request to keep the saved state.
(function () {
  "use strict";
  // The build's file names carry their content's hash; the build writes the map here.
  var FILES = /*@files@*/ {};
  var fill = document.getElementById("fill");
  var bar = document.getElementById("bar");
  var status = document.getElementById("status");
  var params = new URLSearchParams(location.search);
  var args = ["--data-dir", "/data"];
  if (params.get("seed") && /^[0-9]+$/.test(params.get("seed"))) args.push("--seed", params.get("seed"));

  function show(fraction, text) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
    if (text !== undefined) status.textContent = text;
  }

  // ---- Sound. Browsers start an audio context only from a gesture they count as one (a touch's end, a
  // click, a key), not from a touch's start. Every such gesture tries again until the context runs; the
  // page hidden or covered stops it, so nothing sounds while the game stands still.
  var covered = false;
  function audioContext() {
    var sdl = window.Module && Module.SDL2;
    return sdl && sdl.audioContext && sdl.audioContext.state !== "closed" ? sdl.audioContext : null;
  }
  function audible() { return document.visibilityState === "visible" && !covered; }
  function syncAudio() {
    var ctx = audioContext();
    if (!ctx) return;
    if (audible() && ctx.state !== "running") ctx.resume().catch(function () {});
    else if (!audible() && ctx.state === "running") ctx.suspend().catch(function () {});
  }
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, syncAudio, true);
  });
  document.addEventListener("visibilitychange", syncAudio);

  // ---- A phone held sideways: the card (the page's style shows it) covers the game, which stands still.
  var sideways = window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 599px)");
  function syncCover() {
    covered = sideways.matches;
    if (window.Module && Module.calledRun) Module.ccall("duv_web_set_covered", null, ["number"], [covered ? 1 : 0]);
    syncAudio();
  }
  if (sideways.addEventListener) sideways.addEventListener("change", syncCover);
  else sideways.addListener(syncCover);

  // iOS Safari zooms on a pinch whatever the canvas says; the game's own gestures come first.
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  // ---- The offline copy. Registered once the game runs, so its download of the same files comes from the
  // browser's cache instead of the network. The browser looks for a newer worker on later starts; one it
  // finds takes over at the start after it has all its files.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      if (navigator.onLine) console.warn("duvuve: no offline copy: " + e);
    });
  }

  // ---- The saved state lives in IndexedDB, which a browser may clear when space runs short unless the
  // page asked to keep it. Asked after a victory, when there is progress worth keeping; a refusal changes
  // nothing else (see docs/android.md).
  var askedToKeep = false;
  function keepSavedState() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persisted().then(function (kept) {
      return kept || navigator.storage.persist();
    }).then(function (kept) {
      window.duvStorageKept = kept;
    }).catch(function () {
      window.duvStorageKept = false;
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    locateFile: function (name) { return FILES[name] || name; },
    // "Downloading data... (loaded/total)" while the packed assets arrive; the rest is starting up.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) show(0.1 + 0.8 * (+m[1]) / Math.max(+m[2], 1));
    },
    monitorRunDependencies: function (left) { if (left === 0) show(0.95, "启动中…"); },
    duvFirstFrame: function () {
      show(1);
      document.getElementById("loading").className = "done";
      window.duvFirstFrameAt = performance.now();
      syncCover();
      syncAudio();
      registerWorker();
    },
    duvVictory: keepSavedState,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { show(1, "出错了: " + what); },
  };
  window.addEventListener("error", function (e) { status.textContent = "出错了: " + e.message; });
  show(0.05);
})();
