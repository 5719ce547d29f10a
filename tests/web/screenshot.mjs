// The README's picture of the page: the demo in headless chromium on llvmpipe, textured and
// lit, with its banner and one unbound key's line in the panel. node screenshot.mjs FILE.png
import { kTitle, openBrowser, openDemo, swapCount, waitForFrames } from './browser.mjs';

const browser = await openBrowser('llvmpipe');
const page = await openDemo(browser);
await page.setViewport({ width: 560, height: 780 });
await page.focus('#canvas');
for (const key of ['t', 'l', 'x']) await page.keyboard.press(key);
await waitForFrames(page, (await swapCount(page)) + 30);
await page.screenshot({ path: process.argv[2] });
console.log(`${kTitle}: ${process.argv[2]}`);
await browser.close();
