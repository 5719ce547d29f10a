// The demo's page for every visitor, in chromium and in Firefox where the browsers differ: opened
// as a file, damaged or without its program, without WebGL, by keyboard alone, with a finger, at
// any width and device pixel ratio, hidden behind another tab, with a lost context, after a quit
// and many restarts, audited by axe-core in each of those states, and with many lines of output.
// Run by scripts/web_test.sh, as tests/web/web_test.mjs is.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';

import {
  auditFindings, kSite, openDemo, panelText, suiteBrowser, swapCount, waitForFrames,
} from './browser.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const statusText = (page) => page.$eval('#status', (e) => e.textContent);
const exitStatus = (page) => page.evaluate(() => document.body.dataset.exitStatus);
const pictureName = (page) => page.$eval('#canvas', (e) => e.getAttribute('aria-label'));
const kEnded = /^cubedemo ended with status 1\.$/;

async function waitForStatus(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.getElementById('status').textContent), { polling: 50, timeout: 30000 },
  pattern.source).catch(() => {});
  assert.match(await statusText(page), pattern);
}

// The program still runs: it draws, the status says so, and it has not ended.
async function assertRuns(page, when) {
  await waitForFrames(page, (await swapCount(page)) + 5);
  assert.match(await statusText(page), /^Running/, when);
  assert.equal(await exitStatus(page), undefined, when);
}

// Every key that the page's GLUT hands to the program, as (special, code), from here on.
const recordKeys = (page) => page.evaluate(() => {
  window.keysSent = [];
  const deliver = Module._webglutKey;
  const record = (special, code) => {
    window.keysSent.push([special, code]);
    deliver(special, code);
  };
  // The export binds itself on its first call, over whatever Module holds: the record stays.
  Object.defineProperty(Module, '_webglutKey', { get: () => record, set() {} });
});

// The page's controls, each as [name, key]: the button's name, and the first key that it sends,
// as puppeteer names it. The key-docs unit test holds the buttons to the key bindings.
const kSpecialKeyNames = {
  100: 'ArrowLeft', 101: 'ArrowUp', 102: 'ArrowRight', 103: 'ArrowDown', 104: 'PageUp',
  105: 'PageDown',
};
const controls = async (page) => (await page.$$eval('#keys button', (buttons) => buttons.map(
  (b) => [b.getAttribute('aria-label').replace(/:.*/, ''), b.dataset.special ?? null,
          b.dataset.codes ?? null])))
  .map(([name, special, codes]) => [name, special !== null ? kSpecialKeyNames[special]
    : String.fromCharCode(Number(codes.split(' ')[0]))]);
// The modes' keys: the controls' letters but stop's, reverse's and quit's.
const modeKeys = async (page) => (await controls(page)).map(([, key]) => key)
  .filter((key) => /^[a-z]$/.test(key) && !'srq'.includes(key));

// The canvas's pixels as WebGL has them after the demo's frame, less the top rows, where the
// frame rate changes; and whether a frame was drawn at all.
const picture = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight - 20;
    const pixels = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    done(Array.from(pixels));
  });
}));

// The page's context lost and given back by hand, as a browser does.
const loseContext = (page) => page.evaluate(() => {
  window.loseContext = document.getElementById('canvas').getContext('webgl')
    .getExtension('WEBGL_lose_context');
  window.loseContext.loseContext();
});
const restoreContext = (page) => page.evaluate(() => window.loseContext.restoreContext());

// The page's tab hidden behind another for the time given, with what is done while it is
// hidden, then shown again.
async function hideFor(browser, page, ms, whileHidden = async () => {}) {
  const other = await browser.newPage({ quiet: true });
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { polling: 50, timeout: 5000 });
  await whileHidden();
  await sleep(ms);
  await page.bringToFront();
  await page.waitForFunction(() => !document.hidden, { polling: 50, timeout: 5000 });
  await other.close();
}

// Counts the draws on the page's canvas, and those on any canvas that it replaced, holding on
// to none of them.
function countDraws() {
  window.draws = { current: 0, replaced: 0 };
  for (const name of ['drawArrays', 'drawElements']) {
    const draw = WebGLRenderingContext.prototype[name];
    WebGLRenderingContext.prototype[name] = function countedDraw(...args) {
      ++window.draws[this.canvas.isConnected ? 'current' : 'replaced'];
      return draw.apply(this, args);
    };
  }
}
const draws = (page) => page.evaluate(() => ({ ...window.draws }));

// The page's quit and its start again, by their buttons: the program that ended has given its
// WebGL context back to the browser.
async function quitAndStartAgain(page) {
  await (await page.$('#keys button[aria-label^="Q:"]')).click();
  await waitForStatus(page, kEnded);
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl')
    .isContextLost(), { polling: 50, timeout: 5000 });
  await (await page.$('#again')).click();
  await waitForFrames(page, 3);
}

// The page in a folder of its own with the program given, or none, opened as a file.
function pageFolder(program) {
  const folder = mkdtempSync(join(tmpdir(), 'cubedemo-page-'));
  copyFileSync(join(kSite, 'index.html'), join(folder, 'index.html'));
  if (program !== null) writeFileSync(join(folder, 'cubedemo.js'), program);
  return {
    url: pathToFileURL(join(folder, 'index.html')).href,
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

// The program as a download or an unzip may leave it, and what the page must say.
const kProgram = readFileSync(join(kSite, 'cubedemo.js'), 'latin1');
const kDamaged = /^cubedemo could not start: its program, cubedemo\.js, could not be run\b.*unzip the page again\.$/;
const kPrograms = [
  ['missing', null, /^cubedemo could not start: its program, cubedemo\.js, did not load; it must be beside this page\.$/],
  ['empty', '', kDamaged],
  ['cut short', kProgram.slice(0, kProgram.length / 2), kDamaged],
  ['with its WebAssembly damaged', kProgram.replace('base64,AGFzbQ', 'base64,AAAAAA'), kDamaged],
];

// Widths of the page in CSS pixels, at the device pixel ratio given: a zoom of 200% in a
// window of 640 pixels is a page of 320 at 2.
const kWidths = [
  { width: 240, ratio: 1 }, { width: 320, ratio: 1 }, { width: 320, ratio: 2 },
  { width: 2560, ratio: 1 },
];
const kRatios = [1, 1.25, 1.5, 2, 2.5, 3];
const kHiddenMilliseconds = [100, 500, 1000, 3000];
const kRestarts = 25;

// The canvas as the screen shows it, in device pixels: for each canvas pixel outside the
// frame's resize grip, whether it is a square of scale by scale equal device pixels.
async function unevenBlocks(page, scale) {
  const r = await page.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
  const shot = await page.screenshot({ clip: { x: r.left, y: r.top, width: r.width,
                                               height: r.height }, encoding: 'base64' });
  return page.evaluate((data, s) => new Promise((done) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const p = g.getImageData(0, 0, c.width, c.height).data;
      const grip = 20 * devicePixelRatio;
      let uneven = 0;
      for (let y = 0; y + s <= c.height; y += s) {
        for (let x = 0; x + s <= c.width; x += s) {
          if (x >= c.width - grip && y >= c.height - grip) continue;
          const first = (y * c.width + x) * 4;
          let even = true;
          for (let dy = 0; dy < s && even; ++dy) {
            for (let dx = 0; dx < s && even; ++dx) {
              const at = ((y + dy) * c.width + x + dx) * 4;
              for (let k = 0; k < 3; ++k) even &&= p[at + k] === p[first + k];
            }
          }
          if (!even) ++uneven;
        }
      }
      done({ uneven, width: c.width, height: c.height });
    };
    image.src = `data:image/png;base64,${data}`;
  }), shot, scale);
}

for (const backEnd of ['llvmpipe', 'firefox']) {
  const name = backEnd === 'firefox' ? 'Firefox' : 'chromium';
  describe(`the page in ${name}`, () => {
    const browser = suiteBrowser(backEnd);

    test('opened as a file, it draws and says it runs', async () => {
      const page = await openDemo(browser, pathToFileURL(resolve(kSite, 'index.html')).href);
      await waitForFrames(page, 10);
      await waitForStatus(page, /^Running/);
      await page.close();
    });

    for (const [damage, program, said] of kPrograms) {
      test(`its program ${damage}, the page says why, and what to do`, async () => {
        const folder = pageFolder(program);
        try {
          const page = await browser.newPage({ quiet: true });
          await page.goto(folder.url);
          await waitForStatus(page, said);
          assert.equal(await page.$eval('#again', (e) => e.hidden), false);
          assert.deepEqual(await page.$$eval('#keys button', (all) => all.filter((b) => !b.disabled)), []);
          assert.match(await pictureName(page), /could not run/);
          await page.close();
        } finally {
          folder.remove();
        }
      });
    }

    // Each keydown, whether the page kept its default from the browser, and the panel's line.
    test('only the keys the demo acts on, or that scroll, are kept from the browser', async () => {
      const page = await openDemo(browser);
      const cases = [
        [{ key: 'l' }, true, ''],
        [{ key: 'L' }, true, ''],
        [{ key: 'ArrowUp' }, true, ''],
        [{ key: 'PageDown' }, true, ''],
        [{ key: ' ' }, true, ''],
        [{ key: 'Home' }, true, 'SKP: No action for 106.\n'],
        [{ key: 'x' }, false, 'KP: No action for 120.\n'],
        [{ key: 'Enter' }, false, 'KP: No action for 13.\n'],
        [{ key: 'Tab' }, false, 'KP: No action for 9.\n'],
        [{ key: 'F5' }, false, 'SKP: No action for 5.\n'],
        [{ key: 'F11' }, false, 'SKP: No action for 11.\n'],
        [{ key: 'F12' }, false, 'SKP: No action for 12.\n'],
        [{ key: 'r', ctrlKey: true }, false, 'KP: No action for 18.\n'],
        [{ key: 'l', ctrlKey: true }, false, 'KP: No action for 12.\n'],
        [{ key: '+', ctrlKey: true }, false, 'KP: No action for 43.\n'],
        [{ key: '0', ctrlKey: true }, false, 'KP: No action for 48.\n'],
        [{ key: 'ArrowLeft', altKey: true }, false, ''],
        [{ key: 'i', metaKey: true }, false, 'KP: No action for 105.\n'],
      ];
      for (const [init, kept, line] of cases) {
        const before = await panelText(page);
        const prevented = await page.evaluate((i) => !document.getElementById('canvas')
          .dispatchEvent(new KeyboardEvent('keydown', { ...i, bubbles: true, cancelable: true })),
        init);
        assert.equal(prevented, kept, `${JSON.stringify(init)}: kept from the browser`);
        assert.equal(await panelText(page), before + line, `${JSON.stringify(init)}: its line`);
      }
      await page.close();
    });

    test('Tab moves the focus from the picture to the controls', async () => {
      const page = await openDemo(browser);
      await page.focus('#canvas');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.closest('#keys') !== null),
                   true);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
      await page.close();
    });

    test('a lost context stops the picture, and its restore draws as before', async () => {
      const page = await openDemo(browser);
      await page.focus('#canvas');
      // A still picture with every kind of GL object and state in use: every mode on, the
      // texture with its mipmaps and filter, the light, blending among them.
      for (const key of ['s', ...await modeKeys(page)]) await page.keyboard.press(key);
      await waitForFrames(page, (await swapCount(page)) + 5);
      const before = await picture(page);
      await loseContext(page);
      await waitForStatus(page, /WebGL context/);
      assert.doesNotMatch(await statusText(page), /Running/);
      const stopped = await swapCount(page);
      await sleep(300);
      assert.equal(await swapCount(page), stopped);
      await restoreContext(page);
      await waitForFrames(page, stopped + 5);
      await waitForStatus(page, /^Running/);
      const after = await picture(page);
      assert.equal(after.length, before.length);
      const differing = after.filter((value, i) => value !== before[i]).length;
      assert.equal(differing, 0, `${differing} channel values differ after the restore`);
      await page.close();
    });

    test('a quit says so for good, and the demo starts again without a reload', async () => {
      const page = await openDemo(browser);
      await page.evaluate(() => { window.sameDocument = true; });
      await page.focus('#canvas');
      await page.keyboard.press('q');
      await waitForStatus(page, kEnded);
      const again = await page.$('#again');
      assert.equal(await again.evaluate((e) => !e.hidden && e.textContent), 'Start again');
      // What is left to press is large enough for a finger, and nothing else looks live.
      const box = await again.boundingBox();
      assert.ok(box.width >= 44 && box.height >= 44, `Start again is ${box.width}x${box.height}`);
      assert.deepEqual(await page.$$eval('#keys button', (all) => all.filter((b) => !b.disabled)), []);
      assert.match(await pictureName(page), /ended/);
      // A context lost afterwards, the program's own or one sent to its canvas, is no news.
      await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const gl = canvas.getContext('webgl');
        if (!gl.isContextLost()) gl.getExtension('WEBGL_lose_context').loseContext();
        for (const type of ['webglcontextlost', 'webglcontextrestored']) {
          canvas.dispatchEvent(new Event(type, { cancelable: true }));
        }
      });
      await sleep(300);
      assert.match(await statusText(page), kEnded);
      await again.click();
      await waitForFrames(page, 5);
      await waitForStatus(page, /^Running/);
      assert.equal(await exitStatus(page), undefined);
      assert.equal(await page.evaluate(() => window.sameDocument), true);
      const banner = await panelText(page);
      assert.match(banner, /^\nTalvern Net/);
      await page.focus('#canvas');
      await page.keyboard.press('x');
      await page.waitForFunction((b) => document.getElementById('output').textContent !== b,
                                 { timeout: 5000 }, banner);
      assert.equal(await panelText(page), `${banner}KP: No action for 120.\n`);
      await page.keyboard.press('Escape');
      await waitForStatus(page, kEnded);
      assert.equal(await exitStatus(page), '1');
      await page.close();
    });

    // The program's own failure, as an error of the GL that it calls stands for: the run ends,
    // and says so, rather than stopping under a status that says it runs.
    test('a failure inside the program ends the run and says why', async () => {
      const page = await browser.newPage({ quiet: true });
      await page.goto(browser.url);
      await waitForFrames(page, 3);
      await waitForStatus(page, /^Running/);
      await page.evaluate(() => {
        WebGLRenderingContext.prototype.drawArrays = () => { throw new Error('the GL failed'); };
      });
      await waitForStatus(page, /^cubedemo failed: the GL failed$/);
      const stopped = await swapCount(page);
      await sleep(300);
      assert.equal(await swapCount(page), stopped);
      assert.equal(await page.$eval('#again', (e) => e.hidden), false);
      assert.deepEqual(await page.$$eval('#keys button', (all) => all.filter((b) => !b.disabled)), []);
      await page.close();
    });

    test(`${kRestarts} restarts: only the newest program draws, and each before let go of its context`,
         async (t) => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(countDraws);
      await page.goto(browser.url);
      await waitForFrames(page, 3);
      // The JS heap after the first restart and the last, where chromium can tell it.
      const heap = async () => {
        if (backEnd === 'firefox') return null;
        await (await page.createCDPSession()).send('HeapProfiler.collectGarbage');
        return (await page.metrics()).JSHeapUsedSize;
      };
      const heaps = [];
      for (let i = 0; i < kRestarts; ++i) {
        await quitAndStartAgain(page);
        if (i === 0 || i === kRestarts - 1) heaps.push(await heap());
      }
      await waitForStatus(page, /^Running/);
      const before = await draws(page);
      await sleep(500);
      const after = await draws(page);
      assert.ok(after.current > before.current, 'the newest program draws');
      assert.equal(after.replaced, 0);
      assert.match(await statusText(page), /^Running/);
      if (heaps[0] !== null) {
        t.diagnostic(`${name}: JS heap ${heaps[0]} bytes after the first restart, ` +
                     `${heaps[1]} after restart ${kRestarts}`);
      }
      await page.close();
    });

    test('an old canvas, its context lost or its events sent, changes nothing', async () => {
      const page = await openDemo(browser);
      const old = await page.$('#canvas');
      await old.evaluate((c) => {
        window.oldContext = c.getContext('webgl').getExtension('WEBGL_lose_context');
      });
      await (await page.$('#keys button[aria-label^="Q:"]')).click();
      await waitForStatus(page, kEnded);
      await (await page.$('#again')).click();
      await waitForFrames(page, 3);
      await waitForStatus(page, /^Running/);
      // The old context is lost as a browser loses it, unless its program has let it go.
      await old.evaluate((c) => {
        if (!c.getContext('webgl').isContextLost()) window.oldContext.loseContext();
        for (const type of ['webglcontextlost', 'webglcontextrestored']) {
          c.dispatchEvent(new Event(type, { cancelable: true }));
        }
      });
      await sleep(300);
      await assertRuns(page);
      assert.match(await pictureName(page), /spinning cube/);
      await page.close();
    });

    test('a hidden tab rests and comes back, for any time, again and again', async (t) => {
      const page = await openDemo(browser);
      for (const ms of kHiddenMilliseconds) {
        await hideFor(browser, page, ms);
        await assertRuns(page, `after ${ms} ms hidden`);
      }
      await hideFor(browser, page, 500, async () => {
        await loseContext(page);
        await sleep(200);
        await restoreContext(page);
      });
      await assertRuns(page, 'after a loss and a restore while hidden');
      await page.reload();
      await waitForFrames(page, 1);
      await hideFor(browser, page, 1000);
      await assertRuns(page, 'hidden after a reload');
      // Away to another page and back: from the back/forward cache, where the browser keeps it.
      await page.evaluate(() => { window.sameDocument = true; });
      await page.goto('about:blank');
      await sleep(1000);
      await page.evaluate(() => history.back());
      await page.waitForFunction(() => document.getElementById('status') !== null,
                                 { polling: 50, timeout: 10000 });
      t.diagnostic(`${name}: back ${await page.evaluate(() => window.sameDocument === true)
        ? 'from the back/forward cache' : 'as a new page'}`);
      await assertRuns(page, 'back from another page');
      await page.close();
    });

    for (const { width, ratio } of kWidths) {
      test(`${width} pixels wide at a ratio of ${ratio}: it runs, fits, and every control works`,
           async () => {
        const page = await browser.newPage();
        await page.setViewport({ width, height: 900, deviceScaleFactor: ratio });
        await page.goto(browser.url);
        await waitForFrames(page, 10);
        await assertRuns(page);
        const layout = await page.evaluate(() => new Promise((done) => {
          requestAnimationFrame(() => {
            const canvas = document.getElementById('canvas');
            const gl = canvas.getContext('webgl');
            done({
              page: document.documentElement.scrollWidth,
              canvas: canvas.getBoundingClientRect().toJSON(),
              frame: document.getElementById('frame').getBoundingClientRect().toJSON(),
              buffer: [canvas.width, canvas.height],
              viewport: [...gl.getParameter(gl.VIEWPORT)],
              text: parseFloat(getComputedStyle(document.getElementById('output')).fontSize),
            });
          });
        }));
        assert.ok(layout.page <= width, `the page is ${layout.page} pixels wide`);
        const { canvas, frame } = layout;
        assert.ok(canvas.left >= 0 && canvas.right <= width && canvas.right <= frame.right + 0.5 &&
                  canvas.bottom <= frame.bottom + 0.5, JSON.stringify(layout));
        assert.ok(Math.abs(canvas.width - canvas.height) < 1, 'the picture stays square');
        // What the program sees stays its window's 300 by 300.
        assert.deepEqual([layout.buffer, layout.viewport], [[300, 300], [0, 0, 300, 300]]);
        assert.ok(layout.text >= 12, `the panel's text is ${layout.text} pixels`);
        await recordKeys(page);
        const sent = [];
        for (const button of await page.$$('#keys button:not([aria-label^="Q:"])')) {
          const box = await button.boundingBox();
          assert.ok(box.x >= 0 && box.x + box.width <= width && box.height >= 44,
                    JSON.stringify(box));
          await button.click();
          sent.push(await button.evaluate((b) => Number((b.dataset.special ?? b.dataset.codes)
            .split(' ')[0])));
        }
        assert.deepEqual((await page.evaluate(() => window.keysSent)).map(([, code]) => code),
                         sent);
        await assertRuns(page);
        await page.close();
      });
    }

    // The nearest whole number of device pixels for each of the canvas's, at least 1.
    for (const ratio of kRatios) {
      const scale = Math.max(1, Math.round(ratio));
      test(`at a device pixel ratio of ${ratio} each canvas pixel is ${scale} by ${scale} device pixels`,
           async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 900, deviceScaleFactor: ratio });
        await page.goto(browser.url);
        await waitForFrames(page, 1);
        await page.focus('#canvas');
        await page.keyboard.press('t');  // the texture's sharp edges in every part of the picture
        await page.keyboard.press('s');
        await waitForFrames(page, (await swapCount(page)) + 3);
        const blocks = await unevenBlocks(page, scale);
        assert.deepEqual([blocks.width, blocks.height], [300 * scale, 300 * scale]);
        assert.equal(blocks.uneven, 0, `${blocks.uneven} canvas pixels are not whole blocks`);
        await page.close();
      });
    }

    test('axe-core finds nothing in any state of the page', async (t) => {
      const findings = {};
      const page = await openDemo(browser);
      await waitForStatus(page, /^Running/);
      findings.running = await auditFindings(page);
      await hideFor(browser, page, 200);
      await waitForStatus(page, /^Running/);
      findings['hidden and back'] = await auditFindings(page);
      await loseContext(page);
      await waitForStatus(page, /WebGL context/);
      findings['context lost'] = await auditFindings(page);
      await restoreContext(page);
      await waitForStatus(page, /^Running/);
      await page.focus('#canvas');
      await page.keyboard.press('q');
      await waitForStatus(page, kEnded);
      findings.ended = await auditFindings(page);
      await page.close();
      const folder = pageFolder(null);
      try {
        const failed = await browser.newPage({ quiet: true });
        await failed.goto(folder.url);
        await waitForStatus(failed, /could not start/);
        findings['could not start'] = await auditFindings(failed);
        await failed.close();
      } finally {
        folder.remove();
      }
      for (const [state, found] of Object.entries(findings)) {
        t.diagnostic(`axe-core in ${name}, ${state}: ${found.length} violations`);
      }
      assert.deepEqual(findings, { running: [], 'hidden and back': [], 'context lost': [],
                                   ended: [], 'could not start': [] });
    });
  });

  describe(`without WebGL in ${name}`, () => {
    const browser = suiteBrowser(backEnd, backEnd === 'firefox'
      ? { prefs: { 'webgl.disabled': true } } : { args: ['--disable-3d-apis'] });

    test('the page says that it needs WebGL, never that it runs, and offers nothing dead',
         async (t) => {
      const page = await browser.newPage();
      const said = [];
      await page.exposeFunction('noteStatus', (text) => said.push(text));
      await page.evaluateOnNewDocument(() => {
        document.addEventListener('DOMContentLoaded', () => {
          new MutationObserver(() => window.noteStatus(document.getElementById('status')
            .textContent)).observe(document.getElementById('status'), { childList: true });
        });
      });
      await page.goto(browser.url);
      await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
                                 { timeout: 30000 });
      assert.equal(await exitStatus(page), '20');
      assert.match(await statusText(page), /WebGL/);
      assert.equal(said.filter((text) => /Running/.test(text)).length, 0, said.join(' | '));
      assert.equal(await panelText(page), '');
      assert.deepEqual(await page.$$eval('#keys button', (all) => all.filter((b) => !b.disabled)), []);
      assert.match(await pictureName(page), /no WebGL/);
      const found = await auditFindings(page);
      t.diagnostic(`axe-core in ${name}, no WebGL: ${found.length} violations`);
      assert.deepEqual(found, []);
      await page.close();
    });
  });
}

describe('the page on a phone and for the keyboard, in chromium', () => {
  const browser = suiteBrowser('llvmpipe');

  test('on a 375 pixel phone every control fits, takes a finger, and sends its key', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 375, height: 667, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true });
    await page.goto(browser.url);
    await waitForFrames(page, 1);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 375));
    const canvas = await page.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
    assert.deepEqual([canvas.width, canvas.height], [300, 300]);
    assert.ok(canvas.left >= 0 && canvas.right <= 375);
    await recordKeys(page);
    const keyboard = [];
    const control = (name) => page.$(`#keys button[aria-label^="${name}:"]`);
    for (const [name, key] of await controls(page)) {
      const button = await control(name);
      assert.ok(button, `a control named ${name}: ...`);
      const box = await button.boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= 375, `the control for ${name} fits`);
      assert.ok(box.width >= 40 && box.height >= 40, `the control for ${name} takes a finger`);
      if (key === 'q') continue;  // tapped last
      await button.tap();
      await page.focus('#canvas');
      await page.keyboard.press(key);
      keyboard.push(key);
    }
    // Taps and keys alternate: each tap sent what its key sends.
    const sent = await page.evaluate(() => window.keysSent);
    assert.equal(sent.length, 2 * keyboard.length);
    for (let i = 0; i < keyboard.length; ++i) {
      assert.deepEqual(sent[2 * i], sent[2 * i + 1], `the control for ${keyboard[i]}`);
    }
    // Each was a key that the demo acts on: none printed a line.
    assert.doesNotMatch(await panelText(page), /No action/);
    await (await control('Q')).tap();
    await waitForStatus(page, kEnded);
    assert.equal(await exitStatus(page), '1');
    // After the end the only control is Start again, which has the focus of the Q it replaces,
    // and a reader hears that the keys are off.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    const q = await page.accessibility.snapshot({ root: await control('Q') });
    assert.equal(q.disabled, true);
    await page.close();
  });

  test('the focused picture shows a ring, and it and the controls have names', async () => {
    const page = await openDemo(browser);
    const ring = async () => {
      const r = await page.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
      // A strip just above the picture, where a ring shows and the picture does not.
      return page.screenshot({ clip: { x: r.left - 4, y: r.top - 4, width: r.width + 8,
                                       height: 4 }, encoding: 'base64' });
    };
    await page.evaluate(() => document.activeElement.blur());
    const without = await ring();
    await page.focus('#canvas');
    assert.notEqual(await ring(), without);
    const picture = await page.accessibility.snapshot({ root: await page.$('#canvas') });
    assert.match(picture.name, /cube/);
    const names = [];
    for (const button of await page.$$('#keys button')) {
      const node = await page.accessibility.snapshot({ root: button });
      names.push(`${node.role} ${node.name}`);
    }
    assert.deepEqual(names.map((n) => n.replace(/:.*/, '')),
                     (await controls(page)).map(([name]) => `button ${name}`));
    assert.ok(names.every((n) => /: \w/.test(n)), names.join(' | '));
    await page.close();
  });

  test('the panel keeps the newest 200 lines and scrolls, and the page does not grow', async () => {
    const page = await openDemo(browser);
    const height = () => page.evaluate(() => document.documentElement.scrollHeight);
    const first = await height();
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      for (let i = 0; i < 400; ++i) {
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key: i % 2 ? 'z' : 'x' }));
      }
      canvas.dispatchEvent(new KeyboardEvent('keydown', { key: 'y' }));
    });
    const lines = (await panelText(page)).split('\n').slice(0, -1);
    assert.equal(lines.length, 200);
    assert.equal(lines[199], 'KP: No action for 121.');
    assert.equal(lines[198], 'KP: No action for 122.');
    assert.equal(await height(), first);
    const panel = await page.$eval('#output', (e) => ({
      bottom: e.scrollTop + e.clientHeight >= e.scrollHeight - 1, scrolls: e.scrollHeight > e.clientHeight,
    }));
    assert.deepEqual(panel, { bottom: true, scrolls: true });
    await page.close();
  });
});
