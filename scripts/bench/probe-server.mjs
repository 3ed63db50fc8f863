// A loopback server for the Chromium variant: serves the built front end (dist/) as files,
// with the page probe put in front of the index document, and records when each probe
// message arrives (POST /__bench) on the same monotonic clock the host's probe uses.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain',
};

/**
 * Starts the server on 127.0.0.1 and a free port. onMessage(text, atNanoseconds) is called for
 * every probe message.
 */
export async function startProbeServer(distDir, probeScript, onMessage) {
  const root = normalize(distDir + sep);
  const server = createServer(async (request, response) => {
    const arrivedAt = process.hrtime.bigint();
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (request.method === 'POST' && path === '/__bench') {
      let body = '';
      request.setEncoding('utf8');
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        onMessage(body, arrivedAt);
        response.writeHead(204).end();
      });
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root)) {
      response.writeHead(404).end();
      return;
    }
    try {
      let content = await readFile(file);
      if (file === join(root, 'index.html')) {
        content = Buffer.concat([Buffer.from(`<script>${probeScript}</script>\n`), content]);
      }
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(content);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
