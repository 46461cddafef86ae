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
// Each follower connects from its own loopback address (127.0.0.2, 127.0.0.3, ...), as real
// screens come from their own devices: the clock admits only a few connections per address.
'use strict';
const crypto = require('crypto');
const net = require('net');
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

// The little of a WebSocket client the followers need, on a socket bound to a chosen source
// address (the built-in WebSocket cannot choose one): text frames both ways, close.
class LoopbackSocket {
  constructor(wsUrl, localAddress) {
    const target = new URL(wsUrl);
    this.readyState = WebSocket.CONNECTING;
    this.buffer = Buffer.alloc(0);
    this.upgraded = false;
    this.socket = net.connect({ host: target.hostname, port: Number(target.port), localAddress });
    this.socket.setNoDelay(true);
    this.socket.on('connect', () => {
      const key = crypto.randomBytes(16).toString('base64');
      this.socket.write(`GET ${target.pathname} HTTP/1.1\r\nHost: ${target.host}\r\n` +
        `Origin: http://${target.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
        `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    this.socket.on('data', (chunk) => this.receive(chunk));
    this.socket.on('error', () => {});
    this.socket.on('close', () => {
      this.readyState = WebSocket.CLOSED;
      if (this.onclose) this.onclose();
    });
  }
  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    if (!this.upgraded) {
      const end = this.buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      if (!/^HTTP\/1\.1 101/.test(this.buffer.subarray(0, end).toString())) return this.socket.destroy();
      this.buffer = this.buffer.subarray(end + 4);
      this.upgraded = true;
      this.readyState = WebSocket.OPEN;
      if (this.onopen) this.onopen();
    }
    for (;;) {
      if (this.buffer.length < 2) return;
      const opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f;
      let at = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        at = 10;
      }
      if (this.buffer.length < at + length) return;
      const payload = this.buffer.subarray(at, at + length);
      this.buffer = this.buffer.subarray(at + length);
      if (opcode === 0x1 && this.onmessage) this.onmessage({ data: payload.toString() });
      else if (opcode === 0x9) this.frame(0xa, payload);
      else if (opcode === 0x8) this.socket.end();
    }
  }
  frame(opcode, payload) {
    const mask = crypto.randomBytes(4);
    const head = payload.length < 126 ? Buffer.from([0x80 | opcode, 0x80 | payload.length])
      : Buffer.from([0x80 | opcode, 0x80 | 126, payload.length >> 8, payload.length & 0xff]);
    const body = Buffer.from(payload);
    for (let i = 0; i < body.length; i++) body[i] ^= mask[i % 4];
    this.socket.write(Buffer.concat([head, mask, body]));
  }
  send(text) {
    this.frame(0x1, Buffer.from(text));
  }
  close() {
    if (this.readyState === WebSocket.OPEN) this.frame(0x8, Buffer.from([0x03, 0xe8]));
    this.readyState = WebSocket.CLOSING;
    setTimeout(() => this.socket.destroy(), 100);
  }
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
    this.socket = new LoopbackSocket(url, `127.0.0.${2 + (index % 250)}`);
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
