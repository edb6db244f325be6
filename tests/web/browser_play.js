// The page in headless Chromium, pressed with touch events as a phone would: the main menu,
// vs Computer, a stone by press-drag-confirm, the computer's reply, a screenshot compared with the
// desktop build's picture of the same game; then a preference set by touch is still there after
// a reload and after the tab is closed right after the write.
//
// usage: node browser_play.js --dist DIR --serve SERVE_PY --playwright DIR --reference PNG --out DIR
// Every press is a real touch event on the canvas (tools/web/pagedriver.js).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

function options() {
  const o = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const need of ['dist', 'serve', 'playwright', 'reference', 'out'])
    if (!o[need]) throw new Error('missing --' + need);
  return o;
}

const opt = options();
const driver = require(path.join(__dirname, '..', '..', 'tools', 'web', 'pagedriver.js'));
const { fail, startServer, launch, open, until, boardArea, tap, pressDrag, blockDifference, kBootLimitMs, kStepLimitMs } =
  driver;
driver.usePlaywright(opt.playwright);

async function main() {
  fs.mkdirSync(opt.out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gomoku-web-'));
  const { server, url } = await startServer(opt.serve, opt.dist);
  let context;
  try {
    context = await launch(profile);
    // 1. The main menu.
    let page = await open(context, url + '?lang=en');
    await until(page, 'expect-showing MenuUI', kBootLimitMs);
    const first = page.log.find((l) => l.includes('first frame after'));
    console.log('browser: ' + (first || 'no first-frame line'));
    // 2. vs Computer, the first difficulty as Black.
    await tap(page, '/UIRoot/MiddleCanvas/MenuUI/Grid/AI');
    await until(page, 'expect-showing ModelAIUI');
    await tap(page, '**/startGame');
    await until(page, 'expect-showing GameUI\nexpect **/GameLogic GameLogic.mGameModel=0\n' +
      'expect **/GameLogic GameLogic.mPlayerChess=1\nexpect **/GameLogic GameLogic.stones=0');
    const empty = await page.locator('#canvas').screenshot();
    const board = await boardArea(page);
    // 3. A stone: press, drag, release, then the confirm; 4. the computer's reply.
    await pressDrag(page, '**/map112');
    await until(page, 'expect **/ObjSure active');
    await tap(page, '**/ObjSure');
    await until(page, 'expect **/GameLogic GameLogic.stones=1');
    await until(page, 'expect **/GameLogic GameLogic.stones=2\nexpect **/GameLogic GameLogic.mChessTurn=1');
    // 5. The picture: the board as the desktop build draws the same game, and unlike the empty
    //    board (so a missing stone would show).
    const shot = await page.locator('#canvas').screenshot({ path: path.join(opt.out, 'game.png') });
    const reference = fs.readFileSync(opt.reference);
    const same = await blockDifference(page, shot, reference, board);
    const unlike = await blockDifference(page, empty, reference, board);
    console.log('browser: the board differs from the desktop picture in ' + (same.share * 100).toFixed(2) +
      '% of blocks, the empty board in ' + (unlike.share * 100).toFixed(2) + '%');
    if (Math.abs(same.aspectA - same.aspectB) > 0.02) fail('screenshot aspect ' + same.aspectA + ' vs ' + same.aspectB);
    if (same.share > 0.002) fail('the board does not look like the desktop one (see game.png)');
    if (unlike.share < 0.004) fail('the comparison cannot tell an empty board from the game');
    // 6. A preference set by touch survives a reload and a closed tab.
    await page.reload();
    await until(page, 'expect-showing MenuUI\nexpect /UIRoot/MiddleCanvas/MenuUI/Bg/forbiden Toggle.isOn=false', kBootLimitMs);
    await tap(page, '/UIRoot/MiddleCanvas/MenuUI/Bg/forbiden');
    await until(page, 'expect-pref gomokeForbiden 1');
    // Closed as soon as the page has stored the write (it starts storing within the frame).
    await page.waitForFunction(() => Module.gomokuDataSaved && Module.gomokuDataSaved(), null, { timeout: kStepLimitMs });
    await page.close();
    page = await open(context, url + '?lang=en');
    await until(page, 'expect-showing MenuUI\nexpect-pref gomokeForbiden 1\n' +
      'expect /UIRoot/MiddleCanvas/MenuUI/Bg/forbiden Toggle.isOn=true', kBootLimitMs);
    await page.reload();
    await until(page, 'expect-showing MenuUI\nexpect-pref gomokeForbiden 1', kBootLimitMs);
    const errors = page.log.filter((l) => l.startsWith('pageerror') || /\bE \[Prefs\]/.test(l));
    if (errors.length) fail('the page reported:\n' + errors.join('\n'));
    console.log('browser test passed');
  } finally {
    if (context) await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('browser test failed: ' + e.message);
  process.exit(1);
});
