// The follower display's timing pieces: the offset estimate from ping round trips, the
// seconds shown at a moment, the next boundary and the reconnection back-off.
// Usage: node tst_displaysync.cjs <displaysync.js>
'use strict';
const path = require('path');

const sync = require(path.resolve(process.argv[2]));
let passed = 0;
let failed = 0;

function check(name, actual, expected) {
  if (Object.is(actual, expected) || JSON.stringify(actual) === JSON.stringify(expected)) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${name}\n  actual   ${actual}\n  expected ${expected}`);
  }
}

// The page's clock runs 5000 ms behind the clock's. Each row: one-way delays there and back.
{
  const truth = 5000;
  const e = new sync.OffsetEstimator(8);
  check('no sample: not ready, offset 0', [e.ready, e.offset], [false, 0]);
  // A slow, lopsided round trip (90 ms out, 10 back) misleads by 40 ms ...
  let t = 1000;
  const sample = (out, back) => {
    const sent = t;
    const server = sent + out + truth;
    const received = sent + out + back;
    e.add(sent, received, server);
    t += 500;
  };
  sample(90, 10);
  check('one lopsided sample: off by half the difference', e.offset, truth + 40);
  // ... until a fast one comes: the fastest round trip wins, whatever its order.
  sample(2, 2);
  sample(60, 5);
  check('the fastest round trip is trusted', e.offset, truth);
  check('its round trip is kept', e.bestRoundTrip, 4);
  // Only the last eight are kept: the fast one ages out.
  for (let i = 0; i < 8; i++) sample(30, 10);
  check('old samples are forgotten', e.offset, truth + 10);
  e.add(10, 5, 100);
  check('a negative round trip is ignored', e.samples.length, 8);
  e.add(10, 20, NaN);
  check('a sample without the clock\'s time is ignored', e.samples.length, 8);
  e.clear();
  check('cleared', e.ready, false);
}

// shownSeconds(deadline, serverNow, time): the clock shows ceil of the seconds left.
const rows = [
  ['a whole second ahead', 10000, 0, 10, 10],
  ['one millisecond into the period', 10000, 1, 10, 10],
  ['just before a boundary', 10000, 999, 10, 10],
  ['at the boundary', 10000, 1000, 10, 9],
  ['never above what the clock last said', 12000, 0, 10, 10],
  ['the last second holds at 1 past the deadline', 10000, 10500, 10, 1],
  ['a frozen face shows its time', null, 5000, 7, 7],
  ['a shown 0 stays 0', 0, 100, 0, 0],
];
for (const [name, deadline, now, time, expected] of rows)
  check(`shownSeconds: ${name}`, sync.shownSeconds(deadline, now, time), expected);

check('nextChangeIn: mid-second', sync.nextChangeIn(10000, 2300), 700);
check('nextChangeIn: on a boundary, a whole second', sync.nextChangeIn(10000, 2000), 1000);
check('nextChangeIn: past the deadline, never', sync.nextChangeIn(10000, 10001), Infinity);

check('backoff starts at 250 ms', sync.backoff(0, () => 0.5), 250);
check('backoff doubles', sync.backoff(2, () => 0.5), 1000);
check('backoff stops at 4 s', sync.backoff(20, () => 0.5), 4000);
check('backoff spreads by at most a fifth', [sync.backoff(3, () => 0), sync.backoff(3, () => 1)], [1600, 2400]);
check('silence before NO SIGNAL', sync.silenceMs, 2000);

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
