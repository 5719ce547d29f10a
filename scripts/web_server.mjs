// The development server of the web build's site: the browser tests start it, and
// scripts/web.sh runs it for a person. Run as: node web_server.mjs FOLDER [PORT]; without PORT,
// or with an empty one, the environment's PORT, or 8080.
//
// It is strict, since a page of any other site in the same browser can send it requests: it
// listens on 127.0.0.1 only, and answers only a Host of 127.0.0.1 or localhost on its own port,
// so that a DNS name rebound to this machine reads nothing. It serves GET and HEAD of the
// regular files inside FOLDER alone, every path resolved, symbolic links too, before it is
// opened. Every request gets a readable answer at once, and then the connection closes: one
// that does not parse, a CONNECT, a line too long or a head too large, without waiting for
// more. Node's HTTP server holds a request of blank lines until its time-out and drops a
// CONNECT unanswered, so the requests are read here.
import { createServer } from 'node:net';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

// WebAssembly must come as application/wasm, or the browser compiles it the slow way and says so.
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
const kReasons = {
  200: 'OK', 400: 'Bad Request', 404: 'Not Found', 405: 'Method Not Allowed', 408: 'Request Timeout',
  414: 'URI Too Long', 421: 'Misdirected Request', 431: 'Request Header Fields Too Large',
  505: 'HTTP Version Not Supported',
};
const kMaxLine = 8192;  // the request line, as most servers take it
const kMaxHead = 16384;  // the request line and its header fields, as Node's own server
const kIdleMilliseconds = 10000;  // a connection that sends no request in time gets 408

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
  return join(root, ...named, ...(last ? ['index.html'] : []));
}

// The bytes of a regular file inside root, as its real path says, links resolved; else null.
async function contents(root, file) {
  try {
    const real = await realpath(file);
    if (!real.startsWith(root + sep) || !(await stat(real)).isFile()) return null;
    return { body: await readFile(real), type: kTypes[extname(real)] ?? 'application/octet-stream' };
  } catch {
    return null;
  }
}

// The whole answer, its head and its body; HEAD's has the head alone.
function response(status, { body = Buffer.from(`${kReasons[status].toLowerCase()}\n`),
  type = 'text/plain; charset=utf-8', head = false, extra = {} } = {}) {
  const fields = {
    'Content-Type': type,
    'Content-Length': body.length,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    Connection: 'close',
    ...extra,
  };
  const lines = [`HTTP/1.1 ${status} ${kReasons[status]}`,
    ...Object.entries(fields).map(([name, value]) => `${name}: ${value}`), '', ''];
  return head ? Buffer.from(lines.join('\r\n'), 'latin1')
    : Buffer.concat([Buffer.from(lines.join('\r\n'), 'latin1'), body]);
}

// The answer to one request's head: its request line and header fields, as latin1 text.
async function answer(root, port, lines) {
  const request = /^([!#$%&'*+.^_`|~0-9A-Za-z-]+) (\S+) HTTP\/(\d)\.(\d)$/.exec(lines[0]);
  if (!request) return response(400);
  const [, method, target, major] = request;
  if (major !== '1') return response(505);
  const head = method === 'HEAD';
  if (method !== 'GET' && !head) return response(405, { extra: { Allow: 'GET, HEAD' } });
  const hosts = [];
  for (const line of lines.slice(1)) {
    const field = /^([!#$%&'*+.^_`|~0-9A-Za-z-]+):[ \t]*(.*?)[ \t]*$/.exec(line);
    if (!field) return response(400, { head });
    if (field[1].toLowerCase() === 'host') hosts.push(field[2].toLowerCase());
  }
  if (hosts.length !== 1) return response(400, { head });
  const ours = ['127.0.0.1', 'localhost'].flatMap((name) =>
    (port === 80 ? [name, `${name}:80`] : [`${name}:${port}`]));
  if (!ours.includes(hosts[0])) return response(421, { head });
  if (!target.startsWith('/')) return response(400, { head });
  const file = fileFor(root, target.replace(/[?#].*$/s, ''));
  if (file === null) return response(400, { head });
  const found = await contents(root, file);
  return found === null ? response(404, { head }) : response(200, { ...found, head });
}

// One connection: one request read, answered and closed. What the client still sends after
// the answer is read and dropped, so that it is not reset while it writes.
function connection(root, port, socket) {
  let text = '';
  let done = false;
  const finish = (bytes) => {
    done = true;
    socket.end(bytes);
    socket.setTimeout(kIdleMilliseconds, () => socket.destroy());
  };
  socket.setTimeout(kIdleMilliseconds, () => {
    if (!done) finish(response(408));
  });
  socket.on('error', () => socket.destroy());
  // A client that stops sending before its request is whole has sent a malformed one.
  socket.on('end', () => {
    if (!done) finish(response(400));
  });
  socket.on('data', (chunk) => {
    if (done) return;
    text += chunk.toString('latin1');
    // A server ignores one empty line before a request line; a second is an empty request line.
    if (text === '\r') return;
    const start = /^\r?\n/.exec(text)?.[0].length ?? 0;
    const head = text.slice(start);
    const lineEnd = head.indexOf('\n');
    const end = /\r?\n\r?\n/.exec(head);
    if (lineEnd < 0 ? head.length > kMaxLine : lineEnd > kMaxLine) {
      finish(response(414));
    } else if (/^\r?\n/.test(head)) {
      finish(response(400));
    } else if (end === null ? head.length > kMaxHead : end.index > kMaxHead) {
      finish(response(431));
    } else if (end !== null) {
      done = true;
      answer(root, port, head.slice(0, end.index).split(/\r?\n/)).then(finish);
    }
  });
}

// Resolves with the listening server and its address, http://127.0.0.1:PORT/; rejects for a
// folder that is not there, or a port that cannot be listened on.
export async function serve(folder, port = 0) {
  const root = await realpath(folder);
  if (!(await stat(root)).isDirectory()) throw Object.assign(new Error(folder), { code: 'ENOTDIR' });
  const server = createServer({ allowHalfOpen: true });
  await new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolvePromise);
  });
  const listening = server.address().port;
  server.on('connection', (socket) => connection(root, listening, socket));
  return { server, url: `http://127.0.0.1:${listening}/` };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] || '.';
  const given = process.argv[3] || process.env.PORT || '8080';
  const port = /^[0-9]{1,5}$/.test(given) ? Number(given) : 0;
  if (port < 1 || port > 65535) {
    console.error(`cubedemo: the port must be a decimal number from 1 to 65535, not "${given}".`);
    process.exit(2);
  }
  try {
    const { url } = await serve(folder, port);
    console.log(`cubedemo: serving ${folder} at ${url} (Ctrl+C stops)`);
  } catch (e) {
    if (e.code === 'ENOENT' || e.code === 'ENOTDIR') {
      console.error(`cubedemo: there is no folder ${folder} to serve; build it first (scripts/web.sh).`);
    } else if (e.code === 'EADDRINUSE') {
      console.error(`cubedemo: port ${port} on 127.0.0.1 is in use; give another one (scripts/web.sh PORT).`);
    } else {
      console.error(`cubedemo: cannot serve on port ${port}: ${e.message}.`);
    }
    process.exit(1);
  }
}
