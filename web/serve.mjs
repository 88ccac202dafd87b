// Serves a built page from its folder on 127.0.0.1 only, GET and HEAD only,
// and prints its address first:
//   node web/serve.mjs FOLDER [PORT]   (PORT 0 or none: any free port)
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";

const [folder, port = "0"] = process.argv.slice(2);
if (!folder) {
  console.error("usage: node serve.mjs FOLDER [PORT]");
  process.exit(2);
}

// Browsers compile a module streamed to them only when it comes as application/wasm.
const types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".net": "text/plain; charset=utf-8",
  ".rehearsal": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};

const root = normalize(folder + sep);

const server = createServer(async (request, response) => {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  const type = types[extname(file)];
  // Nothing outside the folder, and nothing of a kind the page does not use.
  if (!file.startsWith(root) || !type) {
    response.writeHead(404).end();
    return;
  }
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error("not a file");
    response.writeHead(200, {
      "Content-Type": type,
      "Content-Length": info.size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  } catch {
    response.writeHead(404).end();
  }
});

server.listen(Number(port), "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
