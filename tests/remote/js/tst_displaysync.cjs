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

check('timerDelay: never before the boundary, whole milliseconds', [sync.timerDelay(699.3), sync.timerDelay(700), sync.timerDelay(-3)],
      [700, 701, 0]);

// The digits through the end of a shooting period on a fake clock: the clock's frames and the
// page's own boundaries race for each second, as they do when the page's clock is a little
// ahead or behind the clock's. Each scenario lists events on the clock's time in order:
//   ['frame', at, time, deadline]   the clock's frame for a new second read by the page
//   ['boundary', at]                the page's boundary timer (or a ping's answer) at at
// and the numbers the page must have counted down through, each shown once.
function face(time, deadline, period = 'closing') {
  return { period, time, deadline, colour: period === 'closing' ? '#ffff00' : '#00ff7f', closingAt: 4,
    closingColour: '#ffff00', digits: true };
}
const D = 10000; // the closing period's deadline on the clock's time
const countdownRows = [
  ['the page is first at every boundary',
    [['frame', 5001, 5, D], ['boundary', 6000.5], ['frame', 6002, 4, D], ['boundary', 7000.5], ['frame', 7002, 3, D],
      ['boundary', 8000.5], ['frame', 8002, 2, D], ['boundary', 9000.5], ['frame', 9002, 1, D]],
    [4, 3, 2, 1]],
  ['the clock\'s frame is first for one second, the page for the next',
    [['frame', 5001, 5, D], ['boundary', 6000.5], ['frame', 6002, 4, D], ['boundary', 7000.5], ['frame', 7002, 3, D],
      ['frame', 7999.5, 2, D], ['boundary', 8000.5], ['boundary', 9000.5], ['frame', 9002, 1, D]],
    [4, 3, 2, 1]],
  ['the clock\'s frames are always first',
    [['frame', 5001, 5, D], ['frame', 5999, 4, D], ['boundary', 6000.5], ['frame', 6999, 3, D], ['boundary', 7000.5],
      ['frame', 7999, 2, D], ['boundary', 8000.5], ['frame', 8999, 1, D], ['boundary', 9000.5]],
    [4, 3, 2, 1]],
  ['a late frame with a deadline a millisecond later does not take the number back up',
    [['frame', 5001, 5, D], ['boundary', 6000.5], ['frame', 6002, 4, D], ['boundary', 7000.5], ['frame', 7000.7, 3, D],
      ['boundary', 8000.5], ['frame', 8000.7, 3, D + 1], ['frame', 8001.2, 2, D + 1], ['boundary', 9001.5],
      ['frame', 9002, 1, D + 1]],
    [4, 3, 2, 1]],
  ['a page clock moved back by a new offset estimate does not take the number back up',
    [['frame', 5001, 5, D], ['boundary', 6000.5], ['frame', 6002, 4, D], ['boundary', 7000.5], ['frame', 7002, 3, D],
      ['boundary', 8000.5], ['boundary', 7999.0], ['frame', 8002, 2, D], ['boundary', 9000.5], ['frame', 9002, 1, D]],
    [4, 3, 2, 1]],
  ['a new period counts up again from its own time',
    [['frame', 8002, 2, D], ['boundary', 9000.5], ['frame', 9002, 1, D], ['frame', 10001, 6, 16001, 'preparation'],
      ['boundary', 11001.5], ['frame', 11002, 5, 16001, 'preparation']],
    [1, 6, 5]],
  ['a resume after an emergency stop follows the clock\'s new deadline',
    [['frame', 5001, 5, D], ['boundary', 6000.5], ['frame', 6300, 4, null], ['frame', 9000, 4, D + 3000],
      ['boundary', 9300.5], ['frame', 9302, 3, D + 3000]],
    [4, 3]],
];
for (const [name, events, expected] of countdownRows) {
  const c = new sync.Countdown();
  let shown = [];
  for (const [kind, at, time, deadline, period] of events) {
    if (kind === 'frame') c.setFace(face(time, deadline, period || (time <= 4 ? 'closing' : 'shooting')));
    c.update(at, true);
    shown.push(c.value);
  }
  // Every number the digits passed through, in order, without repeats.
  shown = shown.filter((v, i) => i === 0 || v !== shown[i - 1]).slice(1);
  check(`countdown shows: ${name}`, shown.join(','), expected.join(','));
  check(`countdown keeps each change: ${name}`, c.changes.map((x) => x.value).join(','), expected.join(','));
}

// The time of each change is the clock's time it was made at, whoever made it.
{
  const c = new sync.Countdown();
  c.setFace(face(3, D));
  c.update(7002, true);
  c.setFace(face(2, D));
  c.update(7999.5, true);
  c.update(8000.5, true);
  check('a change made by the clock\'s frame is timed when it was shown', c.changes.map((x) => x.at).join(','), '7999.5');
  c.setFace(face(2, D));
  c.update(9000.5, true);
  check('a change made by the page\'s boundary is timed at the boundary', c.changes.map((x) => x.at).join(','),
        '7999.5,9000.5');
  check('the next change is due at the next whole second', c.nextChangeIn(9000.5, true), 999.5);
  check('no change is due without an offset estimate', c.nextChangeIn(9000.5, false), Infinity);
  c.forget();
  c.setFace(face(5, D + 4000));
  c.update(9001, true);
  check('after the clock was lost the number follows the clock again, counted as no change',
        [c.value, c.changes.length], [5, 2]);
}

// The two clocks of alternate shooting: one list of changes, each marked with its side; the
// side that waits (no deadline) changes nothing, and no side's colour turns yellow by itself.
{
  const changes = [];
  const left = new sync.Countdown({ changes, tag: { side: 'left' } });
  const right = new sync.Countdown({ changes, tag: { side: 'right' } });
  left.setFace({ time: 5, colour: '#00ff7f', deadline: D });
  right.setFace({ time: 6, colour: '#ff0000', deadline: null });
  for (const at of [5001, 6000.5, 7000.5, 8000.5]) {
    left.update(at, true);
    right.update(at, true);
  }
  check('alternate: both sides\' changes in one list, marked', JSON.stringify(changes),
        JSON.stringify([{ side: 'left', value: 4, at: 6000.5 }, { side: 'left', value: 3, at: 7000.5 },
          { side: 'left', value: 2, at: 8000.5 }]));
  check('alternate: the running side keeps the clock\'s colour', left.colour, '#00ff7f');
  check('alternate: the waiting side has no change due', right.nextChangeIn(8000.5, true), Infinity);
}

check('sameRun: shooting turning to closing counts on', sync.sameRun(face(5, D, 'shooting'), face(4, D + 1)), true);
check('sameRun: a stop ends the run', sync.sameRun(face(5, D), face(5, null)), false);
check('sameRun: another deadline is another run', sync.sameRun(face(5, D), face(5, D + 2000)), false);

// A number nobody sees (the digits hidden at the end of a round) is no change on show.
{
  const c = new sync.Countdown();
  c.setFace(face(1, D));
  c.update(9500, true);
  c.setFace({ ...face(0, null, 'stopped'), digits: false });
  c.update(10002, true);
  check('the hidden 0 after the round is kept as shown but not as a change', [c.value, c.changes.length], [0, 0]);
}

// The colour: yellow from closingAt in shooting, counted by the page itself.
{
  const c = new sync.Countdown();
  c.setFace(face(5, D, 'shooting'));
  c.update(5001, true);
  const green = c.colour;
  c.update(6000.5, true);
  check('shooting turns yellow by itself at closingAt', [green, c.value, c.colour], ['#00ff7f', 4, '#ffff00']);
}

check('backoff starts at 250 ms', sync.backoff(0, () => 0.5), 250);
check('backoff doubles', sync.backoff(2, () => 0.5), 1000);
check('backoff stops at 2 s', sync.backoff(20, () => 0.5), 2000);
check('backoff spreads by at most a fifth', [sync.backoff(3, () => 0), sync.backoff(3, () => 1)], [1600, 2400]);
check('silence before NO SIGNAL', sync.silenceMs, 2000);

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
