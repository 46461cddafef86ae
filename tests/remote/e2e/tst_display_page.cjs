// Follower displays in a real headless browser: three pages on /display of the real program
// follow a short round; their second changes, timed in the pages on the clock's time, agree
// with each other and with the main window; switching the service off turns all three red
// NO SIGNAL, and they come back when it is switched on again.
//
//   node tst_display_page.cjs <path to tst_display_page_host>
//
// Environment: NOCKLINE_CHROMIUM (default /usr/bin/chromium); NODE_PATH must reach
// playwright-core. NOCKLINE_DISPLAY_SHOTS=<folder> also saves screenshots of the pages
// (green, yellow, between rounds, NO SIGNAL; landscape and portrait) there.
'use strict';
const { check, sleep, launchBrowser, inBrowser, shot: saveShot, startDisplayHost, run } = require('./e2ecommon.cjs');

const program = process.argv[2];

// The host prints each second the window shows: "tick <value> <ms> <state>".
function startProgram() {
  return startDisplayHost(program, { ticks: [] }, (text, host) => {
    const tick = text.match(/^tick (-?\d+) (\d+) (\w+)/);
    if (tick) host.ticks.push({ value: Number(tick[1]), at: Number(tick[2]), state: tick[3] });
  });
}

function percentile(sorted, p) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const pageState = (page) => page.evaluate(() => {
  const d = self.nocklineDisplay;
  const digits = document.getElementById('digits');
  return {
    lost: d.lost,
    hasState: !!d.state,
    value: digits.dataset.value,
    colour: digits.dataset.colour,
    noSignal: !document.getElementById('noSignal').hidden,
    background: getComputedStyle(document.getElementById('face')).backgroundColor,
    strip: document.getElementById('strip').textContent,
    changes: d.changes.slice(),
  };
});

async function waitAll(pages, test, timeoutMs) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    const states = await Promise.all(pages.map(pageState));
    if (states.every(test)) return Date.now() - start;
    await sleep(50);
  }
  return -1;
}

const shot = (page, name) => saveShot(page, `f17-${name}`);

run(async () => {
  const host = await startProgram();
  const url = host.url;
  const browser = await launchBrowser();
  const send = (command) => host.child.stdin.write(command + '\n');
  await inBrowser(browser, async () => {
    const viewports = [{ width: 1280, height: 720 }, { width: 720, height: 1280 }, { width: 412, height: 915 }];
    const pages = [];
    for (const viewport of viewports) {
      const page = await browser.newPage({ viewport });
      await page.goto(url);
      pages.push(page);
    }
    const [landscape, portrait] = pages;
    const live = await waitAll(pages, (s) => s.hasState && !s.lost, 10000);
    check('three pages on /display follow the clock without a password', live >= 0);
    check('between rounds they show the strip as the window does',
          (await pageState(landscape)).strip.includes('ab'), (await pageState(landscape)).strip);
    await shot(landscape, 'between-rounds-landscape');
    await shot(portrait, 'between-rounds-portrait');

    const startIndex = host.ticks.length;
    send('start');
    // Green: 3 s preparation, then 8 s of shooting; yellow from 4 s.
    await waitAll(pages, (s) => s.colour === '#00ff7f', 6000);
    await sleep(300);
    await shot(landscape, 'green-landscape');
    await shot(portrait, 'green-portrait');
    await waitAll(pages, (s) => s.colour === '#ffff00', 8000);
    await sleep(300);
    await shot(landscape, 'yellow-landscape');
    await shot(portrait, 'yellow-portrait');
    const ended = await waitAll(pages, (s) => s.changes.length > 0 && host.ticks.slice(startIndex).some((t) => t.state === 'stopped'), 15000);
    check('the round runs to its end on the window', ended >= 0);
    await sleep(300);

    const ticks = host.ticks.slice(startIndex).filter((t) => t.value >= 0);
    const states = await Promise.all(pages.map(pageState));
    // Each second change a page made by itself, against the window's change to the same number.
    const skews = [];
    let unmatched = 0;
    for (const s of states) {
      for (const c of s.changes) {
        let best = Infinity;
        for (const t of ticks) if (t.value === c.value) best = Math.min(best, Math.abs(c.at - t.at));
        if (best === Infinity) unmatched++;
        else skews.push(best);
      }
    }
    skews.sort((a, b) => a - b);
    const detail = `${skews.length} changes, p50 ${percentile(skews, 50).toFixed(1)} ms, ` +
      `p99 ${percentile(skews, 99).toFixed(1)} ms, max ${skews[skews.length - 1].toFixed(1)} ms`;
    check('the pages changed the second through the round', skews.length >= 3 * 8 && unmatched === 0,
          `${skews.length} changes, ${unmatched} not shown on the window`);
    // The goal (within 20 ms at p99) is a timing figure: printed here, measured by the benchmark.
    console.log(`INFO second changes against the window: ${detail}`);
    // Every second of the round on every page, once and in order, whether the page's own
    // boundary or the clock's frame for that second came first.
    const values = states.map((s) => s.changes.map((c) => c.value).join(','));
    check('each page counted down through every second of the round',
          values.every((v) => v === '3,2,1,8,7,6,5,4,3,2,1'), values.join(' | '));

    await shot(landscape, 'after-round-landscape');
    const off = Date.now();
    send('off');
    const red = await waitAll(pages, (s) => s.lost && s.noSignal && s.background === 'rgb(255, 0, 0)', 5000);
    const redAfter = red < 0 ? -1 : Date.now() - off;
    // The page's 2 s of silence is its own constant (the sync unit test pins it); how long a
    // browser on a busy machine takes to notice is a timing figure, printed, not asserted.
    check('switching the service off turns all three red NO SIGNAL', red >= 0, `${redAfter} ms`);
    console.log(`INFO NO SIGNAL on all three pages after ${redAfter} ms`);
    const lostState = await pageState(landscape);
    check('with the last wave known still on the strip', lostState.strip.includes('ab'), lostState.strip);
    await shot(landscape, 'no-signal-landscape');
    await shot(portrait, 'no-signal-portrait');

    const on = Date.now();
    send('on');
    const back = await waitAll(pages, (s) => !s.lost && !s.noSignal, 15000);
    check('they come back when the service is on again', back >= 0, `${Date.now() - on} ms`);
  }, () => {
    send('quit');
    setTimeout(() => host.child.kill('SIGTERM'), 2000);
  });
});
