// What the browser tests and the web benchmark share: the web build's site and its scripted
// sessions served on 127.0.0.1, Debian's chromium on one of its WebGL back-ends or Debian's
// Firefox, driven by puppeteer-core, every page error and console error collected, a scripted
// session's frames, the browser's and Linux's, and axe-core's audit of a page.
// CUBEDEMO_PUPPETEER names puppeteer-core's folder, CUBEDEMO_AXE axe-core's, CUBEDEMO_WEB_BUILD
// the web build's and CUBEDEMO_LINUX_BUILD the Linux one's (the sessions and private_display).
// Firefox has WebGL only headed: it runs on the display in DISPLAY, which scripts/web_test.sh
// makes a private one (build/tools/private_display).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';

import { serve } from '../../scripts/web_server.mjs';

const { default: puppeteer } = await import(
  join(process.env.CUBEDEMO_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js'));

export const kWebBuild = process.env.CUBEDEMO_WEB_BUILD ?? 'build-web';
// The files of the zip (platform/web/CMakeLists.txt), and the scripted sessions' page and
// programs.
export const kSite = join(kWebBuild, 'site');
const kSessions = join(kWebBuild, 'sessions');
export const kLinuxBuild = process.env.CUBEDEMO_LINUX_BUILD ?? 'build';

// The banner as the demo must write it, the tests' own copy (tests/support/banner.txt), and the
// window's title, its second line.
export const kBanner = readFileSync(new URL('../support/banner.txt', import.meta.url), 'utf8');
export const kTitle = kBanner.split('\n')[1];

// WebGL on Mesa's llvmpipe through ANGLE's desktop GL back-end, or on SwiftShader. llvmpipe is
// on chromium's list of GPUs it will not use unless told to.
export const kBackEnds = {
  llvmpipe: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
  swiftshader: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

// Each browser runs with a home of its own, beside the profile that puppeteer makes: Firefox
// does not start where HOME cannot be written, as on a cold machine, and neither reads the
// user's own settings.
function launch(backEnd, args, prefs, home) {
  const { XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, ...env } = process.env;
  env.HOME = home;
  if (backEnd === 'firefox') {
    if (!process.env.DISPLAY) {
      throw new Error('Firefox draws WebGL only on a display: run under build/tools/private_display');
    }
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.CUBEDEMO_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: false,
      extraPrefsFirefox: prefs,
      env,
    });
  }
  // As root, chromium runs only without its sandbox; the page is this build's own.
  const sandbox = process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({
    executablePath: process.env.CUBEDEMO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...sandbox, ...kBackEnds[backEnd], ...args],
    env,
  });
}

// A browser and the servers of the site and the sessions for one back-end of chromium's,
// or 'firefox', with chromium's extra arguments or Firefox's preferences; problems() lists every
// page error, console error and failed or refused request of every page it opened but the quiet
// ones.
export async function openBrowser(backEnd, { args = [], prefs = {} } = {}) {
  const site = await serve(kSite);
  const sessions = await serve(kSessions);
  const home = mkdtempSync(join(tmpdir(), 'cubedemo-browser-'));
  const browser = await launch(backEnd, args, prefs, home);
  const seen = [];
  return {
    url: site.url,
    sessionsUrl: sessions.url,
    backEnd,
    async newPage({ quiet = false } = {}) {
      const page = await browser.newPage();
      if (quiet) return page;
      page.on('pageerror', (e) => seen.push(`page error: ${e.message}`));
      page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warn') seen.push(`console ${m.type()}: ${m.text()}`);
      });
      page.on('requestfailed', (r) => seen.push(`request failed: ${r.url()}`));
      // Firefox asks for /favicon.ico by itself when it shows a page from its back/forward
      // cache, whatever icon the page names; the site has none.
      page.on('response', (r) => {
        const asked = r.status() === 404 && new URL(r.url()).pathname === '/favicon.ico';
        if (r.status() >= 400 && !asked) seen.push(`HTTP ${r.status()}: ${r.url()}`);
      });
      return page;
    },
    problems: () => seen,
    async close() {
      await browser.close();
      site.server.close();
      sessions.server.close();
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// openBrowser's browser for the tests of the suite that this is called in: opened before them,
// closed after them, and the suite failed if any of their pages had a problem.
export function suiteBrowser(backEnd, options) {
  const browser = {};
  before(async () => { Object.assign(browser, await openBrowser(backEnd, options)); });
  after(async () => {
    const problems = browser.problems();
    await browser.close();
    assert.deepEqual(problems, []);
  });
  return browser;
}

// A scripted session in the browser, tests/frames/frame_session.cpp or another of that folder:
// its exit status and its frames, as one buffer.
export async function browserFrames(browser, geometry, session = 'frame_session') {
  const page = await browser.newPage();
  const query = `?session=${session}${geometry ? `&arg=-geometry&arg=${geometry}` : ''}`;
  await page.goto(`${browser.sessionsUrl}frames.html${query}`);
  await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
                             { timeout: 120000 });
  const status = await page.evaluate(() => Number(document.body.dataset.exitStatus));
  const size = await page.evaluate(() => Module.FS.stat('/frames.rgba').size);
  const chunks = [];
  const kChunk = 4 << 20;
  for (let offset = 0; offset < size; offset += kChunk) {
    const text = await page.evaluate((from, length) => {
      const bytes = Module.FS.readFile('/frames.rgba').subarray(from, from + length);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 32768) {
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      }
      return btoa(binary);
    }, offset, kChunk);
    chunks.push(Buffer.from(text, 'base64'));
  }
  await page.close();
  return { status, frames: Buffer.concat(chunks) };
}

// The same session built for Linux, on llvmpipe on a private display; it must end with 0.
export function linuxFrames(geometry, session = 'frame_session') {
  const folder = mkdtempSync(join(tmpdir(), 'cubedemo-web-'));
  const file = join(folder, 'frames.rgba');
  try {
    execFileSync(join(kLinuxBuild, 'tools/private_display'),
                 [join(kLinuxBuild, 'tests', session),
                  ...(geometry ? ['-geometry', geometry] : []), file],
                 { env: { ...process.env, GALLIUM_DRIVER: 'llvmpipe' }, stdio: 'ignore',
                   timeout: 120000 });
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// For each frame, the largest difference of any channel of any pixel, and how many channel
// values differ by more than the tolerance.
export function frameDifferences(a, b, frameBytes, tolerance) {
  const result = [];
  for (let start = 0; start + frameBytes <= Math.min(a.length, b.length); start += frameBytes) {
    let max = 0, over = 0;
    for (let i = start; i < start + frameBytes; ++i) {
      const d = Math.abs(a[i] - b[i]);
      if (d > max) max = d;
      if (d > tolerance) ++over;
    }
    result.push({ max, over });
  }
  return result;
}

// The demo's page, loaded from the server or from the address given, with its first frame drawn.
export async function openDemo(browser, url = browser.url) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForFrames(page, 1);
  return page;
}

export const swapCount = (page) => page.evaluate(() => Module._webglutSwapCount());
export const panelText = (page) => page.evaluate(() => document.getElementById('output').textContent);

// Module's exports may be there before the program is, and then throw when called, so the wait
// asks only once the program listens: its GLUT has given the page webglutPress.
export async function waitForFrames(page, count) {
  await page.waitForFunction(
    (n) => window.Module?.webglutPress !== undefined && Module._webglutSwapCount() >= n,
    { timeout: 60000 }, count);
}

// axe-core's audit of the page as it is now: each rule that it finds broken, with its impact
// and the elements that break it.
export async function auditFindings(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    await page.addScriptTag({ path: join(process.env.CUBEDEMO_AXE, 'axe.min.js') });
  }
  return page.evaluate(async () => (await window.axe.run(document)).violations.map((v) =>
    `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}
