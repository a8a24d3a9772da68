// Runs before the game starts. In a page: the player's data folder lives in IndexedDB (IDBFS), loaded
// before main() and copied back after each write burst and whenever the page is hidden or left.
// Under node (the test runs) the host's files are at /host (so "--script /host$PWD/x.duv" reads x.duv).
var DUV_DATA_DIR = "/data";
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof window === "undefined" && typeof process !== "undefined" && process.versions && process.versions.node) {
    FS.mkdir("/host");
    FS.mount(NODEFS, { root: "/" }, "/host");
    return;
  }
  if (typeof window === "undefined" || typeof indexedDB === "undefined") return;
  FS.mkdir(DUV_DATA_DIR);
  FS.mount(IDBFS, {}, DUV_DATA_DIR);
  addRunDependency("duv-store");
  FS.syncfs(true, function (err) {
    if (err) console.error("duvuve: could not load the saved state from IndexedDB: " + err);
    removeRunDependency("duv-store");
  });
  var persisting = false, again = false;
  Module.duvPersistStore = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.error("duvuve: could not write the saved state to IndexedDB: " + err);
      else Module.duvPersistCount = (Module.duvPersistCount || 0) + 1;
      if (again) { again = false; Module.duvPersistStore(); }
    });
  };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.duvPersistStore();
  });
  window.addEventListener("pagehide", function () { Module.duvPersistStore(); });
});
