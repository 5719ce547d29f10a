// A static file server for the web build, on 127.0.0.1 only: the browser tests start it, and
// scripts/web.sh runs it for a person. Run as: node web_server.mjs FOLDER [PORT]; without PORT,
// the environment's PORT, or 8080. A malformed address gets 400, and nothing outside FOLDER is
// served, however its name is written.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

// WebAssembly must come as application/wasm, or the browser compiles it the slow way and says so.
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// The file that a request's path names inside root, or null for one that names none there: a
// path that does not decode, or whose decoded segments hold a separator, a NUL or a "..".
function fileFor(root, pathname) {
  const segments = [];
  for (const raw of pathname.split('/').slice(1)) {
    let segment;
    try {
      segment = decodeURIComponent(raw);
    } catch {
      return null;
    }
    if (segment.includes('/') || segment.includes('\\') || segment.includes('\0') ||
        segment === '..') {
      return null;
    }
    segments.push(segment === '' || segment === '.' ? null : segment);
  }
  const named = segments.filter((s) => s !== null);
  const last = segments.length === 0 || segments[segments.length - 1] === null;
  const file = resolve(root, ...named, ...(last ? ['index.html'] : []));
  return file.startsWith(root + sep) ? file : null;
}

function answer(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(`${text}\n`);
}

// Resolves with the listening server and its address, http://127.0.0.1:PORT/.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let pathname;
    try {
      pathname = new URL(request.url, 'http://x').pathname;
    } catch {
      answer(response, 400, 'bad request');
      return;
    }
    const file = fileFor(root, pathname);
    if (file === null) {
      answer(response, 400, 'bad request');
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      answer(response, 404, 'not found');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () =>
      resolvePromise({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] ?? '.';
  const port = Number(process.argv[3] ?? process.env.PORT ?? 8080);
  try {
    const { url } = await serve(folder, port);
    console.log(`cubedemo: serving ${folder} at ${url} (Ctrl+C stops)`);
  } catch (e) {
    console.error(e.code === 'EADDRINUSE'
      ? `cubedemo: port ${port} on 127.0.0.1 is in use; give another one (scripts/web.sh PORT).`
      : `cubedemo: cannot serve on port ${port}: ${e.message}.`);
    process.exit(1);
  }
}
