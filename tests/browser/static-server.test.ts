import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fileUnder, serveDirectory, type StaticServer } from './static-server';

function get(url: string, rawPath: string): Promise<{ status: number; type: string; body: string }> {
  return new Promise((resolve, reject) => {
    const target = new URL(url);
    const req = request({ host: target.hostname, port: target.port, path: rawPath }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (chunk: string) => (body += chunk));
      res.on('end', () => resolve({ status: res.statusCode ?? 0, type: String(res.headers['content-type']), body }));
    });
    req.on('error', reject);
    req.end();
  });
}

describe('static server of the browser suite', () => {
  let root: string;
  let server: StaticServer;

  beforeAll(async () => {
    const outer = mkdtempSync(join(tmpdir(), 'korvandiste-static-'));
    root = join(outer, 'site');
    mkdirSync(join(root, 'assets'), { recursive: true });
    writeFileSync(join(root, 'index.html'), '<div id="root"></div>');
    writeFileSync(join(root, 'assets', 'app.js'), 'export {}');
    writeFileSync(join(root, 'assets', 'app.css'), 'body{}');
    writeFileSync(join(root, 'assets', 'logo.png'), 'png');
    writeFileSync(join(outer, 'secret.txt'), 'outside');
    server = await serveDirectory(root);
  });
  afterAll(async () => {
    await server.close();
    rmSync(join(root, '..'), { recursive: true, force: true });
  });

  it.each([
    ['/', 'text/html; charset=utf-8', '<div id="root"></div>'],
    ['/assets/app.js', 'text/javascript; charset=utf-8', 'export {}'],
    ['/assets/app.css', 'text/css; charset=utf-8', 'body{}'],
    ['/assets/logo.png', 'image/png', 'png'],
    ['/no/such/page', 'text/html; charset=utf-8', '<div id="root"></div>'],
    ['/assets/app.js?v=1', 'text/javascript; charset=utf-8', 'export {}'],
    ['/../secret.txt', 'text/html; charset=utf-8', '<div id="root"></div>'],
    ['/%2e%2e/secret.txt', 'text/html; charset=utf-8', '<div id="root"></div>'],
  ])('GET %s answers %s', async (path, type, body) => {
    const answer = await get(server.url, path);
    expect(answer).toEqual({ status: 200, type, body });
  });

  it.each([
    ['/a/b.js', '/srv/site/a/b.js'],
    ['/../x', null],
    ['/%2e%2e%2fx', null],
    ['/%E0%A4%A', null],
  ])('maps %s under /srv/site to %s', (path, expected) => {
    expect(fileUnder('/srv/site', path)).toBe(expected);
  });
});
