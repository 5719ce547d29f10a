// The development server (scripts/web_server.mjs) run as a person runs it: a malformed address
// gets 400 and the server goes on, nothing outside its folder is served however the name is
// written, a port in use is one sentence and a failure, and PORT is heard.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

const kServer = new URL('../../scripts/web_server.mjs', import.meta.url).pathname;

// The server in a process of its own, with its first line of output; ended by stop().
function start(args, env = {}) {
  const child = spawn(process.execPath, [kServer, ...args],
                      { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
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

// A request for the path exactly as written, not as a URL parser would tidy it.
const get = (url, path) => new Promise((done, fail) => {
  const { hostname, port } = new URL(url);
  request({ hostname, port, path }, (response) => {
    let body = '';
    response.on('data', (d) => { body += d; });
    response.on('end', () => done({ status: response.statusCode, body }));
  }).on('error', fail).end();
});

describe('the development server', () => {
  let folder, server, url;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'cubedemo-server-'));
    mkdirSync(join(folder, 'site', 'sub'), { recursive: true });
    writeFileSync(join(folder, 'site', 'index.html'), 'the page\n');
    writeFileSync(join(folder, 'secret.txt'), 'outside\n');
    server = start([join(folder, 'site'), '0']);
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
    assert.deepEqual(await get(url, '/'), { status: 200, body: 'the page\n' });
  });

  test('nothing outside the folder is served', async () => {
    for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E/secret.txt',
                        '/..%2Fsecret.txt', '/%2e%2e%2fsecret.txt', '/sub/..%2F..%2Fsecret.txt',
                        '/sub/%2e%2e/%2e%2e/secret.txt', '/..%5Csecret.txt', '/%2Fsecret.txt']) {
      const { status, body } = await get(url, path);
      assert.ok(status >= 400, `${path}: ${status}`);
      assert.doesNotMatch(body, /outside/, path);
    }
  });

  test('a port in use is one sentence naming it, and a failure', async () => {
    const holder = createServer();
    await new Promise((done) => holder.listen(0, '127.0.0.1', done));
    const { port } = holder.address();
    try {
      const second = start([folder, String(port)]);
      assert.notEqual(await second.ended, 0);
      const { stdout, stderr } = second.output();
      assert.equal(stdout, '');
      assert.match(stderr, new RegExp(`^cubedemo: port ${port} [^\\n]*\\.\\n$`));
    } finally {
      holder.close();
    }
  });

  test('without a port argument, the environment\'s PORT is the port', async () => {
    const holder = createServer();
    await new Promise((done) => holder.listen(0, '127.0.0.1', done));
    const { port } = holder.address();
    await new Promise((done) => holder.close(done));
    const byPort = start([folder], { PORT: String(port) });
    try {
      assert.equal(await byPort.listening, `http://127.0.0.1:${port}/`);
    } finally {
      byPort.stop();
    }
  });
});
