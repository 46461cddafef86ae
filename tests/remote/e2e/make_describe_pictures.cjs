// Makes the two phone pictures of the remote-control description window from the real
// page of the real program, in Debian's headless Chromium: the connect screen with a
// password typed, and the command screen during a preparation period.
//
//   NODE_PATH=<node_modules with playwright-core> node make_describe_pictures.cjs <tst_remote_page_host> <folder>
//
// The host is the program's main window on loopback that prints the page's address and the
// run's password (built beside the browser test).
//
// Writes PhoneConnect.png and PhoneControl.png (1080 x 1920, a phone screen) into <folder>.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const [program, folder] = process.argv.slice(2);
const browserPath = process.env.NOCKLINE_CHROMIUM || '/usr/bin/chromium';

(async () => {
  const child = spawn(program, [], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
                                     stdio: ['ignore', 'pipe', 'ignore'] });
  const { port, password } = await new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const m = output.match(/http:\/\/[^\s/]+:(\d+)\//);
      const p = output.match(/Password: (\S+)\n/);
      if (m && p) resolve({ port: Number(m[1]), password: p[1] });
    });
    child.on('exit', () => reject(new Error('the program ended before printing its address')));
  });
  const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
  try {
    const page = await browser.newPage({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 });
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.fill('#password', password);
    await page.screenshot({ path: path.join(folder, 'PhoneConnect.png') });
    await page.click('#connect');
    await page.waitForSelector('#status:has-text("Connected")');
    await page.click('#btnStart');
    await page.waitForFunction(() => document.getElementById('time').textContent === '010');
    await page.screenshot({ path: path.join(folder, 'PhoneControl.png') });
  } finally {
    await browser.close();
    child.kill('SIGTERM');
  }
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
