// A follower display in a real headless browser during a final shot alternately: the page on
// /display of the real program shows both sides' names and clocks, red through the walk-up,
// green on the side whose turn it is; it counts the running side's seconds down by itself,
// on the clock's time, in step with the main window; a passed turn, a time out and a judge's
// stop reach it as they reach the window.
//
//   node tst_display_alternating.cjs <path to tst_display_page_host>
//
// Environment: NOCKLINE_CHROMIUM (default /usr/bin/chromium); NODE_PATH must reach
// playwright-core. NOCKLINE_DISPLAY_SHOTS=<folder> also saves screenshots of the page there.
'use strict';
const { check, sleep, launchBrowser, inBrowser, shot: saveShot, startDisplayHost, run } = require('./e2ecommon.cjs');

const program = process.argv[2];

// The host prints each change of the window's two clocks: "alt <left> <right> <colours> <ms>".
function startProgram() {
  return startDisplayHost(program, { sides: [] }, (text, host) => {
    const alt = text.match(/^alt (-?\d+) (-?\d+) (#[0-9a-f]{6}) (#[0-9a-f]{6}) (\d+)/);
    if (alt) {
      host.sides.push({ left: Number(alt[1]), right: Number(alt[2]), leftColour: alt[3], rightColour: alt[4],
        at: Number(alt[5]) });
    }
  });
}

// What the page shows of the two clocks, e.g. "KIM 006 #ff0000 | SMITH 006 #ff0000".
const pageState = (page) => page.evaluate(() => {
  const side = (id) => {
    const box = document.getElementById(id);
    const svg = box.querySelector('svg');
    return `${box.querySelector('.name').textContent} ${String(svg.dataset.value).padStart(3, '0')} ` +
      `${svg.dataset.colour}`;
  };
  const d = self.nocklineDisplay;
  return {
    lost: d.lost,
    sidesShown: !document.getElementById('sides').hidden && getComputedStyle(document.getElementById('sides')).display !== 'none',
    oneClockShown: getComputedStyle(document.getElementById('digitsBox')).display !== 'none',
    left: side('leftSide'),
    right: side('rightSide'),
    leftShooting: document.getElementById('leftSide').classList.contains('shooting'),
    strip: document.getElementById('strip').textContent,
    changes: d.changes.filter((c) => c.side).slice(),
  };
});

async function waitFor(page, test, timeoutMs) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeoutMs) {
    last = await pageState(page);
    if (test(last)) return { ok: true, state: last };
    await sleep(40);
  }
  return { ok: false, state: last };
}

const shot = (page, name) => saveShot(page, `a20-display-${name}`);

run(async () => {
  const host = await startProgram();
  const browser = await launchBrowser();
  const send = (command) => host.child.stdin.write(command + '\n');
  await inBrowser(browser, async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(host.url);
    const normal = await waitFor(page, (s) => !s.lost && s.oneClockShown && !s.sidesShown, 10000);
    check('in the normal mode the page shows its one clock', normal.ok);

    send('final');
    let r = await waitFor(page, (s) => s.sidesShown && !s.oneClockShown &&
      s.left === 'KIM 006 #ff0000' && s.right === 'SMITH 006 #ff0000', 5000);
    check('a final shows both names and both clocks, red, in place of the one', r.ok, JSON.stringify(r.state));
    await shot(page, 'stopped');

    send('start');
    r = await waitFor(page, (s) => s.left.endsWith('#ff0000') && s.right.endsWith('#ff0000') &&
      /^KIM 00[12] /.test(s.left) && /^SMITH 00[12] /.test(s.right), 3000);
    check('the walk-up counts red on both', r.ok, JSON.stringify(r.state));
    await shot(page, 'walk-up');

    r = await waitFor(page, (s) => s.left.endsWith('#00ff7f') && s.leftShooting, 4000);
    check('then the left side shoots in green', r.ok, JSON.stringify(r.state));
    r = await waitFor(page, (s) => s.left === 'KIM 004 #00ff7f', 3000);
    check('counting down its own seconds while the right side waits in red',
          r.ok && r.state.right === 'SMITH 006 #ff0000', JSON.stringify(r.state));
    await shot(page, 'left-shooting');

    send('start');
    r = await waitFor(page, (s) => s.right.endsWith('#00ff7f') && !s.leftShooting, 3000);
    check('Start passes the turn: the right side runs green, the left shows its full time in red',
          r.ok && r.state.left === 'KIM 006 #ff0000', JSON.stringify(r.state));
    await sleep(1200);
    await shot(page, 'right-shooting');

    // The right side's six seconds run out: its turn passes back to the left side's last arrow.
    r = await waitFor(page, (s) => s.left.endsWith('#00ff7f') && s.right === 'SMITH 006 #ff0000', 9000);
    check('a time out passes the turn as it does on the window', r.ok, JSON.stringify(r.state));
    await sleep(1200);
    send('stop');
    r = await waitFor(page, (s) => s.left.endsWith('#ff0000') && s.strip === 'JUDGE', 3000);
    check("the judge's stop holds the running clock in red", r.ok, JSON.stringify(r.state));
    const held = r.state.left;
    await sleep(1500);
    const still = await pageState(page);
    check('and the page does not count a held clock on', still.left === held, `${held} then ${still.left}`);
    await shot(page, 'judge');

    // Each second change the page made by itself, against the window's change to the same
    // number on the same side.
    const skews = [];
    const unmatched = [];
    for (const c of still.changes) {
      let best = Infinity;
      for (const t of host.sides) if (t[c.side] === c.value) best = Math.min(best, Math.abs(c.at - t.at));
      if (best === Infinity) unmatched.push(c);
      else skews.push(best);
    }
    skews.sort((a, b) => a - b);
    check('the page changed the running side\'s seconds as the window did',
          skews.length >= 8 && unmatched.length === 0,
          `${skews.length} changes, ${unmatched.length} not shown on the window: ${JSON.stringify(unmatched)}; ` +
          `the window: ${JSON.stringify(host.sides)}`);
    if (skews.length > 0) {
      console.log(`INFO side second changes against the window: median ${skews[Math.floor(skews.length / 2)].toFixed(1)}` +
        ` ms, max ${skews[skews.length - 1].toFixed(1)} ms`);
    }
  }, () => {
    send('quit');
    setTimeout(() => host.child.kill('SIGTERM'), 2000);
  });
});
