// The browser stage of test.sh: the web build in headless Chromium at a phone's size, steered by
// touch. Loads the page, waits for the start screen, checks a screenshot is the start screen,
// taps Play, drags the player, hides the page (the battle pauses and is saved), reloads and finds
// the saved progress and the offer to resume. Then, on a fresh profile, a late battle (launch
// options in the address: the smart bot, a script that moves the clock on twenty minutes) whose
// frame rate is measured. Prints the download size and frame times; asserts no timing.
// Every wait has a limit, and the whole test one more (a page that hangs the browser's main thread
// answers no evaluate), so it never hangs.
//   node browser_test.js BUILD_DIR OUT_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.js');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const outDir = path.resolve(process.argv[3] || path.join(buildDir, 'browser-test'));
const W = 412, H = 915;
const DESIGN_W = 1080, DESIGN_H = 1920;
const PLAY = { x: 540, y: 1664 };  // the start screen's Play button, design pixels

function fail(message) {
  console.error('browser test: FAILED: ' + message);
  process.exit(1);
}

const WHOLE_TEST_SECONDS = 420;
setTimeout(() => fail(`the test took longer than ${WHOLE_TEST_SECONDS} s`), WHOLE_TEST_SECONDS * 1000).unref();

// The late battle: the smart bot plays, no hurt reaches the player, the clock goes on twenty
// minutes and three more weapons join at level 5, about what a run holds by then.
const LATE_SCRIPT = [
  'wait-until /screens contains "GameUI" within 30',
  'wait 2.5',
  'invincible on',
  'skip-minutes 20',
  'give Knife 5',
  'give Tomato 5',
  'give Watermelon 5',
].join('\n') + '\n';

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch (e) {
    fail('no chromium on PATH');
  }
}

// Where a design point lands on the page: the game letterboxes 1080x1920 into the window.
function toPage(p) {
  const scale = Math.min(W / DESIGN_W, H / DESIGN_H);
  return { x: (W - DESIGN_W * scale) / 2 + p.x * scale, y: (H - DESIGN_H * scale) / 2 + p.y * scale };
}

// A page whose main thread is stuck answers no evaluate: each one gets a limit of its own.
function limited(promise, seconds, onLate) {
  let timer;
  return Promise.race([promise, new Promise((resolve) => { timer = setTimeout(() => resolve(onLate()), seconds * 1000); })])
    .finally(() => clearTimeout(timer));
}

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await limited(page.evaluate(() => (window.verdant && window.Module && Module._verdant_state &&
                                              Module.calledRun) ? verdant.state() : null).catch(() => null),
                         10, () => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  fail(`${what} did not come within ${seconds} s; last state: ${JSON.stringify(last && [last.screens, last.player && last.player.position, last.IsPause])}`);
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y })) });
}

async function tap(cdp, page, p) {
  await touch(cdp, 'touchStart', [p]);
  await page.waitForTimeout(80);
  await touch(cdp, 'touchEnd', []);
}

// The picture is the start screen, not a blank or single-coloured canvas: many colours, spread
// over the frame. The page decodes its own screenshot.
async function pictureSummary(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let green = 0, samples = 0;
    for (let y = 0; y < c.height; y += 7) {
      for (let x = 0; x < c.width; x += 7) {
        const i = (y * c.width + x) * 4;
        colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
        if (d[i + 1] > d[i] && d[i + 1] > d[i + 2]) ++green;
        ++samples;
      }
    }
    return { colours: colours.size, greenShare: green / samples };
  }, png.toString('base64'));
}

// What a phone does when the player switches apps: the page turns hidden (and back).
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function frameTimes(page, seconds) {
  return limited(page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = 0;
    const start = performance.now();
    function frame(t) {
      if (last) times.push(t - last);
      last = t;
      if (t - start < ms) requestAnimationFrame(frame);
      else {
        times.sort((a, b) => a - b);
        const mean = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
        resolve({ frames: times.length, mean, p95: times[Math.floor(times.length * 0.95)] || 0 });
      }
    }
    requestAnimationFrame(frame);
  }), seconds * 1000), seconds + 20, () => fail('the page drew no frames for ' + (seconds + 20) + ' s'));
}

function downloadSizes() {
  const zlib = require('zlib');
  let raw = 0, gz = 0;
  for (const f of ['index.html', 'verdant.js', 'verdant.wasm', 'verdant.data']) {
    const body = fs.readFileSync(path.join(buildDir, f));
    raw += body.length;
    gz += zlib.gzipSync(body, { level: 6 }).length;
  }
  return { raw, gz };
}

// Chromium on a profile of its own, at the phone's size with touch.
async function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, timeout: 60000,
    viewport: { width: W, height: H }, hasTouch: true, isMobile: true, deviceScaleFactor: 1
  });
  context.setDefaultTimeout(30000);
  return context;
}

// The late battle's frame rate: display frames from the page, ticks from the game's own count.
async function lateBattle(context, url, watch) {
  const page = context.pages()[0] || await context.newPage();
  watch(page);
  await page.goto(url + '?seed=7&bot=smart&lang=en&script=browser-test-late.script');
  const before = await waitFor(page, 'a late battle (250 enemies)', (s) => s.enemies && s.enemies.alive >= 250 &&
                               !s.IsPause && (s.screens || []).includes('GameUI'), 120);
  const gameMs = () => limited(page.evaluate(() => Module.UTF8ToString(Module._verdant_frame_ms())), 10, () => '0 0 0')
    .then((t) => { const [mean, max, frames] = t.split(' ').map(Number); return { mean, max, frames }; });
  await gameMs();
  const wall = Date.now();
  const frames = await frameTimes(page, 5);
  const game = await gameMs();
  const after = await waitFor(page, 'the state', () => true, 5);
  const ticksPerSecond = (after.frame - before.frame) / ((Date.now() - wall) / 1000);
  await page.screenshot({ path: path.join(outDir, 'late.png') });
  return { frames, game, ticksPerSecond, enemies: after.enemies.alive, clock: after.hud && after.hud.time,
           levelups: after.player && after.player.Level };
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(buildDir, 'browser-test-late.script'), LATE_SCRIPT);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
  const lateProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'verdant-chromium-'));
  const server = await new Promise((resolve) => {
    const s = serve(buildDir, 0, '127.0.0.1', () => resolve(s));
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let context = await launch(profile);
  const log = [];
  const watch = (page) => {
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
  };
  try {
    let page = context.pages()[0] || await context.newPage();
    watch(page);
    const opened = Date.now();
    await page.goto(url);
    await waitFor(page, 'the start screen', (s) => (s.screens || []).includes('StartUI') && s.start, 30);
    const startSeconds = (Date.now() - opened) / 1000;
    await page.waitForTimeout(1500);  // the start screen's entrance settles
    const shot = await page.screenshot({ path: path.join(outDir, 'start.png') });
    const picture = await pictureSummary(page, shot);
    if (picture.colours < 40 || picture.greenShare < 0.2)
      fail(`the start screen looks blank (${picture.colours} colours, ${(picture.greenShare * 100).toFixed(0)}% green)`);
    const fresh = await waitFor(page, 'the state', () => true, 5);
    if (fresh.saved.isFirstGame !== true) fail('a fresh profile already has saved progress');

    const cdp = await context.newCDPSession(page);
    await tap(cdp, page, toPage(PLAY));
    const battle = await waitFor(page, 'a run', (s) => (s.screens || []).includes('GameUI') && s.player && !s.IsPause &&
                                 s.Controllable, 20);
    await page.waitForTimeout(1000);  // the run's opening moments

    // A hidden page pauses the battle; back on it, P resumes as the pause key does on the desktop.
    await setHidden(page, true);
    await waitFor(page, 'the pause screen on a hidden page', (s) => s.IsPause && (s.screens || []).includes('PauseUI'), 5);
    await setHidden(page, false);
    await page.waitForTimeout(500);
    await page.keyboard.press('p');
    const resumed = await waitFor(page, 'the battle to resume on P', (s) => !s.IsPause && s.Controllable, 5);
    const before = resumed.player.position;
    let last = before;
    // Drag right from the middle of the screen and hold.
    const from = toPage({ x: 540, y: 1100 });
    await touch(cdp, 'touchStart', [from]);
    for (let i = 1; i <= 10; ++i) {
      await touch(cdp, 'touchMove', [{ x: from.x + 8 * i, y: from.y }]);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(700);
    const moved = await waitFor(page, `the player to move from ${before}`, (s) => {
      if (s.player) last = s.player.position;
      return s.player && s.player.position[0] > before[0] + 0.2;
    }, 10);
    await page.screenshot({ path: path.join(outDir, 'battle.png') });  // before the gem tip can cover it
    await touch(cdp, 'touchEnd', []);
    const frames = await frameTimes(page, 3);

    // Hidden again, the page stores everything; then the tab goes.
    await setHidden(page, true);
    const paused = await waitFor(page, 'the pause', (s) => s.IsPause, 5);
    await page.waitForTimeout(1500);  // the copy to IndexedDB is asynchronous
    await page.close();

    page = await context.newPage();
    watch(page);
    await page.goto(url);
    const back = await waitFor(page, 'the start screen after a reload', (s) => (s.screens || []).includes('StartUI') && s.start, 30);
    if (back.saved.isFirstGame !== false) fail('the reloaded page lost the saved progress (isFirstGame is still true)');
    // The start screen offers the run that was left, as after a killed desktop game.
    const labels = Object.keys((back.texts && back.texts.StartUI) || {});
    if (!labels.some((l) => l.includes('resumeBtn')))
      fail('the reloaded page offers no resume of the run that was left; its labels: ' + labels.join(', '));
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });

    await context.close();
    context = await launch(lateProfile);
    const late = await lateBattle(context, url, watch);

    const size = downloadSizes();
    console.log(`browser test: start screen after ${startSeconds.toFixed(1)} s; ` +
                `player moved ${(moved.player.position[0] - before[0]).toFixed(2)} units; paused at frame ${paused.frame}`);
    console.log(`browser test: download ${(size.raw / 1048576).toFixed(1)} MB, ${(size.gz / 1048576).toFixed(1)} MB gzip`);
    console.log(`browser test: battle frame interval mean ${frames.mean.toFixed(1)} ms, p95 ${frames.p95.toFixed(1)} ms ` +
                `over ${frames.frames} frames at ${W}x${H}`);
    console.log(`browser test: late battle (${late.enemies} enemies, clock ${late.clock}, level ${late.levelups}): ` +
                `frame interval mean ${late.frames.mean.toFixed(1)} ms (${(1000 / late.frames.mean).toFixed(0)} fps), ` +
                `p95 ${late.frames.p95.toFixed(1)} ms; the game's own time a frame mean ${late.game.mean.toFixed(1)} ms, ` +
                `longest ${late.game.max.toFixed(1)} ms; ${late.ticksPerSecond.toFixed(0)} game ticks a second (60 is full speed)`);
    console.log('browser test: 1 passed, 0 failed');
  } catch (e) {
    console.error(log.slice(-40).join('\n'));
    fail(e.stack || String(e));
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
    await context.close().catch(() => {});
    server.close();
    for (const p of [profile, lateProfile]) fs.rmSync(p, { recursive: true, force: true });
  }
}

main();
