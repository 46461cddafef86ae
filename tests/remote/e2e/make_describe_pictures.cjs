// Makes the two phone pictures of the remote-control description window from the real
// page of the real program, in Debian's headless Chromium: the connect screen with a
// password typed, and the command screen during a preparation period.
//
//   NODE_PATH=<node_modules with playwright-core> node make_describe_pictures.cjs <tst_remote_page_host> <folder>
//
// The host is the program's main window on loopback that prints the page's address and the
// run's password (built beside the browser test).
//
// Writes <language>/PhoneConnect.png and <language>/PhoneControl.png (720 x 1280, a phone
// screen at twice its size) into <folder> for each language of the page, the page speaking
// that language as it does on a phone set to it.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [program, folder] = process.argv.slice(2);
const browserPath = process.env.NOCKLINE_CHROMIUM || '/usr/bin/chromium';

// The program in one language, its page address and password once it has printed them.
function startHost(language) {
  const file = path.join(os.tmpdir(), `nockline-pictures-${process.pid}-${language}.nclk`);
  fs.writeFileSync(file, `[Language]\r\nCode=${language}\r\n`);
  const child = spawn(program, [file], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
                                         stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const m = output.match(/http:\/\/[^\s/]+:(\d+)\//);
      const p = output.match(/Password: (\S+)\n/);
      if (m && p) resolve({ child, file, port: Number(m[1]), password: p[1] });
    });
    child.on('exit', () => reject(new Error('the program ended before printing its address')));
  });
}

(async () => {
  const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
  try {
    // The program and the page both in the language: the Start button's caption comes from
    // the program, the rest of the page from its own dictionary.
    for (const language of ['en', 'de', 'fr', 'nl', 'es', 'it']) {
      const host = await startHost(language);
      try {
        const into = path.join(folder, language);
        fs.mkdirSync(into, { recursive: true });
        const page = await browser.newPage({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             locale: language });
        await page.goto(`http://127.0.0.1:${host.port}/`);
        await page.fill('#password', host.password);
        await page.screenshot({ path: path.join(into, 'PhoneConnect.png') });
        await page.click('#connect');
        await page.waitForSelector('#controlView:not([hidden])');
        await page.click('#startButton');
        await page.waitForFunction(() => document.getElementById('time').textContent === '010');
        await page.screenshot({ path: path.join(into, 'PhoneControl.png') });
        await page.close();
      } finally {
        host.child.kill('SIGTERM');
        fs.rmSync(host.file, { force: true });
      }
    }
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
