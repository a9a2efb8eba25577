// Runs inside the game's module before main(). Saved progress lives in the browser's IndexedDB:
// the save folder is filled from it before the game starts and copied back by verdantFlush.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // Where the game keeps its data by default ($HOME/.local/share/verdant).
  var dir = '/home/web_user/.local/share/verdant';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('verdant-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('verdant: saved progress could not be read: ' + err);
    removeRunDependency('verdant-save');
  });
});

(function () {
  var flushing = false;
  var again = false;
  // One copy at a time; a request that comes while one is on its way is run after it, so the
  // newest state is the one that lands.
  Module['verdantFlush'] = function () {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.warn('verdant: saved progress could not be stored: ' + err);
      if (again) { again = false; Module['verdantFlush'](); }
    });
  };
})();
