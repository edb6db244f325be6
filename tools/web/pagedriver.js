// Drives the built page in headless Chromium for the browser tests and the browser benchmarks:
// the server, the browser, touch presses on the canvas and the page's check aid
// (Module._gomoku_locate / _gomoku_check, app/web/WebProbe.cpp), which only says where an object
// is and runs the automation driver's checks.
'use strict';
const { spawn, execFileSync } = require('child_process');
const path = require('path');

let chromium = null;
// The playwright-core installed by ./web.sh (in build-web/node).
function usePlaywright(folder) {
  ({ chromium } = require(path.join(folder, 'node_modules', 'playwright-core')));
}
// Waiting is for events (a check passing); these only bound how long a broken page may take.
const kBootLimitMs = 120000;
const kStepLimitMs = 60000;

function fail(why) {
  throw new Error(why);
}

// The server on a free port; resolves to its address once it prints it.
function startServer(serve, dist) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serve, '--root', dist, '--port', '0'], {
      env: { ...process.env, SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name]).toString().trim();
    } catch (e) {
      /* next */
    }
  }
  fail('no chromium on PATH');
}

async function launch(profile, deviceScaleFactor = 1) {
  const args = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width: 405, height: 720 }, deviceScaleFactor, hasTouch: true, isMobile: true,
  });
}

// A page with its console kept, so a failure shows what the game logged.
async function open(context, url) {
  const page = await context.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('pageerror: ' + e.message));
  await page.goto(url);
  return page;
}

// Runs the driver's check lines until they pass (each attempt runs them afresh), or fails with
// the last answer once the limit is up.
async function until(page, script, limitMs = kStepLimitMs) {
  const end = Date.now() + limitMs;
  let last = 'page not ready';
  while (Date.now() < end) {
    const ready = await page.evaluate(() => typeof Module === 'object' && typeof Module._gomoku_check === 'function' &&
      Module.calledRun === true);
    if (ready) {
      const parse = await page.evaluate((s) => Module.ccall('gomoku_check', 'string', ['string'], [s]), script);
      if (parse) fail('check does not parse: ' + parse);
      for (;;) {
        last = await page.evaluate(() => Module.ccall('gomoku_check_state', 'string', [], []));
        if (last !== 'running') break;
        await page.waitForFunction(() => Module.ccall('gomoku_check_state', 'string', [], []) !== 'running',
          null, { timeout: limitMs, polling: 'raf' });
      }
      if (last === 'passed') return;
    }
    await page.waitForTimeout(100);  // polling a condition, not timing the game
  }
  fail(script + '\n  -> ' + last + '\n  log tail:\n    ' + page.log.slice(-15).join('\n    '));
}

// The CSS pixel of a script TARGET's centre on the canvas.
async function locate(page, target) {
  const answer = await page.evaluate((t) => Module.ccall('gomoku_locate', 'string', ['string'], [t]), target);
  if (answer.startsWith('error')) fail(target + ': ' + answer);
  const [x, y, w, h] = answer.split(' ').map(Number);
  const box = await page.locator('#canvas').boundingBox();
  const fx = x / w + 0.5;
  const fy = 0.5 - y / h;
  return { x: box.x + fx * box.width, y: box.y + fy * box.height, fx, fy };
}

// The board's square as fractions of the picture: the corner cells' centres and half a cell more.
async function boardArea(page) {
  const a = await locate(page, '**/map0');
  const b = await locate(page, '**/map224');
  const half = Math.abs(b.fx - a.fx) / 28;
  const halfY = Math.abs(b.fy - a.fy) / 28;
  return { x0: Math.min(a.fx, b.fx) - half, x1: Math.max(a.fx, b.fx) + half,
    y0: Math.min(a.fy, b.fy) - halfY, y1: Math.max(a.fy, b.fy) + halfY };
}

let touchId = 1;
async function touch(page, type, at) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  const points = type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: touchId }];
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  if (type === 'touchEnd') touchId++;
}

// A finger down, a short drag, and up: the press-drag-confirm input's first half.
async function pressDrag(page, target) {
  const at = await locate(page, target);
  await touch(page, 'touchStart', at);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await touch(page, 'touchMove', { x: at.x + 2, y: at.y + 1 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await touch(page, 'touchMove', at);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await touch(page, 'touchEnd', at);
}

async function tap(page, target) {
  const at = await locate(page, target);
  await touch(page, 'touchStart', at);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await touch(page, 'touchEnd', at);
}

// Share of blocks whose mean colour differs by more than `tolerance` levels between two PNGs,
// over `area` (fractions of the picture), cut into 60 x 60 blocks (four a board cell): a stone
// more or less is about 0.4 %. Computed in the page, which decodes PNGs itself.
async function blockDifference(page, pngA, pngB, area, tolerance = 40) {
  return page.evaluate(async ({ a, b, area, tolerance }) => {
    const N = 60;
    async function blocks(b64) {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(N, N);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      const sx = area.x0 * bitmap.width;
      const sy = area.y0 * bitmap.height;
      g.drawImage(bitmap, sx, sy, (area.x1 - area.x0) * bitmap.width, (area.y1 - area.y0) * bitmap.height, 0, 0, N, N);
      return { data: g.getImageData(0, 0, N, N).data, aspect: bitmap.height / bitmap.width };
    }
    const pa = await blocks(a);
    const pb = await blocks(b);
    let differ = 0;
    for (let i = 0; i < N * N; i++) {
      let d = 0;
      for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(pa.data[i * 4 + k] - pb.data[i * 4 + k]));
      if (d > tolerance) differ++;
    }
    return { share: differ / (N * N), aspectA: pa.aspect, aspectB: pb.aspect };
  }, { a: pngA.toString('base64'), b: pngB.toString('base64'), area, tolerance });
}


module.exports = { fail, usePlaywright, startServer, launch, open, until, locate, boardArea, tap, pressDrag, blockDifference,
  kBootLimitMs, kStepLimitMs };
