// The remote page in a real headless browser (Debian's Chromium driven by playwright-core)
// against the real program's main window, started headless on loopback by a small host that
// prints the page's address, the run's random password and the one-time link of the QR code.
//
//   node tst_remote_page.cjs <path to tst_remote_page_host>
//
// Environment: NOCKLINE_CHROMIUM (default /usr/bin/chromium); NODE_PATH must reach
// playwright-core (the CTest set-up installs it into the build tree).
'use strict';
const { check, launchBrowser, inBrowser, startRemoteHost, run } = require('./e2ecommon.cjs');

const program = process.argv[2];

run(async () => {
  const { child, port, password, link } = await startRemoteHost(program, []);
  const url = `http://127.0.0.1:${port}/`;
  const browser = await launchBrowser();
  await inBrowser(browser, async () => {
    // A phone set to French: every text the page shows before pairing is French, also those
    // the page's source wraps over several lines.
    const french = await browser.newPage({ viewport: { width: 412, height: 915 }, locale: 'fr-FR' });
    await french.goto(url);
    const english = await french.evaluate(() => [...document.querySelectorAll('#connectView *')]
      .filter((e) => e.offsetParent !== null && e.children.length === 0 && /\b(the|and|password)\b/i.test(e.textContent))
      .map((e) => e.textContent.trim()));
    check('a French phone reads the connect screen in French', english.length === 0, JSON.stringify(english));
    await french.close();

    const page = await browser.newPage({ viewport: { width: 412, height: 915 } });
    await page.goto(url);
    check('the page opens with a password box and a Connect button',
          await page.isVisible('#password') && (await page.textContent('#connect')).trim() === 'Connect');
    check('it says that it is not connected', (await page.textContent('#status')).includes('Not connected'));

    await page.fill('#password', 'not-the-password');
    await page.click('#connect');
    await page.waitForSelector('#connectError:has-text("Wrong password")', { timeout: 10000 })
      .then(() => check('a wrong password shows an error', true),
            (e) => check('a wrong password shows an error', false, e.message));
    check('and the controls stay hidden', await page.isHidden('#controlView'));

    await page.fill('#password', 'QuiverZNB472');
    await page.click('#connect');
    await page.waitForSelector('#connectError:has-text("Wrong password")', { timeout: 10000 })
      .then(() => check('the old built-in password no longer connects', true),
            (e) => check('the old built-in password no longer connects', false, e.message));

    await page.fill('#password', password);
    await page.click('#connect');
    await page.waitForSelector('#status:has-text("Connected")', { timeout: 10000 })
      .then(() => check("the run's password connects", true),
            (e) => check("the run's password connects", false, e.message));
    check("the header names the program, not the service's identifier on the wire",
      (await page.textContent('#programName')) === 'Nockline FMX', await page.textContent('#programName'));
    check('the strip shows the waves in lower case before the first start',
          (await page.textContent('#strip')) === ' ab cd', await page.textContent('#strip'));
    check('music is disabled until the setup enables it',
          await page.isDisabled('button[data-action="music"]'));
    check('neither Emergency Stop nor Resume is shown while the clock stands',
          await page.isHidden('#emergencyStopButton') && await page.isHidden('#resumeButton'));
    check('nor the resets before a judge stop',
          await page.isHidden('#resetRoundButton') && await page.isHidden('#resetWaveButton'));
    check('nor Undo before a command to take back', await page.isHidden('#undoButton'));
    check('the end counter is not shown while ends are not counted',
          await page.isHidden('#ends') && await page.isHidden('#endsSection'));
    const commands = ['start', 'arrows-1', 'arrows-2', 'arrows-3', 'arrows-4', 'arrows-5', 'arrows-6',
      'reorder-left', 'reorder-right', 'music', 'judge-stop', 'stop-single-arrows', 'emergency-stop', 'resume',
      'previous-end', 'next-end', 'reset-ends', 'reset-round', 'reset-wave', 'undo'];
    const buttons = await page.$$eval('button[data-action]', (all) => all.map((b) => b.dataset.action));
    check('the page has one button for each command of protocol version 2, emergency stop and resume too',
          JSON.stringify([...buttons].sort()) === JSON.stringify([...commands].sort()), buttons.join(' '));

    await page.click('#startButton');
    await page.waitForFunction(() => document.getElementById('time').textContent === '010', null, { timeout: 10000 })
      .then(() => check('Start shows the preparation time on the page', true),
            async (e) => check('Start shows the preparation time on the page', false, await page.textContent('#time')));
    const colour = await page.$eval('#time', (el) => getComputedStyle(el).color);
    check('in red', colour === 'rgb(255, 0, 0)', colour);
    await page.waitForFunction(() => document.getElementById('strip').textContent === ' AB cd', null, { timeout: 10000 })
      .then(() => check('the strip shows wave AB shooting', true),
            async (e) => check('the strip shows wave AB shooting', false, await page.textContent('#strip')));
    check('the Start button now reads Change Wave', (await page.textContent('#startButton')) === 'Change Wave',
          await page.textContent('#startButton'));

    check('Resume is not shown while the period runs', await page.isHidden('#resumeButton'));
    await page.waitForSelector('#emergencyStopButton', { state: 'visible', timeout: 10000 })
      .then(() => check('Emergency Stop is offered while the period runs', true),
            (e) => check('Emergency Stop is offered while the period runs', false, e.message));
    await page.click('#emergencyStopButton');
    await page.waitForFunction(() => document.getElementById('strip').textContent === 'STOP', null, { timeout: 10000 })
      .then(() => check('Emergency Stop shows STOP on the page', true),
            async (e) => check('Emergency Stop shows STOP on the page', false, await page.textContent('#strip')));
    const stopColour = await page.$eval('#strip', (el) => getComputedStyle(el).color);
    check('in red', stopColour === 'rgb(255, 0, 0)', stopColour);
    await page.waitForSelector('#resumeButton', { state: 'visible', timeout: 10000 })
      .then(() => check('Resume is offered', true), (e) => check('Resume is offered', false, e.message));
    check('Emergency Stop is not offered twice', await page.isHidden('#emergencyStopButton'));
    await page.click('#resumeButton');
    await page.waitForFunction(() => document.getElementById('strip').textContent === ' AB cd', null, { timeout: 10000 })
      .then(() => check('Resume brings the wave back on the strip', true),
            async (e) => check('Resume brings the wave back on the strip', false, await page.textContent('#strip')));
    const waveColour = await page.$eval('#strip', (el) => getComputedStyle(el).color);
    check('no longer red', waveColour === 'rgb(255, 248, 220)', waveColour);
    check('Resume is gone once the period goes on', await page.isHidden('#resumeButton'));

    // A judge reaching for Stop must not hit Emergency Stop: red with white text, the clock
    // between the two, and Stop looking nothing like it.
    const box = (id) => page.$eval(id, (b) => {
      const r = b.getBoundingClientRect();
      const s = getComputedStyle(b);
      return { top: r.top, bottom: r.bottom, background: s.backgroundColor, color: s.color };
    });
    const emergencyBox = await box('#emergencyStopButton');
    const stopBox = await box('#stopButton');
    check('Emergency Stop is red with white text',
          emergencyBox.background === 'rgb(196, 0, 0)' && emergencyBox.color === 'rgb(255, 255, 255)',
          JSON.stringify(emergencyBox));
    check('Stop is not red', !/rgb\(\d+, 0, 0\)/.test(stopBox.background), JSON.stringify(stopBox));
    check('the two are far apart, with the clock between them',
          stopBox.top - emergencyBox.bottom > 100 || emergencyBox.top - stopBox.bottom > 100,
          JSON.stringify({ emergencyBox, stopBox }));

    // Held in the shooting period, the digits turn red; Resume brings back the green.
    const green = 'rgb(0, 255, 127)';
    const timeColour = () => page.$eval('#time', (el) => getComputedStyle(el).color);
    await page.waitForFunction((g) => getComputedStyle(document.getElementById('time')).color === g, green,
                               { timeout: 20000 })
      .then(() => check('the shooting period shows green', true),
            async (e) => check('the shooting period shows green', false, await timeColour()));
    await page.click('#emergencyStopButton');
    await page.waitForFunction(() => document.getElementById('strip').textContent === 'STOP', null, { timeout: 10000 })
      .catch(() => {});
    check('an emergency stop in the shooting period shows the digits in red', (await timeColour()) === 'rgb(255, 0, 0)',
          await timeColour());
    await page.click('#resumeButton');
    await page.waitForFunction((g) => getComputedStyle(document.getElementById('time')).color === g, green,
                               { timeout: 10000 })
      .then(() => check('Resume brings the green back', true),
            async (e) => check('Resume brings the green back', false, await timeColour()));

    // The judge on the phone: Stop offers the two resets, Reset Round brings the first wave back.
    await page.click('#stopButton');
    await page.waitForSelector('#resetRoundButton', { state: 'visible', timeout: 10000 })
      .then(() => check('a judge stop offers Reset Round on the phone', true),
            (e) => check('a judge stop offers Reset Round on the phone', false, e.message));
    check('and Reset Wave', await page.isVisible('#resetWaveButton'));
    await page.click('#resetRoundButton');
    await page.waitForFunction(() => document.getElementById('startButton').textContent === 'Start', null, { timeout: 10000 })
      .then(() => check('Reset Round from the phone stops the round', true),
            async (e) => check('Reset Round from the phone stops the round', false, await page.textContent('#startButton')));
    check('the strip names the wave Start will run', (await page.textContent('#strip')) === ' AB cd',
          await page.textContent('#strip'));
    // A reset pressed by mistake: Undo on the phone brings the stopped round back.
    await page.waitForSelector('#undoButton', { state: 'visible', timeout: 10000 })
      .then(() => check('after the reset the phone offers Undo', true),
            (e) => check('after the reset the phone offers Undo', false, e.message));
    await page.click('#undoButton');
    await page.waitForFunction(() => document.getElementById('undoButton').hidden, null, { timeout: 10000 })
      .then(() => check('Undo from the phone is offered no more once it has run', true),
            (e) => check('Undo from the phone is offered no more once it has run', false, e.message));
    check('it took the reset back: the stopped round is there again, not its start',
          (await page.textContent('#startButton')) === 'Change Wave', await page.textContent('#startButton'));
    check('with the resets offered as after the stop', await page.isVisible('#resetRoundButton'));
    await page.click('#resetRoundButton');
    await page.waitForFunction(() => document.getElementById('startButton').textContent === 'Start', null, { timeout: 10000 })
      .catch(() => {});
    await page.click('#startButton');
    await page.waitForFunction(() => document.getElementById('resetRoundButton').hidden, null, { timeout: 10000 })
      .then(() => check('Start takes the resets away', true),
            (e) => check('Start takes the resets away', false, e.message));

    await page.reload();
    await page.waitForSelector('#status:has-text("Connected")', { timeout: 10000 })
      .then(() => check('a reload resumes the pairing without the password', true),
            (e) => check('a reload resumes the pairing without the password', false, e.message));

    // A second phone scans the QR code: the page pairs through the one-time link.
    const linkOnLoopback = link.replace(/^http:\/\/[^/]+\//, url);
    check('the code carries the page with a token in its fragment', /#pair=[0-9a-f]{32}$/.test(link), link);
    const scanner = await browser.newPage({ viewport: { width: 412, height: 915 } });
    const requested = [];
    scanner.on('request', (r) => requested.push(r.url()));
    await scanner.goto(linkOnLoopback);
    await scanner.waitForSelector('#status:has-text("Connected")', { timeout: 10000 })
      .then(() => check('the scanned link connects without typing a password', true),
            (e) => check('the scanned link connects without typing a password', false, e.message));
    check('the token is gone from the address bar', !scanner.url().includes('#'), scanner.url());
    check('no request carried the token', requested.every((u) => !u.includes('pair=')), requested.join(' '));
    check('the controls show the clock', (await scanner.textContent('#startButton')) === 'Change Wave',
          await scanner.textContent('#startButton'));
    await scanner.reload();
    await scanner.waitForSelector('#status:has-text("Connected")', { timeout: 10000 })
      .then(() => check('the scanned phone resumes after a reload', true),
            (e) => check('the scanned phone resumes after a reload', false, e.message));

    // The same code a second time: used up.
    const late = await browser.newPage({ viewport: { width: 412, height: 915 } });
    await late.goto(linkOnLoopback);
    await late.waitForSelector('#connectError:has-text("expired or was used")', { timeout: 10000 })
      .then(() => check('a used code does not connect a third phone', true),
            (e) => check('a used code does not connect a third phone', false, e.message));
    check('which is left with the password box', await late.isVisible('#password') &&
          await late.isHidden('#controlView'));
  }, () => child.kill('SIGTERM'));
});
