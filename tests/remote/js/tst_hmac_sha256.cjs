// The page's own HMAC-SHA256 against the vectors the clock's tests use too, so both sides
// of the pairing compute the same proofs. Usage: node tst_hmac_sha256.cjs <hmac-sha256.js> <vectors.json>
'use strict';
const fs = require('fs');
const path = require('path');

const hmac = require(path.resolve(process.argv[2]));
const vectors = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
let passed = 0;
let failed = 0;

function check(name, actual, expected) {
  if (actual === expected) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${name}\n  actual   ${actual}\n  expected ${expected}`);
  }
}

for (const v of vectors.hmacSha256)
  check(v.name, hmac.toHex(hmac.hmacSha256(hmac.fromHex(v.key), hmac.fromHex(v.data))), v.mac);

// The page computes every proof of the protocol from these messages.
for (const v of vectors.protocol) {
  const password = hmac.utf8(v.password);
  const message = (label) => hmac.utf8(`${label}|${v.serverNonce}|${v.clientNonce}`);
  check(`${v.name}: pair proof`, hmac.toHex(hmac.hmacSha256(password, message('pair'))), v.pairProof);
  check(`${v.name}: server proof`, hmac.toHex(hmac.hmacSha256(password, message('server'))), v.serverPairProof);
  const key = hmac.hmacSha256(password, message('device'));
  check(`${v.name}: device key`, hmac.toHex(key), v.deviceKey);
  check(`${v.name}: resume proof`, hmac.toHex(hmac.hmacSha256(key, message('resume'))), v.resumeProof);
  check(`${v.name}: server resume proof`, hmac.toHex(hmac.hmacSha256(key, message('server-resume'))),
        v.serverResumeProof);
}

// Pairing through the one-time link: the link's token is the key.
for (const v of vectors.pairingLink) {
  const token = hmac.utf8(v.token);
  const message = (label) => hmac.utf8(`${label}|${v.serverNonce}|${v.clientNonce}`);
  check(`${v.name}: link proof`, hmac.toHex(hmac.hmacSha256(token, message('link'))), v.linkProof);
  check(`${v.name}: server link proof`, hmac.toHex(hmac.hmacSha256(token, message('server-link'))),
        v.serverLinkProof);
  const key = hmac.hmacSha256(token, message('device'));
  check(`${v.name}: device key`, hmac.toHex(key), v.deviceKey);
  check(`${v.name}: resume proof`, hmac.toHex(hmac.hmacSha256(key, message('resume'))), v.resumeProof);
}

// SHA-256 on its own, across the padding boundaries (55, 56, 63, 64, 65 bytes) and a long input.
const crypto = require('crypto');
for (const n of [0, 1, 55, 56, 63, 64, 65, 119, 120, 1000]) {
  const data = new Uint8Array(n).map((_, i) => (i * 7 + 3) & 0xff);
  check(`sha256 of ${n} bytes`, hmac.toHex(hmac.sha256(data)), crypto.createHash('sha256').update(data).digest('hex'));
}
check('equalHex same', hmac.equalHex('ab01', 'ab01'), true);
check('equalHex differs', hmac.equalHex('ab01', 'ab02'), false);
check('equalHex length', hmac.equalHex('ab01', 'ab0'), false);

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
