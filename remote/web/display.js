// The follower display: a read-only view of the clock. It follows the clock's feed on
// /display/ws, changes the digits itself at each whole second of the clock's deadline (so
// the second does not wait for the network), and turns red with NO SIGNAL when the clock
// has not been heard for 2 s. It sends nothing but pings.
(function () {
  'use strict';
  const sync = self.NocklineDisplaySync;
  const el = (id) => document.getElementById(id);
  const svgNs = 'http://www.w3.org/2000/svg';

  // Seven segments a..g of a digit 100 wide and 180 high, as hexagons with small gaps.
  const T = 18;
  const G = 2;
  const W = 100;
  const H = 180;
  function horizontal(cy) {
    const x1 = T / 2 + G;
    const x2 = W - T / 2 - G;
    return [[x1, cy], [x1 + T / 2, cy - T / 2], [x2 - T / 2, cy - T / 2], [x2, cy], [x2 - T / 2, cy + T / 2],
      [x1 + T / 2, cy + T / 2]];
  }
  function vertical(cx, y1, y2) {
    return [[cx, y1], [cx + T / 2, y1 + T / 2], [cx + T / 2, y2 - T / 2], [cx, y2], [cx - T / 2, y2 - T / 2],
      [cx - T / 2, y1 + T / 2]];
  }
  const segments = {
    a: horizontal(T / 2),
    b: vertical(W - T / 2, T / 2 + G, H / 2 - G),
    c: vertical(W - T / 2, H / 2 + G, H - T / 2 - G),
    d: horizontal(H - T / 2),
    e: vertical(T / 2, H / 2 + G, H - T / 2 - G),
    f: vertical(T / 2, T / 2 + G, H / 2 - G),
    g: horizontal(H / 2),
  };
  const figures = {
    0: 'abcdef', 1: 'bc', 2: 'abdeg', 3: 'abcdg', 4: 'bcfg', 5: 'acdfg', 6: 'acdefg', 7: 'abc', 8: 'abcdefg',
    9: 'abcdfg', '-': 'g', ' ': '',
  };
  const unlit = '#0c0c0c';
  // Three digit cells drawn into svg.
  function makeCells(svg) {
    const made = [];
    for (let i = 0; i < 3; i++) {
      const group = document.createElementNS(svgNs, 'g');
      group.setAttribute('transform', `translate(${5 + i * 115} 0)`);
      const parts = {};
      for (const [name, points] of Object.entries(segments)) {
        const polygon = document.createElementNS(svgNs, 'polygon');
        polygon.setAttribute('points', points.map((p) => p.join(',')).join(' '));
        polygon.setAttribute('fill', unlit);
        polygon.dataset.segment = name;
        group.appendChild(polygon);
        parts[name] = polygon;
      }
      svg.appendChild(group);
      made.push(parts);
    }
    return made;
  }
  const cells = makeCells(el('digits'));
  // For tests and benchmarks: each change of a shown number with the clock's time it was made
  // at (and the side, in alternate shooting).
  const changes = [];
  // Alternate shooting: each side's name, digits and what they show, counted like the one clock.
  const sides = ['left', 'right'].map((name) => {
    const box = el(name + 'Side');
    const svg = box.querySelector('svg');
    const countdown = new sync.Countdown({ changes, tag: { side: name } });
    return { name, box, svg, label: box.querySelector('.name'), cells: makeCells(svg), countdown };
  });

  // The clock's own figures: three digits with leading zeros, a minus in front when negative.
  function figuresOf(value) {
    const negative = value < 0;
    let rest = Math.abs(value);
    const out = ['0', '0', '0'];
    for (let i = 2; i >= (negative ? 1 : 0); i--) {
      out[i] = String(rest % 10);
      rest = Math.floor(rest / 10);
    }
    if (negative) out[0] = '-';
    return out;
  }

  // Makes a text small enough for its box: from the size its style gives it down to `smallest`
  // (a share of that size), in a few halving steps. With `shorten`, a text that does not fit
  // even then loses its end to an ellipsis, never its start (a name's family name).
  function fit(box, smallest = 0.4, shorten = false, whole = box.textContent) {
    box.style.fontSize = '';
    if (shorten && box.textContent !== whole) box.textContent = whole;
    if (box.hidden || !box.clientWidth) return;
    const overflows = () => box.scrollWidth > box.clientWidth + 0.5 || box.scrollHeight > box.clientHeight + 0.5;
    if (!overflows()) return;
    const full = parseFloat(getComputedStyle(box).fontSize);
    let low = full * smallest;
    let high = full;
    box.style.fontSize = `${low}px`;
    if (overflows()) {
      if (shorten) {
        let keep = 0;
        let most = whole.length;
        while (keep < most) {
          const mid = Math.ceil((keep + most) / 2);
          box.textContent = whole.slice(0, mid).trimEnd() + '\u2026';
          if (overflows()) most = mid - 1;
          else keep = mid;
        }
        box.textContent = whole.slice(0, keep).trimEnd() + '\u2026';
      }
      return;
    }
    for (let step = 0; step < 8; step++) {
      const mid = (low + high) / 2;
      box.style.fontSize = `${mid}px`;
      if (overflows()) high = mid;
      else low = mid;
    }
    // A little below the last size that fitted: the box's width is measured in whole pixels.
    box.style.fontSize = `${low * 0.98}px`;
  }

  function fitAll() {
    fit(el('strip'));
    fit(el('ends'));
    fit(el('noSignal'));
    for (const side of sides) fit(side.label, 0.35, true, side.label.dataset.name || '');
  }
  addEventListener('resize', fitAll);

  let state = null; // the last display frame
  const countdown = new sync.Countdown({ changes }); // what the digits show
  const offset = new sync.OffsetEstimator(8);
  let lastHeard = -Infinity;
  let lost = false;
  let socket = null;
  let attempt = 0;
  let boundaryTimer = null;
  let pingTimer = null;
  let pingId = 0;
  const pings = new Map();
  self.nocklineDisplay = { changes, offset, get state() { return state; }, get lost() { return lost; } };

  const serverNow = () => performance.now() + offset.offset;

  function paintCells(target, svg, value, colour) {
    const text = figuresOf(value);
    for (let i = 0; i < 3; i++) {
      const lit = figures[text[i]] || '';
      for (const [name, polygon] of Object.entries(target[i]))
        polygon.setAttribute('fill', lit.includes(name) ? colour : unlit);
    }
    svg.dataset.value = String(value);
    svg.dataset.colour = colour;
    return text.join('');
  }

  function paintDigits(value, colour) {
    el('time').textContent = paintCells(cells, el('digits'), value, colour);
  }

  // One side of a frame of alternate shooting, as a frame of its own for that side's countdown:
  // the side's colour is the clock's (no closing colour of its own).
  function sideFace(frame, name) {
    const s = (frame.alternating && frame.alternating[name]) || {};
    return {
      time: Number.isInteger(s.time) ? s.time : 0,
      colour: typeof s.colour === 'string' ? s.colour : '#ff0000',
      deadline: s.deadline === undefined ? null : s.deadline,
    };
  }

  // The two clocks of alternate shooting, each counted down from its own deadline; false in
  // the normal mode (the page shows its one clock).
  function updateSides() {
    const both = state && state.alternating;
    el('sides').hidden = !both;
    el('digitsBox').hidden = !!both;
    if (!both) return false;
    const spoken = [];
    for (const side of sides) {
      const s = both[side.name] || {};
      if (side.label.dataset.name !== (s.name || '')) {
        side.label.dataset.name = s.name || '';
        fit(side.label, 0.35, true, side.label.dataset.name);
      }
      side.box.classList.toggle('shooting', !!s.shooting);
      const { countdown: c } = side;
      if (c.update(serverNow(), offset.ready)) paintCells(side.cells, side.svg, c.value, c.colour);
      spoken.push(`${s.name || ''} ${figuresOf(c.value).join('')}`);
    }
    el('time').textContent = spoken.join(', ');
    return true;
  }

  function renderStrip() {
    const strip = el('strip');
    strip.textContent = '';
    if (state && Array.isArray(state.waves) && state.waves.length > 0) {
      state.waves.forEach((name, i) => {
        const span = document.createElement('span');
        span.className = 'wave' + (i + 1 === state.wave ? ' current' : '');
        span.textContent = name;
        strip.appendChild(span);
      });
    } else if (state) {
      strip.textContent = (state.strip || '').trim();
    }
    strip.classList.toggle('alarm', !!(state && state.alarm) && !lost);
    strip.classList.toggle('hidden', !!state && !state.stripVisible && !lost);
    strip.dataset.text = state ? state.strip : '';
    // The end counter, in the corner as on the clock's strip; absent while ends are not counted.
    const ends = el('ends');
    ends.textContent = state && typeof state.ends === 'string' ? state.ends : '';
    ends.hidden = !ends.textContent;
    fit(strip);
    fit(ends);
  }

  // The digits as they should be now: counted down from the deadline while the period runs.
  function update() {
    if (!state || lost) return;
    if (updateSides()) {
      scheduleBoundary();
      return;
    }
    const box = el('digitsBox');
    box.classList.toggle('hidden', !state.digits);
    if (countdown.update(serverNow(), offset.ready)) paintDigits(countdown.value, countdown.colour);
    scheduleBoundary();
  }

  function scheduleBoundary() {
    clearTimeout(boundaryTimer);
    boundaryTimer = null;
    if (!state || lost || !offset.ready) return;
    const counting = state.alternating ? sides.map((side) => side.countdown) : [countdown];
    const wait = Math.min(...counting.map((c) => c.nextChangeIn(serverNow(), offset.ready)));
    if (!Number.isFinite(wait)) return;
    boundaryTimer = setTimeout(update, sync.timerDelay(wait));
  }

  function setLost(value) {
    if (lost === value) return;
    lost = value;
    el('face').classList.toggle('lost', lost);
    el('noSignal').hidden = !lost;
    renderStrip();
    fit(el('noSignal'));
    if (lost) {
      clearTimeout(boundaryTimer);
      countdown.forget();
      for (const side of sides) side.countdown.forget();
    } else {
      update();
    }
  }

  function sendPing() {
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    const id = ++pingId % 2147483647;
    pings.set(id, performance.now());
    if (pings.size > 16) pings.delete(pings.keys().next().value);
    socket.send(JSON.stringify({ type: 'ping', id }));
  }

  function onMessage(event) {
    const received = performance.now();
    let m;
    try {
      m = JSON.parse(event.data);
    } catch (e) {
      return;
    }
    lastHeard = received;
    attempt = 0;
    if (m.type === 'pong') {
      const sent = pings.get(m.id);
      pings.delete(m.id);
      if (sent !== undefined) {
        offset.add(sent, received, m.server);
        update();
      }
    } else if (m.type === 'display') {
      state = m;
      renderStrip();
      countdown.setFace(m);
      for (const side of sides) {
        // Leaving alternate shooting ends the sides' runs: a later final starts afresh.
        if (m.alternating) side.countdown.setFace(sideFace(m, side.name));
        else side.countdown.forget();
      }
      update();
    }
    if (state) setLost(false);
  }

  function connect() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(`${scheme}//${location.host}/display/ws`);
    const mine = socket;
    socket.onopen = () => {
      // A few quick samples for a first estimate, then one every 2 s keeps it fresh.
      offset.clear();
      for (let i = 0; i < 5; i++) setTimeout(sendPing, i * 120);
      clearInterval(pingTimer);
      pingTimer = setInterval(sendPing, 2000);
    };
    socket.onmessage = onMessage;
    socket.onclose = () => {
      if (socket !== mine) return;
      socket = null;
      clearInterval(pingTimer);
      setTimeout(connect, sync.backoff(attempt++));
    };
    socket.onerror = () => {};
  }

  // The watchdog: silence for 2 s is a lost clock, whatever the socket says.
  setInterval(() => {
    if (performance.now() - lastHeard <= sync.silenceMs) return;
    if (state || el('face').classList.contains('connecting')) {
      el('face').classList.remove('connecting');
      setLost(true);
    }
    if (socket && socket.readyState === WebSocket.OPEN && performance.now() - lastHeard > sync.silenceMs + 1000) {
      socket.close();
    }
  }, 100);

  // Keep the screen on where the browser allows it (it needs a secure page: localhost, https).
  let wakeLock = null;
  async function keepAwake() {
    try {
      if (navigator.wakeLock && document.visibilityState === 'visible' && !wakeLock) {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      }
    } catch (e) {
      wakeLock = null;
    }
  }
  document.addEventListener('visibilitychange', keepAwake);
  keepAwake();

  renderStrip();
  connect();
})();
