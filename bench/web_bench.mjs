// The web build's figures: the size of its .js (the .wasm inside it), raw and gzipped; the time
// from navigation to the first frame drawn, in chromium and in Firefox; the WebGL calls and bytes
// a frame of the demo's page and of bench/web_minimal.html, the same scene drawn with as little
// WebGL as it takes; and the two pages' frame rates without the display's limit, in interleaved
// rounds, in both browsers, with llvmpipe single-threaded and with its own threads. On llvmpipe,
// chromium through ANGLE, as the browser tests run. Run by scripts/bench.sh web [ROUNDS], which
// gives it a display (Firefox draws WebGL only headed) and BENCH_PORT, the demo's server's port.
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { kWebBuild, openBrowser, swapCount, waitForFrames } from '../tests/web/browser.mjs';

const kRounds = Number(process.argv[2] ?? 7);
const kPort = Number(process.env.BENCH_PORT ?? 0);
const kWarmUpMs = 1000, kTimedMs = 3000, kLoads = 7;
const kMinimal = pathToFileURL(resolve(import.meta.dirname, 'web_minimal.html')).href;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const range = (values, digits) =>
  `${median(values).toFixed(digits)} (${sorted(values)[0].toFixed(digits)} to ` +
  `${sorted(values).at(-1).toFixed(digits)})`;

// Each browser without its frame-rate limit: chromium's switches, Firefox's "as soon as
// possible" refresh. llvmpipe reads LP_NUM_THREADS from the environment of the browser's
// process that draws WebGL, which inherits the browser's.
const kBrowsers = {
  chromium: { backEnd: 'llvmpipe', args: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] },
  Firefox: { backEnd: 'firefox', prefs: { 'layout.frame_rate': 0 } },
};
const withoutThreads = { ...process.env, LP_NUM_THREADS: '0' };
const withThreads = { ...process.env };
delete withThreads.LP_NUM_THREADS;

// Both pages' counts of the frames they have drawn, and the page's clock.
const kDemo = { name: 'demo', frames: swapCount };
const kMinimalPage = {
  name: 'minimal',
  url: kMinimal,
  frames: (page) => page.evaluate(() => window.framesDrawn ?? 0),
};

async function openPage(browser, which, prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
  await page.goto(which.url ?? browser.url);
  if (which === kDemo) {
    await waitForFrames(page, 1);
  } else {
    await page.waitForFunction(() => window.framesDrawn > 0, { timeout: 60000 });
  }
  return page;
}

const clock = (page) => page.evaluate(() => performance.now());

async function frameRate(browser, which) {
  const page = await openPage(browser, which);
  await sleep(kWarmUpMs);
  const [frames0, time0] = [await which.frames(page), await clock(page)];
  await sleep(kTimedMs);
  const [frames1, time1] = [await which.frames(page), await clock(page)];
  await page.close();
  return ((frames1 - frames0) * 1000) / (time1 - time0);
}

// The rasterizer threads that llvmpipe started in the browser's processes, by their names.
function llvmpipeThreads(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch {
      // ended meanwhile
    }
  }
  let threads = 0;
  for (const queue = [pid]; queue.length > 0;) {
    const id = queue.pop();
    queue.push(...(children.get(id) ?? []));
    try {
      for (const task of readdirSync(`/proc/${id}/task`)) {
        const name = readFileSync(`/proc/${id}/task/${task}/comm`, 'utf8');
        if (name.startsWith('llvmpipe')) ++threads;
      }
    } catch {
      // ended meanwhile
    }
  }
  return threads;
}

// Every WebGL call a page makes, by name, and the bytes it hands to buffers and textures; put
// into the page before its own scripts, for the count alone (it costs time of its own).
function countWebGl() {
  const counts = {};
  let bytes = 0;
  window.webglCounts = () => ({ counts: { ...counts }, bytes });
  const size = (data) => (data && data.byteLength !== undefined ? data.byteLength : 0);
  const prototype = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(prototype)) {
    const descriptor = Object.getOwnPropertyDescriptor(prototype, name);
    if (typeof descriptor.value !== 'function') continue;
    const call = descriptor.value;
    prototype[name] = function counted(...args) {
      counts[name] = (counts[name] ?? 0) + 1;
      if (name === 'bufferData' || name === 'bufferSubData') bytes += size(args[1 + (name === 'bufferSubData')]);
      if (name === 'texImage2D' || name === 'texSubImage2D') bytes += size(args.at(-1));
      return call.apply(this, args);
    };
  }
}

async function callsPerFrame(browser, which) {
  const page = await openPage(browser, which, (p) => p.evaluateOnNewDocument(countWebGl));
  await sleep(kWarmUpMs);
  const read = async () => ({ frames: await which.frames(page),
                              ...(await page.evaluate(() => window.webglCounts())) });
  const before = await read();
  await sleep(kTimedMs);
  const after = await read();
  await page.close();
  const frames = after.frames - before.frames;
  const calls = Object.entries(after.counts)
    .map(([name, count]) => [name, (count - (before.counts[name] ?? 0)) / frames])
    .filter(([, count]) => count > 0)
    .sort((a, b) => b[1] - a[1]);
  const total = calls.reduce((sum, [, count]) => sum + count, 0);
  return `${which.name}: ${total.toFixed(1)} WebGL calls and ` +
         `${((after.bytes - before.bytes) / frames).toFixed(0)} bytes a frame (${frames} frames): ` +
         calls.map(([name, count]) => `${name} ${count.toFixed(2)}`).join(', ');
}

async function firstFrameTimes(browser) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await browser.newPage();
    const begun = performance.now();
    await page.goto(browser.url);
    await waitForFrames(page, 1);
    times.push(performance.now() - begun);
    await page.close();
  }
  return times;
}

{
  const bytes = readFileSync(join(kWebBuild, 'cubedemo.js'));
  console.log(`cubedemo.js: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

for (const [name, { backEnd }] of Object.entries(kBrowsers)) {
  const browser = await openBrowser(backEnd, { port: kPort });
  const times = await firstFrameTimes(browser);
  console.log(`${name}, navigation to first frame: median ${median(times).toFixed(0)} ms of ` +
              times.map((t) => t.toFixed(0)).join(' '));
  if (name === 'chromium') {
    for (const which of [kDemo, kMinimalPage]) console.log(await callsPerFrame(browser, which));
  }
  await browser.close();
}

for (const [name, { backEnd, args, prefs }] of Object.entries(kBrowsers)) {
  for (const [threads, env] of [['single-threaded', withoutThreads],
                                ["llvmpipe's threads", withThreads]]) {
    const browser = await openBrowser(backEnd, { args, prefs, env, port: kPort });
    const demo = [], minimal = [], ratios = [];
    for (let round = 0; round < kRounds; ++round) {
      // Each round times both pages, in turns that swap from round to round.
      const order = round % 2 === 0 ? [kDemo, kMinimalPage] : [kMinimalPage, kDemo];
      const rates = {};
      for (const which of order) rates[which.name] = await frameRate(browser, which);
      demo.push(rates.demo);
      minimal.push(rates.minimal);
      ratios.push(rates.demo / rates.minimal);
    }
    const rasterizers = browser.pid === undefined ? '?' : llvmpipeThreads(browser.pid);
    await browser.close();
    console.log(`${name}, ${threads} (${rasterizers} llvmpipe threads), ${kRounds} rounds: ` +
                `demo ${range(demo, 0)} frames/s, minimal ${range(minimal, 0)} frames/s, ` +
                `demo / minimal ${range(ratios, 2)}`);
  }
}
