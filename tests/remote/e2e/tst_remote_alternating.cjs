// The phone page in a real headless browser during a final shot alternately: after pairing it
// shows both teams' names and clocks in place of the one, its Start begins the end and passes
// the turn as the window's Start does, and it offers no single arrows.
//
//   node tst_remote_alternating.cjs <path to tst_remote_page_host>
//
// Environment: NOCKLINE_CHROMIUM (default /usr/bin/chromium); NODE_PATH must reach
// playwright-core. NOCKLINE_DISPLAY_SHOTS=<folder> also saves a screenshot of the page there.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { check, launchBrowser, inBrowser, shot, startRemoteHost, run } = require('./e2ecommon.cjs');

const program = process.argv[2];

// Both clocks as the page shows them, e.g. "KOR 080 rgb(255, 0, 0) waiting | USA …".
const sides = (page) => page.evaluate(() => ['leftSide', 'rightSide'].map((id) => {
  const box = document.getElementById(id);
  const time = box.querySelector('.side-time');
  return `${box.querySelector('.name').textContent} ${time.textContent} ${getComputedStyle(time).color} ` +
    (box.classList.contains('shooting') ? 'shooting' : 'waiting');
}).join(' | '));

run(async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nockline-final-'));
  const settings = path.join(folder, 'final.nclk');
  fs.writeFileSync(settings, '[Alternating]\r\nEnable=1\r\nLeftName=KOR\r\nRightName=USA\r\nTiming=Team\r\n' +
    'TimePerEnd=80\r\nArrowsPerSide=4\r\nArrowsPerTurn=2\r\nWalkUpTime=0\r\n');
  const { child, port, password } = await startRemoteHost(program, [settings]);
  const browser = await launchBrowser();
  await inBrowser(browser, async () => {
    const page = await browser.newPage({ viewport: { width: 412, height: 915 } });
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.fill('#password', password);
    await page.click('#connect');
    await page.waitForSelector('#status:has-text("Connected")', { timeout: 10000 });
    await page.waitForSelector('#sides', { state: 'visible', timeout: 10000 })
      .then(() => check('the page shows the two clocks of the final', true),
            (e) => check('the page shows the two clocks of the final', false, e.message));
    check('in place of the one', await page.isHidden('#time'));
    let shown = await sides(page);
    check('both teams named, their full time in red', shown ===
      'KOR 080 rgb(255, 0, 0) waiting | USA 080 rgb(255, 0, 0) waiting', shown);
    check('single arrows are not offered', await page.isDisabled('button[data-action="arrows-3"]') &&
          await page.isDisabled('button[data-action="stop-single-arrows"]'));

    await page.click('#startButton');
    await page.waitForFunction(() => document.getElementById('leftSide').classList.contains('shooting'), null,
      { timeout: 10000 }).catch(() => {});
    shown = await sides(page);
    check("the phone's Start begins the end: the left team shoots in green",
          /^KOR 0[78]\d rgb\(0, 255, 127\) shooting \| USA 080 rgb\(255, 0, 0\) waiting$/.test(shown), shown);
    check('and the Start button reads Next Turn', (await page.textContent('#startButton')) === 'Next Turn',
          await page.textContent('#startButton'));

    await page.click('#startButton');
    await page.waitForFunction(() => document.getElementById('rightSide').classList.contains('shooting'), null,
      { timeout: 10000 }).catch(() => {});
    shown = await sides(page);
    check('its next Start passes the turn: the right team runs green, the left waits in red',
          /^KOR 0[78]\d rgb\(255, 0, 0\) waiting \| USA 0[78]\d rgb\(0, 255, 127\) shooting$/.test(shown), shown);
    await shot(page, 'a20-phone-right-shooting');
  }, () => {
    child.kill('SIGTERM');
    fs.rmSync(folder, { recursive: true, force: true });
  });
});
