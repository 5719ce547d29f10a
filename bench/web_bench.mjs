// The web build's figures: the size of its .js (the .wasm inside it), raw and gzipped; the time from
// navigation to the first frame drawn (the median of 7 loads); and the frame rate of the demo's
// page, at the display's refresh and with chromium's frame-rate limit off. On ANGLE over
// llvmpipe, as the browser tests run. Run by scripts/bench.sh web.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import {
  kBackEnds, kSite, openBrowser, openDemo, swapCount, waitForFrames,
} from '../tests/web/browser.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

{
  const bytes = readFileSync(join(kSite, 'cubedemo.js'));
  console.log(`cubedemo.js: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

async function frameRate(browser) {
  const page = await openDemo(browser);
  await sleep(1000);
  const start = await swapCount(page);
  await sleep(5000);
  const rate = ((await swapCount(page)) - start) / 5;
  await page.close();
  return rate;
}

const browser = await openBrowser('llvmpipe');
const times = [];
for (let i = 0; i < 7; ++i) {
  const page = await browser.newPage();
  const begun = performance.now();
  await page.goto(browser.url);
  await waitForFrames(page, 1);
  times.push(performance.now() - begun);
  await page.close();
}
console.log(`navigation to first frame: median ${median(times).toFixed(0)} ms of ` +
            times.map((t) => t.toFixed(0)).join(' '));
console.log(`frame rate at the refresh: ${(await frameRate(browser)).toFixed(1)} frames/s`);
await browser.close();

kBackEnds.unlimited = [...kBackEnds.llvmpipe, '--disable-frame-rate-limit', '--disable-gpu-vsync'];
const unlimited = await openBrowser('unlimited');
console.log(`frame rate without the limit: ${(await frameRate(unlimited)).toFixed(1)} frames/s`);
await unlimited.close();
