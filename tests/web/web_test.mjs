// The web build in headless chromium, and the frames in Firefox too: the scripted session's
// frames against the Linux build's, the page's banner, keys, resize, hidden rest and quit, and
// no error anywhere on the way. Run by scripts/web_test.sh, which builds both sides and installs
// puppeteer-core; tests/web/page_test.mjs has the page's other visitors.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  browserFrames, frameDifferences, kBanner, kTitle, linuxFrames, openDemo, panelText, suiteBrowser,
  swapCount, waitForFrames,
} from './browser.mjs';

const kTolerance = 2;  // of 255, per channel: the browser's WebGL is not Mesa's own GL

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The first size, one wider than high where the captured font is used, and one too small for
// the capture, where the overlay goes glyph by glyph through the font's bitmaps.
const kSessions = [
  { geometry: null, width: 300, height: 300 },
  { geometry: '400x240', width: 400, height: 240 },
  { geometry: '200x150', width: 200, height: 150 },
];

for (const backEnd of ['llvmpipe', 'swiftshader', 'firefox']) {
  describe(`frames on ${backEnd}`, () => {
    const browser = suiteBrowser(backEnd);

    for (const session of kSessions) {
      const name = session.geometry ?? '300x300';
      test(`${name}: every frame as Linux draws it`, async (t) => {
        const linux = linuxFrames(session.geometry);
        const web = await browserFrames(browser, session.geometry);
        assert.equal(web.status, 0);
        const frameBytes = session.width * session.height * 4;
        assert.equal(web.frames.length, linux.length);
        assert.equal(linux.length % frameBytes, 0);
        const differences = frameDifferences(linux, web.frames, frameBytes, kTolerance);
        const worst = Math.max(...differences.map((d) => d.max));
        const over = differences.reduce((sum, d) => sum + d.over, 0);
        t.diagnostic(`${backEnd} ${name}: ${differences.length} frames, largest difference ` +
                     `${worst}, ${over} channel values beyond ${kTolerance}; per frame: ` +
                     differences.map((d) => d.max).join(' '));
        // SwiftShader rasterises edges by rules of its own: its figures are reported only.
        if (backEnd !== 'swiftshader') {
          assert.ok(worst <= kTolerance, `a frame differs by ${worst} of 255`);
        }
      });
    }
  });
}

// Every GLUT bitmap font, drawn glyph by glyph as freeglut on Linux draws it, from freeglut's
// own font data, and captured and proven as the overlay's font is at start-up: the session ends
// with the number of fonts whose proof failed.
for (const backEnd of ['llvmpipe', 'firefox']) {
  describe(`fonts on ${backEnd}`, () => {
    const browser = suiteBrowser(backEnd);

    test('every GLUT bitmap font as Linux draws it, and proven', async () => {
      const linux = linuxFrames('400x300', 'font_session');
      const web = await browserFrames(browser, '400x300', 'font_session');
      assert.equal(web.status, 0, 'the fonts whose proof failed');
      assert.equal(web.frames.length, linux.length);
      assert.equal(linux.length, 7 * 400 * 300 * 4);
      const differences = frameDifferences(linux, web.frames, 400 * 300 * 4, 0);
      assert.deepEqual(differences.map((d) => d.max), differences.map(() => 0));
    });
  });
}

describe('the page', () => {
  const browser = suiteBrowser('llvmpipe');

  test('the title, the banner in the panel, frames from the browser', async () => {
    const page = await openDemo(browser);
    assert.equal(await page.title(), kTitle);
    assert.equal(await panelText(page), kBanner);
    const before = await swapCount(page);
    await waitForFrames(page, before + 10);
    await page.close();
  });

  test('keys without a binding are reported as freeglut reports them', async () => {
    const page = await openDemo(browser);
    await page.focus('#canvas');
    // One key or chord, then the panel's line for it.
    const keys = [
      [['x'], 'KP: No action for 120.'],
      [['Shift', 'Z'], 'SKP: No action for 112.\nKP: No action for 90.'],
      [['Delete'], 'KP: No action for 127.'],
      [['Backspace'], 'KP: No action for 8.'],
      [['Tab'], 'KP: No action for 9.'],
      [['Enter'], 'KP: No action for 13.'],
      [['Control', 'c'], 'SKP: No action for 114.\nKP: No action for 3.'],
      [['F1'], 'SKP: No action for 1.'],
      [['Home'], 'SKP: No action for 106.'],
      [['Insert'], 'SKP: No action for 108.'],
    ];
    let expected = kBanner;
    for (const [chord, lines] of keys) {
      for (const key of chord) await page.keyboard.down(key);
      for (const key of [...chord].reverse()) await page.keyboard.up(key);
      // Tab moves the focus on, as on any page; the next keys are the canvas's again.
      if (chord[0] === 'Tab') await page.focus('#canvas');
      expected += `${lines}\n`;
    }
    await page.waitForFunction((text) => document.getElementById('output').textContent === text,
                               { timeout: 5000 }, expected).catch(() => {});
    assert.equal(await panelText(page), expected);
    // Bound keys print nothing, and the program still runs.
    for (const key of ['l', 'T', ' ', 'ArrowLeft', 'PageUp', 'm']) await page.keyboard.press(key);
    await waitForFrames(page, (await swapCount(page)) + 3);
    assert.equal(await panelText(page), expected);
    await page.close();
  });

  for (const key of ['q', 'Q', 'Escape']) {
    test(`${key} ends the demo with status 1 and stops the loop`, async () => {
      const page = await openDemo(browser);
      await page.focus('#canvas');
      await page.keyboard.press(key);
      await page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
                                 { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), '1');
      assert.equal(await page.$eval('#status', (e) => e.textContent),
                   'cubedemo ended with status 1.');
      const ended = await swapCount(page);
      await sleep(300);
      assert.equal(await swapCount(page), ended);
      assert.equal(await panelText(page), kBanner);
      await page.close();
    });
  }

  test('a resized canvas reaches the reshape callback and is drawn at its new size', async () => {
    const page = await openDemo(browser);
    // The status panel's top-left pixel sits 5 pixels below the window's top edge.
    const panelPixel = () => page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => {
        const gl = document.getElementById('canvas').getContext('webgl');
        const pixel = new Uint8Array(4);
        gl.readPixels(5, gl.drawingBufferHeight - 5, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        resolve({ pixel: [...pixel], viewport: [...gl.getParameter(gl.VIEWPORT)],
                  size: [gl.drawingBufferWidth, gl.drawingBufferHeight] });
      });
    }));
    const first = await panelPixel();
    assert.deepEqual(first.size, [300, 300]);
    await page.evaluate(() => {
      const frame = document.getElementById('frame');
      frame.style.width = '420px';
      frame.style.height = '260px';
    });
    await page.waitForFunction(() => document.getElementById('canvas').width === 420,
                               { timeout: 5000 });
    await waitForFrames(page, (await swapCount(page)) + 2);
    const resized = await panelPixel();
    assert.deepEqual(resized.size, [420, 260]);
    assert.deepEqual(resized.viewport, [0, 0, 420, 260]);
    assert.deepEqual(resized.pixel, first.pixel);
    await page.close();
  });

  test('a hidden page draws nothing and rests, and draws again when shown', async () => {
    const page = await openDemo(browser);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
    await sleep(200);
    const frames = await swapCount(page);
    const start = await page.metrics();
    await sleep(2000);
    const end = await page.metrics();
    assert.equal(await swapCount(page), frames);
    // The renderer's own work in those 2 seconds: a few milliseconds of housekeeping at most.
    const busy = end.TaskDuration - start.TaskDuration;
    assert.ok(busy < 0.04, `the hidden page was busy for ${busy} s of 2`);
    await page.bringToFront();
    await waitForFrames(page, frames + 5);
    await other.close();
    await page.close();
  });
});
