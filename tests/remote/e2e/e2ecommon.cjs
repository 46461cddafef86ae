// What the browser tests share: their PASS/FAIL lines and exit code, the browser they launch,
// and the test host they drive, started off screen with its output read line by line.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const browserPath = process.env.NOCKLINE_CHROMIUM || '/usr/bin/chromium';
// NOCKLINE_DISPLAY_SHOTS=<folder>: the tests also save their screenshots there.
const shotsFolder = process.env.NOCKLINE_DISPLAY_SHOTS || '';
let passed = 0;
let failed = 0;

function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail !== undefined ? ': ' + detail : ''}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const launchBrowser = () => chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });

// Saves a screenshot of the page as <name>.png when screenshots are asked for.
async function shot(page, name) {
  if (shotsFolder) await page.screenshot({ path: path.join(shotsFolder, `${name}.png`) });
}

// Starts the test host off screen. onLine(text, host) sees each line of its output; the promise
// resolves with host ({ child, output }) once ready(host) holds, and fails if the host ends
// first or nothing comes within 30 s. stdin 'pipe' lets the test send the host commands;
// fields are the test's own records, put into host before the first line.
function startProgram(program, args, { ready, onLine = () => {}, stdin = 'ignore', fields = {} }) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
      stdio: [stdin, 'pipe', 'pipe'],
    });
    const host = { ...fields, child, output: '' };
    const timer = setTimeout(() => reject(new Error('no address printed within 30 s:\n' + host.output)), 30000);
    let line = '';
    let started = false;
    child.stdout.on('data', (chunk) => {
      host.output += chunk;
      line += chunk;
      let end;
      while ((end = line.indexOf('\n')) >= 0) {
        const text = line.slice(0, end);
        line = line.slice(end + 1);
        onLine(text, host);
      }
      if (!started && ready(host)) {
        started = true;
        clearTimeout(timer);
        resolve(host);
      }
    });
    child.stderr.on('data', () => {});
    child.on('exit', (code) => reject(new Error(`the program ended (${code}):\n${host.output}`)));
  });
}

// Runs the test's body, prints the count and ends the process: 0 only if checks ran and all passed.
// Runs a browser session: a throw inside it is one failed check, and the browser is closed
// and after() run whatever happened.
async function inBrowser(browser, body, after) {
  try {
    await body();
  } catch (e) {
    check('the browser session', false, e.stack);
  } finally {
    await browser.close();
    after();
  }
}

function run(body) {
  body().then(() => {
    console.log(`${passed} passed, ${failed} failed`);
    setTimeout(() => process.exit(failed === 0 && passed > 0 ? 0 : 1), 100);
  }, (e) => {
    console.log(`FAIL ${e.message}`);
    console.log(`${passed} passed, ${failed + 1} failed`);
    process.exit(1);
  });
}

// The phone page's test host: resolves with its port, the run's password and its pairing link
// once it has printed all three.
async function startRemoteHost(program, args) {
  const patterns = { port: /http:\/\/[^\s/]+:(\d+)\//, password: /Password: (\S+)\n/, link: /Pairing link: (\S+)\n/ };
  const host = await startProgram(program, args,
    { ready: (h) => Object.values(patterns).every((pattern) => pattern.test(h.output)) });
  const printed = (pattern) => host.output.match(pattern)[1];
  return { child: host.child, port: Number(printed(patterns.port)), password: printed(patterns.password),
    link: printed(patterns.link) };
}

// The follower page's test host, which takes commands on its standard input: resolves once it
// has printed the display page's address (host.url); onLine sees every line.
function startDisplayHost(program, fields, onLine) {
  return startProgram(program, [], {
    stdin: 'pipe',
    fields: { ...fields, url: null },
    ready: (host) => host.url !== null,
    onLine: (text, host) => {
      onLine(text, host);
      const page = text.match(/^Display page: (\S+)/);
      if (page && host.url === null) host.url = page[1];
    },
  });
}

module.exports = { check, sleep, launchBrowser, inBrowser, shot, startProgram, startRemoteHost, startDisplayHost, run };
