// The demo's page for every visitor, in chromium and in Firefox where the browsers differ: opened
// as a file, without WebGL, by keyboard alone, with a finger, with a lost context, after a quit,
// and with many lines of output. Run by scripts/web_test.sh, as tests/web/web_test.mjs is.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';

import {
  kWebBuild, openDemo, panelText, suiteBrowser, swapCount, waitForFrames,
} from './browser.mjs';

const statusText = (page) => page.$eval('#status', (e) => e.textContent);
const exitStatus = (page) => page.evaluate(() => document.body.dataset.exitStatus);

async function waitForStatus(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.getElementById('status').textContent), { timeout: 30000 }, pattern.source)
    .catch(() => {});
  assert.match(await statusText(page), pattern);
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

for (const backEnd of ['llvmpipe', 'firefox']) {
  describe(`the page in ${backEnd === 'firefox' ? 'Firefox' : 'chromium'}`, () => {
    const browser = suiteBrowser(backEnd);

    test('opened as a file, it draws and says it runs', async () => {
      const page = await openDemo(browser, pathToFileURL(resolve(kWebBuild, 'index.html')).href);
      await waitForFrames(page, 10);
      await waitForStatus(page, /^Running/);
      await page.close();
    });

    test('without its program, the page says why', async () => {
      const folder = mkdtempSync(join(tmpdir(), 'cubedemo-page-'));
      try {
        copyFileSync(join(kWebBuild, 'index.html'), join(folder, 'index.html'));
        const page = await browser.newPage({ quiet: true });
        await page.goto(pathToFileURL(join(folder, 'index.html')).href);
        await waitForStatus(page, /could not start: .*cubedemo\.js/);
        await page.close();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });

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
      await page.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl')
          .getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await waitForStatus(page, /WebGL context/);
      assert.doesNotMatch(await statusText(page), /Running/);
      const stopped = await swapCount(page);
      await new Promise((done) => setTimeout(done, 300));
      assert.equal(await swapCount(page), stopped);
      await page.evaluate(() => window.loseContext.restoreContext());
      await waitForFrames(page, stopped + 5);
      await waitForStatus(page, /^Running/);
      const after = await picture(page);
      assert.equal(after.length, before.length);
      const differing = after.filter((value, i) => value !== before[i]).length;
      assert.equal(differing, 0, `${differing} channel values differ after the restore`);
      await page.close();
    });

    test('a quit says so, and the demo starts again without a reload', async () => {
      const page = await openDemo(browser);
      await page.evaluate(() => { window.sameDocument = true; });
      await page.focus('#canvas');
      await page.keyboard.press('q');
      await waitForStatus(page, /^cubedemo ended with status 1\.$/);
      const again = await page.$('#again');
      assert.equal(await again.evaluate((e) => !e.hidden && e.textContent), 'Start again');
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
      await waitForStatus(page, /^cubedemo ended with status 1\.$/);
      assert.equal(await exitStatus(page), '1');
      await page.close();
    });
  });

  describe(`without WebGL in ${backEnd === 'firefox' ? 'Firefox' : 'chromium'}`, () => {
    const browser = suiteBrowser(backEnd, backEnd === 'firefox'
      ? { prefs: { 'webgl.disabled': true } } : { args: ['--disable-3d-apis'] });

    test('the page says that it needs WebGL, and never that it runs', async () => {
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
    await waitForStatus(page, /^cubedemo ended with status 1\.$/);
    assert.equal(await exitStatus(page), '1');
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

  test('at a device pixel ratio of 2 the picture is scaled without smoothing', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 600, height: 700, deviceScaleFactor: 2 });
    await page.goto(browser.url);
    await waitForFrames(page, 1);
    await page.focus('#canvas');
    await page.keyboard.press('t');  // the texture's sharp edges in every part of the picture
    await waitForFrames(page, (await swapCount(page)) + 3);
    const r = await page.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
    const shot = await page.screenshot({ clip: { x: r.left, y: r.top, width: r.width,
                                                 height: r.height }, encoding: 'base64' });
    // Each of the picture's pixels must be a square of 2 by 2 equal device pixels.
    const blended = await page.evaluate((data) => new Promise((done) => {
      const image = new Image();
      image.onload = () => {
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        const p = g.getImageData(0, 0, c.width, c.height).data;
        let count = 0;
        for (let y = 0; y + 1 < c.height; y += 2) {
          for (let x = 0; x + 1 < c.width; x += 2) {
            if (x >= c.width - 40 && y >= c.height - 40) continue;  // the frame's resize grip
            const at = (dx, dy) => ((y + dy) * c.width + x + dx) * 4;
            for (let k = 0; k < 3; ++k) {
              if (p[at(0, 0) + k] !== p[at(1, 0) + k] || p[at(0, 0) + k] !== p[at(0, 1) + k] ||
                  p[at(0, 0) + k] !== p[at(1, 1) + k]) {
                ++count;
                break;
              }
            }
          }
        }
        done({ count, width: c.width });
      };
      image.src = `data:image/png;base64,${data}`;
    }), shot);
    assert.equal(blended.width, 600);
    assert.equal(blended.count, 0, `${blended.count} pixels were smoothed`);
    await page.close();
  });
});
