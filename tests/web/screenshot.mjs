// The README's picture of the page: the demo in headless chromium on llvmpipe, textured and
// lit, with its banner and one unbound key's line in the panel. The page draws a frame only when
// this script lets it, so that the picture is the same frame, and the same bytes, every run:
// fewer than 100 frames, so the frame-rate figure stays at its first value.
// node screenshot.mjs FILE.png
import { kTitle, openBrowser, swapCount, waitForFrames } from './browser.mjs';

// The page's requestAnimationFrame held back: window.allowFrames(n) lets n more frames run.
function holdFrames() {
  const browserFrame = window.requestAnimationFrame.bind(window);
  let allowed = 0;
  let asked = false;
  let waiting = [];
  const run = (time) => {
    asked = false;
    if (allowed === 0) return;
    --allowed;
    const due = waiting;
    waiting = [];
    for (const callback of due) callback(time);
  };
  const ask = () => {
    if (!asked && allowed > 0 && waiting.length > 0) {
      asked = true;
      browserFrame(run);
    }
  };
  window.requestAnimationFrame = (callback) => {
    waiting.push(callback);
    ask();
    return waiting.length;
  };
  window.allowFrames = (count) => {
    allowed += count;
    ask();
  };
}

async function drawFrames(page, count) {
  const swaps = (await swapCount(page)) + count;
  await page.evaluate((n) => window.allowFrames(n), count);
  await waitForFrames(page, swaps);
}

// The page's own drawing done on the processor: on the GPU path the buttons' rounded corners
// came out a few pixels different from run to run.
const browser = await openBrowser('llvmpipe', { args: ['--disable-gpu-rasterization'] });
const page = await browser.newPage();
await page.evaluateOnNewDocument(holdFrames);
await page.setViewport({ width: 560, height: 780 });
await page.goto(browser.url);
await waitForFrames(page, 0);
await drawFrames(page, 1);
await page.focus('#canvas');
// The keys take effect at once; the unbound one's line shows that all three have.
for (const key of ['t', 'l', 'x']) await page.keyboard.press(key);
await page.waitForFunction(() =>
  document.getElementById('output').textContent.includes('KP: No action for 120.'));
await drawFrames(page, 40);
if ((await swapCount(page)) !== 41) throw new Error('the page drew more frames than it was let');
await page.screenshot({ path: process.argv[2] });
const problems = browser.problems();
if (problems.length > 0) throw new Error(problems.join('\n'));
console.log(`${kTitle}: ${process.argv[2]}`);
await browser.close();
