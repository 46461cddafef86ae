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

  // The wait before reconnection attempt number attempt (0, 1, ...): from 250 ms, doubling,
  // up to 4 s, with a little spread so many displays do not knock at once.
  function backoff(attempt, random = Math.random) {
    const base = Math.min(4000, 250 * Math.pow(2, Math.max(0, attempt)));
    return Math.round(base * (0.8 + 0.4 * random()));
  }

  const api = { OffsetEstimator, shownSeconds, nextChangeIn, backoff, silenceMs: 2000 };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.NocklineDisplaySync = api;
})(typeof self !== 'undefined' ? self : this);
