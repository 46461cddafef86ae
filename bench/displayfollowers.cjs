// Follower displays without a browser, for bench_displays: each one keeps its own WebSocket on
// /display/ws and runs the follower page's own timing (displaysync.js: the offset estimate
// from pings, the countdown with its boundary timer), and prints each change of its digits
// with the moment it was made on the machine's monotonic clock, which the benchmark shares.
//
//   node --experimental-websocket displayfollowers.cjs <displaysync.js> <ws url> <count> <jitter ms>
//
// jitter: every message in either direction is held back a random 0 .. jitter ms (in order,
// as a slow network would). Prints "ready" once every follower knows the clock, then lines
// "change <follower> <value> <monotonic ns>", and ends when its standard input closes.
'use strict';
const path = require('path');

const sync = require(path.resolve(process.argv[2]));
const url = process.argv[3];
const count = Math.max(1, Math.min(200, Number(process.argv[4]) || 1));
const jitter = Math.max(0, Math.min(1000, Number(process.argv[5]) || 0));

const monotonicNs = () => process.hrtime.bigint();
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

// Holds each message back a random while, keeping their order.
function delayed() {
  let last = 0;
  return (deliver) => {
    if (jitter === 0) return deliver();
    const at = Math.max(last, nowMs() + Math.random() * jitter);
    last = at;
    setTimeout(deliver, Math.max(0, at - nowMs()));
  };
}

class Follower {
  constructor(index) {
    this.index = index;
    this.offset = new sync.OffsetEstimator(8);
    this.countdown = new sync.Countdown();
    this.state = null;
    this.pings = new Map();
    this.pingId = 0;
    this.timer = null;
    this.inbound = delayed();
    this.outbound = delayed();
    this.reported = 0;
    this.socket = new WebSocket(url);
    this.socket.onopen = () => {
      for (let i = 0; i < 5; i++) setTimeout(() => this.ping(), i * 120);
      this.pingTimer = setInterval(() => this.ping(), 2000);
    };
    this.socket.onmessage = (event) => this.inbound(() => this.onMessage(event.data));
    this.socket.onclose = () => clearInterval(this.pingTimer);
  }
  serverNow() {
    return nowMs() + this.offset.offset;
  }
  ping() {
    const id = ++this.pingId;
    this.outbound(() => {
      if (this.socket.readyState !== WebSocket.OPEN) return;
      this.pings.set(id, nowMs());
      this.socket.send(JSON.stringify({ type: 'ping', id }));
    });
  }
  get ready() {
    return this.state !== null && this.offset.samples.length >= 3;
  }
  onMessage(data) {
    const received = nowMs();
    let m;
    try {
      m = JSON.parse(data);
    } catch (e) {
      return;
    }
    if (m.type === 'pong') {
      const sent = this.pings.get(m.id);
      this.pings.delete(m.id);
      if (sent !== undefined) this.offset.add(sent, received, m.server);
    } else if (m.type === 'display') {
      this.state = m;
      this.countdown.setFace(m);
    }
    this.update();
  }
  update() {
    if (!this.state) return;
    this.countdown.update(this.serverNow(), this.offset.ready);
    const at = monotonicNs();
    while (this.reported < this.countdown.changes.length) {
      const change = this.countdown.changes[this.reported++];
      process.stdout.write(`change ${this.index} ${change.value} ${at}\n`);
    }
    clearTimeout(this.timer);
    const wait = this.countdown.nextChangeIn(this.serverNow(), this.offset.ready);
    if (Number.isFinite(wait)) this.timer = setTimeout(() => this.update(), sync.timerDelay(wait));
  }
  close() {
    clearTimeout(this.timer);
    clearInterval(this.pingTimer);
    try {
      this.socket.close();
    } catch (e) {
      // already closed
    }
  }
}

const followers = [];
for (let i = 0; i < count; i++) followers.push(new Follower(i));
const started = nowMs();
const readyWatch = setInterval(() => {
  if (followers.every((f) => f.ready)) {
    clearInterval(readyWatch);
    process.stdout.write('ready\n');
  } else if (nowMs() - started > 20000) {
    clearInterval(readyWatch);
    process.stdout.write(`not ready: ${followers.filter((f) => f.ready).length} of ${count}\n`);
  }
}, 50);
// Bounded whatever happens: the benchmark closes standard input, or two minutes pass.
const end = () => {
  followers.forEach((f) => f.close());
  setTimeout(() => process.exit(0), 200);
};
process.stdin.on('end', end);
process.stdin.on('close', end);
process.stdin.resume();
setTimeout(end, 120000);
