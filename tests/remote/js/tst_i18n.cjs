// The remote page's dictionary: the browser's language picks the page's, every text the page
// and its script show has all five translations, and no translation loses a placeholder.
// Usage: node tst_i18n.cjs <remote/web folder>
'use strict';
const fs = require('fs');
const path = require('path');
const assert = require('assert');

const web = path.resolve(process.argv[2]);
globalThis.navigator = { languages: ['en-US'] };
require(path.join(web, 'i18n.js'));
const I = globalThis.NocklineI18n;
let failures = 0;
function check(name, fn) {
  try { fn(); console.log('PASS', name); } catch (e) { failures++; console.log('FAIL', name, '\n ', e.message); }
}

check('browser languages choose the page language', () => {
  const rows = [
    [['de-AT', 'fr'], 'de'], [['pt-BR', 'it-IT'], 'it'], [['en-GB', 'de'], 'en'], [['NL'], 'nl'],
    [['es-419'], 'es'], [['fr-CA'], 'fr'], [['ja'], 'en'], [[], 'en'], [undefined, 'en'],
  ];
  for (const [preferred, expected] of rows) assert.strictEqual(I.choose(preferred), expected, String(preferred));
});

check('every entry has every language, placeholders kept', () => {
  for (const [source, entry] of Object.entries(I.dictionary)) {
    const marks = (s) => (s.match(/\{\d+\}/g) || []).sort().join();
    for (const code of I.languages) {
      assert.ok(entry[code] && entry[code].trim(), `${code} missing for "${source}"`);
      assert.strictEqual(marks(entry[code]), marks(source), `${code} placeholders of "${source}"`);
    }
  }
});

check('every text of the page and its script is in the dictionary', () => {
  const script = fs.readFileSync(path.join(web, 'remote.js'), 'utf8').replace(/'\s*\n\s*\+\s*'/g, '');
  const texts = [...script.matchAll(/\bT\('((?:[^'\\]|\\.)*)'/g)].map((m) => m[1].replace(/\\'/g, "'"));
  const html = fs.readFileSync(path.join(web, 'index.html'), 'utf8').replace(/<script[\s\S]*?<\/script>/g, '');
  const decode = (s) => s.replace(/&#(\d+);/g, (m, n) => String.fromCodePoint(Number(n))).replace(/\s+/g, ' ').trim();
  for (const m of html.matchAll(/>([^<>]*[A-Za-z][^<>]*)</g)) texts.push(decode(m[1]));
  for (const m of html.matchAll(/aria-label="([^"]+)"/g)) texts.push(decode(m[1]));
  const missing = texts.filter((t) => !(t in I.dictionary));
  assert.deepStrictEqual(missing, []);
  assert.ok(texts.length > 30, `only ${texts.length} texts found`);
});

check('a translated text, filled in', () => {
  I.setLanguage('de');
  assert.strictEqual(I.t('Too many wrong passwords. Try again in {0} seconds.', 60),
    'Zu viele falsche Passwörter. In 60 Sekunden erneut versuchen.');
  assert.strictEqual(I.t('Not in the dictionary'), 'Not in the dictionary');
  I.setLanguage('en');
  assert.strictEqual(I.t('Connected'), 'Connected');
});

process.exit(failures ? 1 : 0);
