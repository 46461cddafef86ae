// The follower page's layout on the screens organisers have, in the real browser: for every
// viewport and every kind of face, each text and digit stays inside the action-safe area (5 %
// in from each edge, which a TV's overscan may crop), the strip, the end counter, the names
// and the digits never overlap, no text but a final's over-long name is cut, and the digits
// take most of the room the viewport allows.
//
//   NODE_PATH=<node_modules with playwright-core> node tst_display_layout.cjs <remote/web folder>
//
// The page is opened from its files with the clock's feed replaced by frames the test sends,
// so each face is exactly the one the test names.
'use strict';
const path = require('path');
const { check, launchBrowser, inBrowser, run, shot } = require('./e2ecommon.cjs');

const web = path.resolve(process.argv[2]);

// The digits' height must be at least this share of what the viewport allows them: the
// safe area's height, or less where the safe area's width limits three digits (a digit cell
// is 100 x 180 with 15 between cells: the three are 340 x 180). A final's two clocks are
// allowed what the better of side by side and one above the other would give. The rest is
// for the strip, the end counter, a final's names and the gaps.
const digitsShare = 0.7;
const finalDigitsShare = 0.55;

const viewports = [
  ['16:9 full HD', 1920, 1080], ['16:9 HD', 1280, 720], ['4:3 projector', 1024, 768], ['21:9', 2560, 1080],
  ['portrait full HD', 1080, 1920], ['portrait 3:4 tablet', 768, 1024], ['phone', 390, 844],
];

const normal = { type: 'display', server: 0, period: 'stopped', time: 120, colour: '#ff0000', digits: true,
  deadline: null, closingAt: 30, closingColour: '#ffff00', strip: ' AB CD', waves: ['AB', 'CD'], wave: 1,
  stripVisible: true, alarm: false, singleArrows: false, judge: false, emergency: false };
const faces = [
  ['waves and end count', { ...normal, ends: 'Practice 1' }],
  ['waves, long end count', { ...normal, ends: 'End 12 / 12' }],
  ['waves only', normal],
  ['end count only', { ...normal, strip: '', waves: [], stripVisible: false, ends: 'End 3 / 12' }],
  ['digits only', { ...normal, strip: '', waves: [], stripVisible: false }],
  ['final with long names', { ...normal, strip: '', waves: [], stripVisible: false, ends: 'End 2 / 4', time: 0,
    alternating: {
      left: { name: 'SCHMIDT Anna-Katharina (GER)', time: 40, colour: '#00ff00', shooting: true, deadline: null },
      right: { name: 'KIM Soo-jin (KOR)', time: 37, colour: '#ff0000', shooting: false, deadline: null },
    } }],
];

// Replaces the page's socket: the test's frames arrive as the clock's would.
function fakeSocket() {
  class FakeSocket {
    constructor() {
      self.testSocket = this;
      this.readyState = 1;
      setTimeout(() => this.onopen && this.onopen(), 0);
    }
    send() {}
    close() {}
  }
  FakeSocket.OPEN = 1;
  self.WebSocket = FakeSocket;
}

// What the page shows: the box of each visible text (its ink as laid out, overflow included)
// and each clock's digits, and whether a text overflows its own box.
function measure() {
  const textBox = (node) => {
    if (!node || node.hidden || !node.textContent.trim() || getComputedStyle(node).visibility === 'hidden') return null;
    let hidden = false;
    for (let n = node; n; n = n.parentElement) if (n.hidden || getComputedStyle(n).display === 'none') hidden = true;
    if (hidden) return null;
    const range = document.createRange();
    range.selectNodeContents(node);
    const r = range.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, text: node.textContent,
      overflows: node.scrollWidth > node.clientWidth + 1 };
  };
  const digitsBox = (svg) => {
    if (!svg || svg.getBoundingClientRect().width === 0) return null;
    const boxes = [...svg.querySelectorAll('g')].map((g) => g.getBoundingClientRect());
    return { left: Math.min(...boxes.map((b) => b.left)), top: Math.min(...boxes.map((b) => b.top)),
      right: Math.max(...boxes.map((b) => b.right)), bottom: Math.max(...boxes.map((b) => b.bottom)) };
  };
  const names = [...document.querySelectorAll('.side .name')];
  return {
    width: innerWidth, height: innerHeight,
    texts: { strip: textBox(document.getElementById('strip')), ends: textBox(document.getElementById('ends')),
      noSignal: textBox(document.getElementById('noSignal')),
      leftName: textBox(names[0]), rightName: textBox(names[1]) },
    digits: { clock: digitsBox(document.getElementById('digits')),
      left: digitsBox(document.querySelector('#leftSide svg')),
      right: digitsBox(document.querySelector('#rightSide svg')) },
  };
}

const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
const show = (b) => `${Math.round(b.left)},${Math.round(b.top)} to ${Math.round(b.right)},${Math.round(b.bottom)}`;

function judge(where, shown, face) {
  const { width: w, height: h } = shown;
  const safe = { left: w * 0.05 - 0.5, top: h * 0.05 - 0.5, right: w * 0.95 + 0.5, bottom: h * 0.95 + 0.5 };
  const boxes = [];
  for (const [name, box] of Object.entries(shown.texts)) if (box) boxes.push([name, box]);
  for (const [name, box] of Object.entries(shown.digits)) if (box) boxes.push([`${name} digits`, box]);
  const outside = boxes.filter(([, b]) => b.left < safe.left || b.top < safe.top || b.right > safe.right || b.bottom > safe.bottom);
  check(`${where}: everything inside the safe area`, outside.length === 0,
    outside.map(([n, b]) => `${n} ${show(b)} in ${w}x${h}`).join('; '));
  const clashes = [];
  for (let i = 0; i < boxes.length; i++)
    for (let j = i + 1; j < boxes.length; j++)
      if (overlap(boxes[i][1], boxes[j][1])) clashes.push(`${boxes[i][0]} ${show(boxes[i][1])} / ${boxes[j][0]} ${show(boxes[j][1])}`);
  check(`${where}: nothing overlaps`, clashes.length === 0, clashes.join('; '));

  // Every text whole and unclipped; a final's name may end in an ellipsis, its start kept.
  const cut = [];
  for (const [name, box] of Object.entries(shown.texts)) {
    if (!box) continue;
    if (box.overflows) cut.push(`${name} '${box.text}' overflows its box`);
    if (name.endsWith('Name')) {
      const full = face.alternating[name === 'leftName' ? 'left' : 'right'].name;
      if (box.text !== full && !(box.text.endsWith('\u2026') && full.startsWith(box.text.slice(0, -1).trimEnd())
                                 && box.text.length > 8))
        cut.push(`${name} '${box.text}' is not the start of '${full}'`);
    }
  }
  if (shown.texts.ends && shown.texts.ends.text !== face.ends) cut.push(`end count '${shown.texts.ends.text}'`);
  check(`${where}: no text cut`, cut.length === 0, cut.join('; '));

  const sw = w * 0.9;
  const sh = h * 0.9;
  const aspect = 180 / 340;
  const size = (b) => (b ? b.bottom - b.top : 0);
  if (face.alternating) {
    const allowed = Math.max(Math.min(sh, (sw / 2) * aspect), Math.min(sh / 2, sw * aspect));
    const smaller = Math.min(size(shown.digits.left), size(shown.digits.right));
    check(`${where}: both clocks large`, smaller >= finalDigitsShare * allowed,
      `${Math.round(smaller)} px of ${Math.round(allowed)} allowed`);
  } else if (face.digits && !face.lost) {
    const allowed = Math.min(sh, sw * aspect);
    check(`${where}: digits large`, size(shown.digits.clock) >= digitsShare * allowed,
      `${Math.round(size(shown.digits.clock))} px of ${Math.round(allowed)} allowed`);
  }
}

run(async () => {
  const browser = await launchBrowser();
  await inBrowser(browser, async () => {
    for (const [screen, width, height] of viewports) {
      const page = await browser.newPage({ viewport: { width, height } });
      await page.addInitScript(fakeSocket);
      await page.goto('file://' + path.join(web, 'display.html'));
      await page.waitForFunction(() => self.testSocket && self.testSocket.onmessage);
      for (const [name, face] of faces) {
        await page.evaluate((frame) => self.testSocket.onmessage({ data: JSON.stringify(frame) }), face);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        judge(`${screen} ${width}x${height}, ${name}`, await page.evaluate(measure), face);
        await shot(page, `layout-${width}x${height}-${name.replace(/\W+/g, '-')}`);
      }
      // The clock falls silent: NO SIGNAL on red, the last wave known on the strip.
      await page.evaluate((frame) => self.testSocket.onmessage({ data: JSON.stringify(frame) }), faces[0][1]);
      await page.waitForSelector('#noSignal:not([hidden])', { timeout: 5000 });
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const lost = await page.evaluate(measure);
      check(`${screen} ${width}x${height}, NO SIGNAL shown`, !!lost.texts.noSignal && lost.texts.noSignal.text === 'NO SIGNAL');
      judge(`${screen} ${width}x${height}, NO SIGNAL`, lost, { ...faces[0][1], digits: false, lost: true });
      await shot(page, `layout-${width}x${height}-no-signal`);
      await page.close();
    }
  }, () => {});
});
