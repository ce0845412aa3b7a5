// Runs before the game starts: the profile folder (kBrowserProfileDir in
// src/platform/browser/browser_profile.h) lives in the browser's IndexedDB, and the game starts
// only once what the browser kept has been read back into it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = "/profile";
  var state = { changed: false, saving: false, again: false };
  state.save = function () {
    state.changed = false;
    if (state.saving) {
      state.again = true;
      return;
    }
    state.saving = true;
    FS.syncfs(false, function (err) {
      state.saving = false;
      if (err) console.error("pinquest: the game could not be saved in this browser: " + err);
      if (state.again) {
        state.again = false;
        state.save();
      }
    });
  };
  Module.pinquestProfile = state;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("pinquest-profile");
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window may refuse it) the game still plays, saving nothing.
    if (err) console.warn("pinquest: this browser keeps no saved game: " + err);
    removeRunDependency("pinquest-profile");
  });
  // A page being hidden may never come back (a phone closes it from the task list).
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") state.save();
  });
  window.addEventListener("pagehide", function () {
    state.save();
  });
});
