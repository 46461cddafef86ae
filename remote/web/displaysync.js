// The follower display's timing, apart from the page so it can be tested on its own: the
// offset between the page's clock and the clock's, the seconds to show at a moment, when the
// next second comes, and the wait before a reconnection.
(function (root) {
  'use strict';

  // Keeps the last few ping round trips and trusts the fastest: a slow round trip says little
  // about when the clock read its time.
  class OffsetEstimator {
    constructor(keep = 8) {
      this.keep = keep;
      this.samples = [];
    }
    // sentAt, receivedAt: the page's clock around the ping; serverAt: the clock's time in the pong.
    add(sentAt, receivedAt, serverAt) {
      const roundTrip = receivedAt - sentAt;
      if (!(roundTrip >= 0) || !Number.isFinite(serverAt)) return;
      this.samples.push({ roundTrip, offset: serverAt - (sentAt + receivedAt) / 2 });
      if (this.samples.length > this.keep) this.samples.shift();
    }
    get ready() {
      return this.samples.length > 0;
    }
    // The clock's time minus the page's, from the fastest round trip kept.
    get offset() {
      let best = null;
      for (const s of this.samples) if (best === null || s.roundTrip < best.roundTrip) best = s;
      return best === null ? 0 : best.offset;
    }
    get bestRoundTrip() {
      return this.samples.reduce((m, s) => Math.min(m, s.roundTrip), Infinity);
    }
    clear() {
      this.samples = [];
    }
  }

  // The number to show at serverNow for a period that reaches 0 at deadline. It counts down
  // by whole seconds like the clock, never above what the clock last said (time) and never
  // below 1: what follows the last second (the next period, the end) comes from the clock.
  function shownSeconds(deadline, serverNow, time) {
    if (deadline === null || deadline === undefined) return time;
    const left = Math.ceil((deadline - serverNow) / 1000);
    return Math.max(Math.min(left, time), Math.min(time, 1));
  }

  // Milliseconds from serverNow until the shown number next changes.
  function nextChangeIn(deadline, serverNow) {
    const left = deadline - serverNow;
    if (left <= 0) return Infinity;
    const into = left % 1000;
    return into === 0 ? 1000 : into;
  }

  // When the boundary timer should fire for a change due in wait ms: timers take whole
  // milliseconds and may round down, and one that fires before the boundary changes nothing, so
  // it is set just past it.
  function timerDelay(wait) {
    return Math.max(0, Math.ceil(wait + 0.5));
  }

  // Two frames belong to one counting run when they count towards the same deadline (the
  // clock's frames carry it to within a few milliseconds; shooting turning to closing keeps
  // it). A new period, a resume after a stop or a wave change starts a new run.
  function sameRun(a, b) {
    const counting = (f) => !!f && f.deadline !== null && f.deadline !== undefined;
    return counting(a) && counting(b) && Math.abs(a.deadline - b.deadline) < 500;
  }

  // The number and colour on the digits, followed from the clock's frames and the page's own
  // boundaries. The number changes wherever the change comes from (a boundary of the deadline
  // or the clock's frame for the new second, whichever is first), is never shown going back up
  // within one counting run (a frame sent before the boundary but read after it, a new offset
  // estimate that moves the page's clock back), and each change of a number on show is kept
  // with the clock's time it was made at.
  // Options: changes, a list to record the changes in (shared by the two clocks of alternate
  // shooting); tag, fields added to each record (which side).
  class Countdown {
    constructor({ changes = [], tag = {} } = {}) {
      this.face = null;
      this.value = null;
      this.colour = null;
      this.changes = changes;
      this.tag = tag;
      this.inRun = false;
    }
    // A frame from the clock; update() then tells what to show.
    setFace(face) {
      this.inRun = this.value !== null && sameRun(this.face, face);
      this.face = face;
    }
    // The digits as they should be at serverNow (timed: serverNow is known, an offset estimate
    // exists); true when they changed.
    update(serverNow, timed) {
      const face = this.face;
      if (!face) return false;
      const counting = timed && face.deadline !== null && face.deadline !== undefined;
      let value = counting ? shownSeconds(face.deadline, serverNow, face.time) : face.time;
      if (this.inRun && this.value !== null && value > this.value) value = this.value;
      let colour = face.colour;
      if (face.period === 'shooting' && value <= face.closingAt) colour = face.closingColour;
      if (value === this.value && colour === this.colour) return false;
      if (this.value !== null && value !== this.value && face.digits !== false) this.changes.push({ ...this.tag, value, at: serverNow });
      this.value = value;
      this.colour = colour;
      return true;
    }
    // Milliseconds until the number next changes by itself (Infinity: not before a frame).
    nextChangeIn(serverNow, timed) {
      const face = this.face;
      if (!face || !timed || face.deadline === null || face.deadline === undefined) return Infinity;
      return nextChangeIn(face.deadline, serverNow);
    }
    // The clock was lost: what was shown is no longer known to be right.
    forget() {
      this.value = null;
      this.colour = null;
      this.inRun = false;
    }
  }

  // The wait before reconnection attempt number attempt (0, 1, ...): from 250 ms, doubling,
  // up to 2 s, with a little spread so many displays do not knock at once. No longer: a clock
  // that restarts is back on the same address within moments, and its screens should be too.
  function backoff(attempt, random = Math.random) {
    const base = Math.min(2000, 250 * Math.pow(2, Math.max(0, attempt)));
    return Math.round(base * (0.8 + 0.4 * random()));
  }

  const api = { OffsetEstimator, Countdown, shownSeconds, nextChangeIn, timerDelay, sameRun, backoff, silenceMs: 2000 };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.NocklineDisplaySync = api;
})(typeof self !== 'undefined' ? self : this);
