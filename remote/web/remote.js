// The remote page: pairs with the clock without sending its password, or through the one-time
// link of the clock's QR code (see remote/PROTOCOL.md), shows the clock's state and sends the
// twelve published commands.
(function () {
  'use strict';

  const H = window.NocklineHmac;
  const GROUP = 'NocklineFMX';
  const STORE = 'nockline.pairing';
  const el = (id) => document.getElementById(id);
  // The phone's language where the page speaks it (i18n.js); English otherwise.
  const T = window.NocklineI18n ? window.NocklineI18n.t : (text) => text;
  const commandButtons = Array.from(document.querySelectorAll('button[data-action]'));

  let ws = null;
  let phase = 'idle'; // idle, connecting, greeted, pairing, resuming, paired
  let serverNonce = null;
  // The pairing or resume under way: {kind: 'pair' | 'link' | 'resume', password | token | key,
  // serverNonce, clientNonce}.
  let attempt = linkFromAddress();
  let pairing = loadPairing(); // {device, key} kept for this tab, so a reload resumes
  let keepConnected = pairing !== null;
  let retryDelay = 1000;
  let retryTimer = null;
  let nextId = 1;
  const waiting = new Map(); // request id -> button
  let lastState = null;

  // A page opened from the clock's QR code carries a one-time token in the address's fragment,
  // which the browser never sends. It is for one pairing only: it leaves the address bar, the
  // history and any bookmark at once, and lives in memory until the pairing is answered.
  function linkFromAddress() {
    const m = /^#pair=([0-9a-f]{32})$/.exec(location.hash);
    if (location.hash) {
      try { history.replaceState(null, '', location.pathname + location.search); } catch (e) { /* kept */ }
    }
    return m ? { kind: 'link', token: m[1] } : null;
  }

  function loadPairing() {
    try {
      const p = JSON.parse(sessionStorage.getItem(STORE));
      if (p && /^[0-9a-f]{32}$/.test(p.device) && /^[0-9a-f]{64}$/.test(p.key)) return p;
    } catch (e) { /* nothing stored */ }
    return null;
  }

  function savePairing(p) {
    pairing = p;
    try {
      if (p) sessionStorage.setItem(STORE, JSON.stringify(p));
      else sessionStorage.removeItem(STORE);
    } catch (e) { /* private mode: the pairing lasts until the page is closed */ }
  }

  function randomHex(bytes) {
    const b = new Uint8Array(bytes);
    crypto.getRandomValues(b);
    return H.toHex(b);
  }

  function proof(key, label, sn, cn) { return H.toHex(H.hmacSha256(key, H.utf8(label + '|' + sn + '|' + cn))); }

  function setStatus(text, kind) {
    const s = el('status');
    s.textContent = text;
    s.className = 'status ' + kind;
  }

  function showConnect(message) {
    el('connectView').hidden = false;
    el('controlView').hidden = true;
    el('connectError').textContent = message || '';
    el('connect').disabled = false;
  }

  function showControls() {
    el('connectView').hidden = true;
    el('controlView').hidden = false;
  }

  function notice(text, ok) {
    const n = el('notice');
    n.textContent = text || '';
    n.className = ok ? 'notice ok' : 'notice';
  }

  function connect() {
    clearTimeout(retryTimer);
    if (ws && (ws.readyState === WebSocket.CONNECTING || ws.readyState === WebSocket.OPEN)) return;
    phase = 'connecting';
    setStatus(T('Connecting…'), 'busy');
    const socket = new WebSocket('ws://' + location.host + '/ws');
    ws = socket;
    socket.onmessage = (e) => { if (socket === ws) onMessage(e.data); };
    socket.onclose = (e) => { if (socket === ws) onClose(e); };
    renderEnabled();
  }

  function send(message) {
    if (ws && ws.readyState === WebSocket.OPEN) ws.send(JSON.stringify(message));
  }

  function onMessage(text) {
    let m;
    try { m = JSON.parse(text); } catch (e) { return; }
    if (!m || typeof m.type !== 'string') return;
    switch (m.type) {
      case 'hello':
        serverNonce = m.nonce;
        phase = 'greeted';
        authenticate();
        break;
      case 'paired': onPaired(m); break;
      case 'resumed': onResumed(m); break;
      case 'state': lastState = m; render(); break;
      case 'done': finish(m.id); break;
      case 'error': onError(m); break;
      case 'unpaired':
        savePairing(null);
        keepConnected = false;
        showConnect(m.message || T('The clock has ended the pairing.'));
        break;
      default: break; // ack and anything newer: nothing to show
    }
  }

  function authenticate() {
    const clientNonce = randomHex(16);
    if (attempt && attempt.kind === 'pair') {
      attempt.serverNonce = serverNonce;
      attempt.clientNonce = clientNonce;
      phase = 'pairing';
      send({ type: 'pair', group: GROUP, nonce: clientNonce,
             proof: proof(H.utf8(attempt.password), 'pair', serverNonce, clientNonce) });
    } else if (attempt && attempt.kind === 'link') {
      attempt.serverNonce = serverNonce;
      attempt.clientNonce = clientNonce;
      phase = 'pairing';
      send({ type: 'pair-link', group: GROUP, nonce: clientNonce,
             proof: proof(H.utf8(attempt.token), 'link', serverNonce, clientNonce) });
    } else if (pairing) {
      const key = H.fromHex(pairing.key);
      attempt = { kind: 'resume', key: key, serverNonce: serverNonce, clientNonce: clientNonce };
      phase = 'resuming';
      send({ type: 'resume', group: GROUP, device: pairing.device, nonce: clientNonce,
             proof: proof(key, 'resume', serverNonce, clientNonce) });
    } else {
      ws.close(); // nothing to say; the clock would close it soon anyway
    }
  }

  function paired() {
    attempt = null;
    phase = 'paired';
    keepConnected = true;
    retryDelay = 1000;
    el('password').value = '';
    setStatus(T('Connected'), 'online');
    notice('');
    showControls();
    render();
  }

  function onPaired(m) {
    if (!attempt || (attempt.kind !== 'pair' && attempt.kind !== 'link')) return;
    const link = attempt.kind === 'link';
    const secret = H.utf8(link ? attempt.token : attempt.password);
    // The clock proves that it knows the password (or made the link) before this phone trusts it.
    if (!H.equalHex(proof(secret, link ? 'server-link' : 'server', attempt.serverNonce, attempt.clientNonce),
                    m.proof)) {
      attempt = null;
      keepConnected = false;
      ws.close();
      showConnect(link ? T('This clock could not prove that it made this link.')
                       : T('This clock could not prove that it knows the password.'));
      return;
    }
    const key = H.hmacSha256(secret, H.utf8('device|' + attempt.serverNonce + '|' + attempt.clientNonce));
    savePairing({ device: m.device, key: H.toHex(key) });
    paired();
  }

  function onResumed(m) {
    if (!attempt || attempt.kind !== 'resume') return;
    if (!H.equalHex(proof(attempt.key, 'server-resume', attempt.serverNonce, attempt.clientNonce), m.proof)) {
      attempt = null;
      keepConnected = false;
      ws.close();
      savePairing(null);
      showConnect(T('This clock could not prove the pairing. Enter the password again.'));
      return;
    }
    paired();
  }

  function onError(m) {
    if (typeof m.nonce === 'string') serverNonce = m.nonce;
    if (m.id !== undefined) { // an answer to a command
      finish(m.id);
      notice(m.message || T('The command failed.'));
      return;
    }
    const wasPairing = phase === 'pairing';
    switch (m.code) {
      case 'wrong-proof':
      case 'throttled':
      case 'unknown-device':
      case 'wrong-group':
      case 'link-expired':
        phase = 'greeted';
        attempt = null;
        if (!wasPairing) savePairing(null); // a pairing the clock no longer knows
        keepConnected = false;
        ws.close();
        showConnect(m.code === 'throttled'
          ? T('Too many wrong passwords. Try again in {0} seconds.', m.retryAfter || 60)
          : m.code === 'wrong-proof' && wasPairing ? T('Wrong password.')
          : m.code === 'wrong-group' ? T('This is not a Nockline clock.')
          : m.code === 'link-expired' ? T('This code has expired or was used already. Open the remote control window at the clock '
              + 'again and scan the new code, or enter the password.')
          : T('This phone is no longer paired. Enter the password.'));
        break;
      default:
        notice(m.message || T('Error'));
        break;
    }
  }

  function onClose(e) {
    ws = null;
    const wasPairing = phase === 'pairing';
    phase = 'idle';
    attempt = null;
    for (const button of waiting.values()) button.classList.remove('pending');
    waiting.clear();
    renderEnabled();
    if (keepConnected && pairing) {
      setStatus(e.code === 1001 ? T('Switched off at the clock') : T('Reconnecting…'), 'offline');
      notice(e.code === 1001 ? T('The remote control was switched off at the clock. Retrying…')
                             : T('Connection lost. Reconnecting…'));
      retryTimer = setTimeout(connect, retryDelay);
      // Kept short: a clock that restarts keeps the pairing, and the judge wants it back at once.
      retryDelay = Math.min(retryDelay * 2, 2000);
    } else {
      setStatus(T('Not connected'), 'offline');
      if (wasPairing) showConnect(T('Connection lost. Press Connect to try again.'));
      else el('connect').disabled = false;
    }
  }

  function finish(id) {
    const button = waiting.get(id);
    if (button) button.classList.remove('pending');
    waiting.delete(id);
  }

  function renderEnabled() {
    const online = phase === 'paired';
    const enabled = (lastState && lastState.enabled) || {};
    for (const button of commandButtons) {
      button.disabled = !online || enabled[button.dataset.action] === false;
      // The emergency stop and its resume are there only while the clock offers them, as on
      // its own screen; a clock that does not know them never shows them.
      if (button.dataset.offered !== undefined) button.hidden = !online || enabled[button.dataset.action] !== true;
    }
    el('emergencyGroup').hidden = el('emergencyStopButton').hidden && el('resumeButton').hidden;
    el('resetGroup').hidden = el('resetRoundButton').hidden && el('resetWaveButton').hidden;
    el('undoGroup').hidden = el('undoButton').hidden;
    // The end counter's buttons only while the clock counts ends.
    el('endsSection').hidden =
      el('previousEndButton').hidden && el('nextEndButton').hidden && el('resetEndsButton').hidden;
    el('clock').classList.toggle('offline', !online);
  }

  // A side's name shrinks to fit its half, down to 60 % of its size; a name still too long
  // then ends in an ellipsis (the style's), so its start, the family name, stays readable.
  function shrinkToFit(label) {
    label.style.fontSize = '';
    if (!label.clientWidth || label.scrollWidth <= label.clientWidth) return;
    const full = parseFloat(getComputedStyle(label).fontSize);
    const size = Math.max(full * 0.6, full * label.clientWidth / label.scrollWidth);
    label.style.fontSize = `${Math.floor(size * 10) / 10}px`;
  }
  addEventListener('resize', () => {
    for (const label of document.querySelectorAll('.side .name')) shrinkToFit(label);
  });

  // Alternate shooting: both sides' clocks in place of the one; false in the normal mode.
  function renderSides(both) {
    const on = !!both && typeof both === 'object';
    el('sides').hidden = !on;
    el('time').hidden = on;
    if (!on) return false;
    for (const name of ['left', 'right']) {
      const side = both[name] || {};
      const box = el(name + 'Side');
      const label = box.querySelector('.name');
      const sideName = typeof side.name === 'string' ? side.name : '';
      if (label.textContent !== sideName) {
        label.textContent = sideName;
        shrinkToFit(label);
      }
      const t = Number.isInteger(side.time) ? side.time : 0;
      const time = box.querySelector('.side-time');
      time.textContent = t < 0 ? String(t) : String(t % 1000).padStart(3, '0');
      if (typeof side.colour === 'string' && /^#[0-9a-fA-F]{6}$/.test(side.colour)) time.style.color = side.colour;
      box.classList.toggle('shooting', side.shooting === true);
    }
    return true;
  }

  function render() {
    const s = lastState;
    if (s) {
      const time = el('time');
      // In alternate shooting the two clocks stand in for the one.
      const twoClocks = renderSides(s.alternating);
      if (twoClocks) {
        time.classList.remove('hidden');
      } else if (s.display === false) {
        time.textContent = '---';
        time.classList.add('hidden');
      } else {
        const t = Number.isInteger(s.time) ? s.time : 0;
        time.textContent = t < 0 ? String(t) : String(t % 1000).padStart(3, '0');
        time.classList.remove('hidden');
      }
      if (typeof s.colour === 'string' && /^#[0-9a-fA-F]{6}$/.test(s.colour)) time.style.color = s.colour;
      const strip = el('strip');
      strip.textContent = typeof s.strip === 'string' ? s.strip : '';
      strip.hidden = s.stripVisible === false;
      // An emergency stop: STOP in red, as on the clock's own screen.
      strip.classList.toggle('emergency', s.emergency === true);
      // The end counter as the strip's corner shows it; absent while ends are not counted.
      const ends = el('ends');
      ends.textContent = typeof s.ends === 'string' ? s.ends : '';
      ends.hidden = !ends.textContent;
      el('startButton').textContent = typeof s.start === 'string' && s.start ? s.start : T('Start');
    }
    renderEnabled();
  }

  el('connectForm').addEventListener('submit', (e) => {
    e.preventDefault();
    attempt = { kind: 'pair', password: el('password').value };
    keepConnected = false;
    el('connectError').textContent = '';
    el('connect').disabled = true;
    // A fresh connection, so the clock's pairing time starts now.
    if (ws) { const old = ws; ws = null; old.close(); }
    connect();
  });

  el('showPassword').addEventListener('change', (e) => {
    el('password').type = e.target.checked ? 'text' : 'password';
  });

  for (const button of commandButtons) {
    button.addEventListener('click', () => {
      if (button.disabled || phase !== 'paired') return;
      const id = nextId++;
      waiting.set(id, button);
      button.classList.add('pending');
      notice('');
      send({ type: 'run', action: button.dataset.action, id: id });
      setTimeout(() => finish(id), 5000);
    });
  }

  el('disconnect').addEventListener('click', () => {
    keepConnected = false;
    if (phase === 'paired') send({ type: 'unpair' });
    else if (ws) ws.close();
    savePairing(null);
    showConnect('');
  });

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && keepConnected && pairing && !ws) connect();
  });

  if (window.NocklineI18n) window.NocklineI18n.translatePage(document);
  if (attempt) { // opened from the clock's code: pair at once
    showConnect('');
    el('connect').disabled = true;
    connect();
  } else if (pairing) {
    showControls();
    connect();
  } else {
    showConnect('');
    setStatus(T('Not connected'), 'offline');
  }
  renderEnabled();
})();
