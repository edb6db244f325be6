// Browser benchmarks (numbers, not tests): the page's download size (gzip), the time to its first
// frame, the engine's bench in the page against the native pbrain-gomoku, and frame times while
// level 8 thinks; with screenshots of the menu, a game and a puzzle.
//
// usage: node tools/web/bench.js [--web build-web] [--native build/bin/pbrain-gomoku] [--depth 8]
//                                [--shots DIR] [--scale 2]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const driver = require('./pagedriver.js');

const root = path.join(__dirname, '..', '..');
const o = { web: path.join(root, 'build-web'), native: path.join(root, 'build', 'bin', 'pbrain-gomoku'), depth: '8',
  scale: '2' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
o.shots = o.shots || path.join(o.web, 'shots');
driver.usePlaywright(path.join(o.web, 'node'));
const dist = path.join(o.web, 'dist');

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1))];
}

async function main() {
  fs.mkdirSync(o.shots, { recursive: true });
  // 1. Download: every file the page loads, gzip -9 as a server would send it.
  let raw = 0;
  let gz = 0;
  for (const f of fs.readdirSync(dist)) {
    const bytes = fs.readFileSync(path.join(dist, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1048576).toFixed(2)} MiB, gzip ${(gz / 1048576).toFixed(2)} MiB`);

  const { server, url } = await driver.startServer(path.join(__dirname, 'serve.py'), dist);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-bench-'));
  const context = await driver.launch(profile, Number(o.scale));
  try {
    // 2. First frame: from the start of navigation to the game's first drawn frame (localhost).
    const page = await context.newPage();
    page.log = [];
    let firstFrameAt = 0;
    page.on('console', (m) => {
      page.log.push(m.text());
      if (!firstFrameAt && m.text().includes('first frame after')) firstFrameAt = Date.now();
    });
    const started = Date.now();
    await page.goto(url + '?lang=en');
    await driver.until(page, 'expect-showing MenuUI', driver.kBootLimitMs);
    console.log(`first frame: ${firstFrameAt - started} ms after navigation (${page.log.find((l) =>
      l.includes('first frame after'))})`);
    await driver.until(page, 'wait 1');
    await page.locator('#canvas').screenshot({ path: path.join(o.shots, 'menu.png') });

    // 3. The engine's bench in the page (on the main thread) and natively.
    const text = await page.evaluate((d) => Module.ccall('gomoku_bench', 'string', ['number'], [d]), Number(o.depth));
    const nps = (t) => Number((t.match(/^nps (\d+)/m) || [0, 0])[1]);
    const nodes = (t) => Number((t.match(/^nodes (\d+)/m) || [0, 0])[1]);
    const native = execFileSync(o.native, ['bench', o.depth]).toString();
    console.log(`engine bench depth ${o.depth}: browser ${nps(text)} nodes/s (${nodes(text)} nodes), ` +
      `native ${nps(native)} nodes/s (${nodes(native)} nodes), ratio ${(nps(text) / nps(native)).toFixed(2)}`);

    // 4. Frame times while level 8 thinks its first reply (the search runs on a worker).
    await driver.tap(page, '/UIRoot/MiddleCanvas/MenuUI/Grid/AI');
    await driver.until(page, 'expect-showing ModelAIUI');
    await driver.tap(page, '**/AILeveItem_8');
    await driver.until(page, 'expect **/GameLogic GameLogic.modelAILevel=8');
    await driver.tap(page, '**/startGame');
    await driver.until(page, 'expect-showing GameUI\nexpect **/GameLogic GameLogic.stones=0');
    await driver.pressDrag(page, '**/map112');
    await driver.until(page, 'expect **/ObjSure active');
    await page.evaluate(() => {
      window.benchFrames = [];
      const step = (t) => {
        window.benchFrames.push(t);
        if (!window.benchStop) requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    });
    await driver.tap(page, '**/ObjSure');
    await driver.until(page, 'expect **/GameLogic GameLogic.stones=2', 120000);
    const stamps = await page.evaluate(() => {
      window.benchStop = true;
      return window.benchFrames;
    });
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    console.log(`frames while level 8 thinks: ${gaps.length} frames over ${((stamps[stamps.length - 1] - stamps[0]) /
      1000).toFixed(1)} s, median ${quantile(gaps, 0.5).toFixed(1)} ms, p99 ${quantile(gaps, 0.99).toFixed(1)} ms, ` +
      `max ${gaps[gaps.length - 1].toFixed(1)} ms`);
    await page.locator('#canvas').screenshot({ path: path.join(o.shots, 'game.png') });

    // 5. A puzzle: the first level of the first chapter.
    await page.reload();
    await driver.until(page, 'expect-showing MenuUI', driver.kBootLimitMs);
    await driver.tap(page, '/UIRoot/MiddleCanvas/MenuUI/Grid/Level');
    await driver.until(page, 'expect-showing SmallLevelUI');
    await driver.tap(page, '**/10001');
    await driver.until(page, 'expect-showing GameUI\nwait 1.5');
    await page.locator('#canvas').screenshot({ path: path.join(o.shots, 'puzzle.png') });
    console.log(`screenshots in ${o.shots}`);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('bench: ' + e.message);
  process.exit(1);
});
