// Runs inside the game's module before main(). Saved progress lives in the browser's IndexedDB:
// the save folder is filled from it before the game starts and copied back by verdantFlush.
//
// Launch options come from the page's address, as the desktop's come from its command line:
// ?seed=7&bot=smart&lang=en&script=late.txt is `--seed 7 --bot smart --lang en --script FILE`,
// where the script is fetched from beside the page. Only the options that make sense in a page
// are taken; nothing on the page itself leads to them.
(function () {
  var taken = { seed: 1, bot: 1, lang: 1, mode: 1, tier: 1, fps: 1, verbose: 1, script: 1 };
  var args = [];
  var script = null;
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (!taken[name]) { console.warn('verdant: launch option ' + name + ' is not taken in the browser'); return; }
    if (name === 'script') { script = value; args.push('--script', '/tmp/verdant-launch.script'); return; }
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  Module['arguments'] = args;
  if (script === null) return;
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('verdant-script');
    fetch(script).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.text();
    }).then(function (text) {
      FS.writeFile('/tmp/verdant-launch.script', text);
    }).catch(function (err) {
      // The game then says it has no such script and stops, as the desktop's would.
      console.warn('verdant: the launch script ' + script + ' could not be fetched: ' + err);
    }).then(function () { removeRunDependency('verdant-script'); });
  });
})();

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
