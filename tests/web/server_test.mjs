// The development server (scripts/web_server.mjs, run by scripts/web.sh) as a person runs it,
// and as a page of another site or a careless client may meet it: it serves the site's files
// alone, resolves every path and link inside its folder, answers only its own Host, GET and
// HEAD alone, every request at once and readably, and says in one sentence what is wrong with
// its port or its folder.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

const kServer = new URL('../../scripts/web_server.mjs', import.meta.url).pathname;
const kWebScript = new URL('../../scripts/web.sh', import.meta.url).pathname;

// A command in a process of its own, with its output and the first address it prints; ended by
// stop().
function start(command, args, env = {}) {
  const child = spawn(command, args, { env: { ...process.env, ...env },
                                       stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '', stderr = '';
  child.stdout.on('data', (d) => { stdout += d; });
  child.stderr.on('data', (d) => { stderr += d; });
  const ended = new Promise((done) => child.on('exit', (code) => done(code)));
  const listening = new Promise((done, fail) => {
    child.stdout.on('data', () => {
      const url = /http:\/\/127\.0\.0\.1:\d+\//.exec(stdout);
      if (url) done(url[0]);
    });
    ended.then((code) => fail(new Error(`the server ended with ${code}: ${stderr}`)));
  });
  listening.catch(() => {});  // a server that is meant to fail is waited for by ended
  return { listening, ended, output: () => ({ stdout, stderr }), stop: () => child.kill() };
}
const startServer = (args, env) => start(process.execPath, [kServer, ...args], env);

// A port that nothing listens on, as the system hands one out.
async function freePort() {
  const holder = createServer();
  await new Promise((done) => holder.listen(0, '127.0.0.1', done));
  const { port } = holder.address();
  await new Promise((done) => holder.close(done));
  return port;
}

// A request for the path exactly as written, not as a URL parser would tidy it, with the
// method and header fields given.
const get = (url, path, { method = 'GET', headers = {} } = {}) => new Promise((done, fail) => {
  const { hostname, port } = new URL(url);
  request({ hostname, port, path, method, headers }, (response) => {
    let body = '';
    response.on('data', (d) => { body += d; });
    response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                    body }));
  }).on('error', fail).end();
});

// Bytes sent as they are on a connection of their own: what came back, how soon, and whether
// the connection was reset.
const raw = (url, bytes) => new Promise((done) => {
  const { port } = new URL(url);
  const socket = connect(port, '127.0.0.1');
  const begun = Date.now();
  let text = '', error = null;
  socket.on('data', (d) => { text += d.toString('latin1'); });
  socket.on('error', (e) => { error = e.code; });
  socket.on('close', () => done({ text, error, milliseconds: Date.now() - begun }));
  socket.setTimeout(5000, () => socket.destroy());
  socket.write(bytes);
});

describe('the development server', () => {
  let folder, server, url, port;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'cubedemo-server-'));
    mkdirSync(join(folder, 'site', 'sub'), { recursive: true });
    mkdirSync(join(folder, 'outside'));
    writeFileSync(join(folder, 'site', 'index.html'), 'the page\n');
    writeFileSync(join(folder, 'site', 'sub', 'inside.txt'), 'inside\n');
    writeFileSync(join(folder, 'secret.txt'), 'outside\n');
    writeFileSync(join(folder, 'outside', 'secret.txt'), 'outside\n');
    symlinkSync(join(folder, 'secret.txt'), join(folder, 'site', 'link.txt'));
    symlinkSync('../secret.txt', join(folder, 'site', 'relative.txt'));
    symlinkSync(join(folder, 'outside'), join(folder, 'site', 'away'));
    symlinkSync('sub/inside.txt', join(folder, 'site', 'within.txt'));
    port = await freePort();
    server = startServer([join(folder, 'site'), String(port)]);
    url = await server.listening;
  });
  after(() => {
    server.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  test('a malformed address gets 400, and the server goes on', async () => {
    for (const path of ['/%E0%A4%A', '/%', '/index.html%C0']) {
      assert.equal((await get(url, path)).status, 400, path);
    }
    const { status, body } = await get(url, '/');
    assert.deepEqual({ status, body }, { status: 200, body: 'the page\n' });
  });

  test('nothing outside the folder is served, however it is named or linked', async () => {
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E/secret.txt',
                        '/..%2Fsecret.txt', '/%2e%2e%2fsecret.txt', '/sub/..%2F..%2Fsecret.txt',
                        '/sub/%2e%2e/%2e%2e/secret.txt', '/..%5Csecret.txt', '/%2Fsecret.txt',
                        '/link.txt', '/relative.txt', '/away/secret.txt', '/away/']) {
      const { status, body } = await get(url, path);
      assert.ok(status >= 400, `${path}: ${status}`);
      assert.doesNotMatch(body, /outside/, path);
    }
    assert.equal((await get(url, '/within.txt')).body, 'inside\n');
  });

  test('only a Host of 127.0.0.1 or localhost on its port is answered', async () => {
    const cases = [
      [`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], [`LocalHost:${port}`, 200],
      ['127.0.0.1', 421], [`localhost:${port + 1}`, 421], [`rebound.example:${port}`, 421],
      [`127.0.0.1.rebound.example:${port}`, 421], [`[::1]:${port}`, 421],
    ];
    for (const [host, expected] of cases) {
      const { status, body } = await get(url, '/', { headers: { Host: host } });
      assert.equal(status, expected, host);
      if (expected !== 200) assert.doesNotMatch(body, /the page/, host);
    }
    for (const [name, head] of [['none', ''], ['two', `Host: 127.0.0.1:${port}\r\nHost: localhost:${port}\r\n`]]) {
      const { text } = await raw(url, `GET / HTTP/1.1\r\n${head}\r\n`);
      assert.match(text, /^HTTP\/1\.1 400 /, `${name} Host`);
    }
  });

  test('GET and HEAD are answered, and every other method gets 405 with Allow', async () => {
    const head = await get(url, '/', { method: 'HEAD' });
    assert.deepEqual([head.status, head.headers['content-length'], head.body], [200, '9', '']);
    for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS', 'TRACE']) {
      const { status, headers, body } = await get(url, '/', { method });
      assert.deepEqual([status, headers.allow], [405, 'GET, HEAD'], method);
      assert.doesNotMatch(body, /the page/, method);
    }
  });

  test('every request gets a readable answer at once, and no reset', async () => {
    const cases = [
      ['CONNECT', `CONNECT rebound.example:443 HTTP/1.1\r\nHost: rebound.example:443\r\n\r\n`, 405],
      ['blank lines', '\r\n\r\n\r\n\r\n', 400],
      ['bare blank lines', '\n\n\n', 400],
      ['no request line', 'HTTP/1.1\r\n\r\n', 400],
      ['a 70 KB path', `GET /${'a'.repeat(70000)} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`, 414],
      ['a 100 KB header', `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX: ${'a'.repeat(100000)}\r\n\r\n`, 431],
      ['HTTP/2', 'PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n', 505],
    ];
    for (const [name, bytes, status] of cases) {
      const { text, error, milliseconds } = await raw(url, bytes);
      assert.match(text, new RegExp(`^HTTP/1\\.1 ${status} [A-Za-z ]+\\r\\n`), name);
      assert.equal(error, null, name);
      assert.ok(milliseconds < 2000, `${name}: answered after ${milliseconds} ms`);
    }
  });

  test('a port in use is one sentence naming it, and a failure', async () => {
    const holder = createServer();
    await new Promise((done) => holder.listen(0, '127.0.0.1', done));
    const { port: taken } = holder.address();
    try {
      const second = startServer([folder, String(taken)]);
      assert.equal(await second.ended, 1);
      const { stdout, stderr } = second.output();
      assert.equal(stdout, '');
      assert.match(stderr, new RegExp(`^cubedemo: port ${taken} [^\\n]*\\.\\n$`));
    } finally {
      holder.close();
    }
  });

  test('without a port argument, the environment\'s PORT is the port', async () => {
    const free = await freePort();
    const byPort = startServer([folder], { PORT: String(free) });
    try {
      assert.equal(await byPort.listening, `http://127.0.0.1:${free}/`);
    } finally {
      byPort.stop();
    }
  });

  // Whether 8080 is free on this machine or not, the server takes it, or names it as in use.
  test('an empty port, as an argument or PORT, means 8080', { timeout: 20000 }, async () => {
    for (const [args, env] of [[[folder, ''], {}], [[folder], { PORT: '' }]]) {
      const server8080 = startServer(args, env);
      const said = await Promise.race([server8080.listening.catch(() => null), server8080.ended]);
      server8080.stop();
      const { stdout, stderr } = server8080.output();
      assert.match(stdout + stderr, /\b127\.0\.0\.1:8080\/|port 8080 /, JSON.stringify({ args, env, said }));
    }
  });

  // A server that takes such a port and listens fails by its time-out.
  test('a port that is not a decimal number from 1 to 65535 is one sentence and status 2',
       { timeout: 20000 }, async () => {
    for (const given of ['0', '65536', '0x46AA', '-1', '80.5', '8e3', 'http', ' 8080']) {
      const server2 = startServer([folder, given]);
      assert.equal(await server2.ended, 2, given);
      const { stdout, stderr } = server2.output();
      assert.equal(stdout, '', given);
      assert.match(stderr, /^cubedemo: [^\n]*port[^\n]*\.\n$/, given);
    }
  });

  test('a missing folder is one sentence and status 1', { timeout: 20000 }, async () => {
    const missing = startServer([join(folder, 'missing'), String(await freePort())]);
    assert.equal(await missing.ended, 1);
    const { stdout, stderr } = missing.output();
    assert.equal(stdout, '');
    assert.match(stderr, /^cubedemo: [^\n]*missing[^\n]*\.\n$/);
  });
});

// scripts/web.sh as a person runs it: the zip's files, and nothing of the build tree.
describe('scripts/web.sh', () => {
  test('serves the site alone', { timeout: 120000 }, async () => {
    const served = start('bash', [kWebScript, String(await freePort())]);
    try {
      const url = await served.listening;
      for (const name of ['index.html', 'cubedemo.js', 'README.txt', 'LICENSE.txt',
                          'freeglut-LICENSE.txt', 'emscripten-LICENSE.txt',
                          'musl-COPYRIGHT.txt']) {
        assert.equal((await get(url, `/${name}`, { method: 'HEAD' })).status, 200, name);
      }
      for (const name of ['CMakeCache.txt', 'compile_commands.json', 'frame-session/frames.html',
                          'site/index.html', 'freeglut-source/']) {
        assert.equal((await get(url, `/${name}`, { method: 'HEAD' })).status, 404, name);
      }
    } finally {
      served.stop();
    }
  });
});
