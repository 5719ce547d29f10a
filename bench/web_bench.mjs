// The web build's figures: the size of its .js (the .wasm inside it), raw and gzipped; the time
// from navigation to the first frame drawn, in chromium and in Firefox; the WebGL calls and bytes
// a frame of the demo's page and of bench/web_minimal.html, the same scene drawn with as little
// WebGL as it takes; and the pages' frame rates without the display's limit, in interleaved
// rounds, in both browsers, with llvmpipe single-threaded and with its own threads. On llvmpipe,
// chromium through ANGLE, as the browser tests run. Other web builds named on the command line
// (build folders, such as one of the tree before a change) are timed in the same turns.
// Run by scripts/bench.sh web [ROUNDS [BUILD...]], which gives it a display (Firefox draws WebGL
// only headed) and BENCH_PORT, the port of this build's server.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { kSite, openBrowser, swapCount, waitForFrames } from '../tests/web/browser.mjs';
import { serve } from '../scripts/web_server.mjs';

const kRounds = Number(process.argv[2] ?? 7);
const kOtherBuilds = process.argv.slice(3);
const kPort = Number(process.env.BENCH_PORT ?? 0);
const kWarmUpMs = 1000, kTimedMs = 3000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const range = (values, digits) =>
  `${median(values).toFixed(digits)} (${sorted(values)[0].toFixed(digits)} to ` +
  `${sorted(values).at(-1).toFixed(digits)})`;
// Each of `pages` once a round, the first moving on one place each round.
const turns = (pages, round) => pages.map((_, i) => pages[(i + round) % pages.length]);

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

// The pages, each with its count of the frames it has drawn: this build's demo (on the
// browser's server), the other builds' (on servers of their own) and the minimal one.
const demoPage = (name, url) => ({ name, url, demo: true, frames: swapCount });
const kMinimal = {
  name: 'minimal',
  url: () => new URL('web_minimal.html', import.meta.url).href,
  frames: (page) => page.evaluate(() => window.framesDrawn ?? 0),
};
// A build's site is in its site/ folder; a folder without one is taken as a site itself.
const others = await Promise.all(kOtherBuilds.map(async (folder) => {
  const site = join(folder, 'site');
  const { server, url } = await serve(existsSync(join(site, 'index.html')) ? site : folder);
  return { server, page: demoPage(folder, () => url) };
}));
const kDemos = [demoPage('demo', (browser) => browser.url), ...others.map((o) => o.page)];

async function openPage(browser, which, prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
  await page.goto(which.url(browser));
  if (which.demo) {
    await waitForFrames(page, 1);
  } else {
    await page.waitForFunction(() => window.framesDrawn > 0, { timeout: 60000 });
  }
  return page;
}

const clock = (page) => page.evaluate(() => performance.now());

// A page's frames a second, and the processor time that all of the browser's processes took
// a frame, in milliseconds: the work behind the rate, wherever in the browser it is done.
async function frameRate(browser, which) {
  const page = await openPage(browser, which);
  await sleep(kWarmUpMs);
  const read = async () => ({ frames: await which.frames(page), time: await clock(page),
                              processor: processorSeconds(browser.pid) });
  const before = await read();
  await sleep(kTimedMs);
  const after = await read();
  await page.close();
  const frames = after.frames - before.frames;
  return { rate: (frames * 1000) / (after.time - before.time),
           processor: ((after.processor - before.processor) * 1000) / frames };
}

// The browser's processes: its own and every one it started, and theirs.
function processTree(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(statFields(`/proc/${entry}/stat`)[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch {
      // ended meanwhile
    }
  }
  const tree = [];
  for (const queue = [pid]; queue.length > 0;) {
    const id = queue.pop();
    tree.push(id);
    queue.push(...(children.get(id) ?? []));
  }
  return tree;
}

// A stat file's fields after the command's name, the third one first.
function statFields(file) {
  const stat = readFileSync(file, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

// The rasterizer threads that llvmpipe started in the browser's processes, by their names.
function llvmpipeThreads(pid) {
  let threads = 0;
  for (const id of processTree(pid)) {
    try {
      for (const task of readdirSync(`/proc/${id}/task`)) {
        if (readFileSync(`/proc/${id}/task/${task}/comm`, 'utf8').startsWith('llvmpipe')) ++threads;
      }
    } catch {
      // ended meanwhile
    }
  }
  return threads;
}

// The processor time that the browser's processes have taken, in seconds: user and system time,
// in the kernel's clock ticks of 1/100 s.
function processorSeconds(pid) {
  let ticks = 0;
  for (const id of processTree(pid)) {
    try {
      const fields = statFields(`/proc/${id}/stat`);
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended meanwhile
    }
  }
  return ticks / 100;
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
      if (name === 'bufferData') bytes += size(args[1]);
      if (name === 'bufferSubData') bytes += size(args[2]);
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

// From navigation to the first frame drawn, each build's page in turns, as often as there are
// rounds.
async function firstFrameTimes(browser) {
  const times = new Map(kDemos.map((which) => [which, []]));
  for (let round = 0; round < kRounds; ++round) {
    for (const which of turns(kDemos, round)) {
      const begun = performance.now();
      const page = await openPage(browser, which);
      times.get(which).push(performance.now() - begun);
      await page.close();
    }
  }
  return times;
}

{
  const bytes = readFileSync(join(kSite, 'cubedemo.js'));
  console.log(`cubedemo.js: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

for (const [name, { backEnd }] of Object.entries(kBrowsers)) {
  const browser = await openBrowser(backEnd, { port: kPort });
  for (const [which, times] of await firstFrameTimes(browser)) {
    console.log(`${name}, ${which.name}, navigation to first frame: median ` +
                `${median(times).toFixed(0)} ms of ${times.map((t) => t.toFixed(0)).join(' ')}`);
  }
  if (name === 'chromium') {
    for (const which of [...kDemos, kMinimal]) console.log(await callsPerFrame(browser, which));
  }
  await browser.close();
}

for (const [name, { backEnd, args, prefs }] of Object.entries(kBrowsers)) {
  for (const [threads, env] of [['single-threaded', withoutThreads],
                                ["llvmpipe's threads", withThreads]]) {
    const browser = await openBrowser(backEnd, { args, prefs, env, port: kPort });
    const pages = [...kDemos, kMinimal];
    const rates = new Map(pages.map((which) => [which, []]));
    for (let round = 0; round < kRounds; ++round) {
      for (const which of turns(pages, round)) rates.get(which).push(await frameRate(browser, which));
    }
    const rasterizers = llvmpipeThreads(browser.pid);
    await browser.close();
    const figures = (which) => rates.get(which).map((r) => r.rate);
    const processor = (which) => rates.get(which).map((r) => r.processor);
    console.log(`${name}, ${threads} (${rasterizers} llvmpipe threads), ${kRounds} rounds: ` +
                `minimal ${range(figures(kMinimal), 0)} frames/s, ` +
                `${range(processor(kMinimal), 3)} ms of processor a frame`);
    for (const which of kDemos) {
      const within = (f, invert) => f(which).map((value, round) =>
        (invert ? f(kMinimal)[round] / value : value / f(kMinimal)[round]));
      console.log(`  ${which.name}: ${range(figures(which), 0)} frames/s, ` +
                  `${range(processor(which), 3)} ms of processor a frame; against minimal: ` +
                  `frame rate ${range(within(figures), 2)}, processor ${range(within(processor, true), 2)}`);
    }
  }
}
for (const { server } of others) server.close();
