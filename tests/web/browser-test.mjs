// The page in Debian's chromium, headless, as a person uses it: strokes drawn
// with real mouse events on its canvas, its buttons pressed by their
// captions, its memo and label read as shown. Every drawing is compared with
// the desktop window given the same strokes (zorvik-desktop-drawings) and
// with zorvik-recognize on the window's ink bitmap and on the page's own
// drawing area; the canvas must show the window's display bitmap pixel for
// pixel, and the panel under the form the very picture of what the network
// saw that the window "ネットワークが見たもの" and zorvik-recognize --explain
// draw, with the window's words for screen readers. Teaching on the page
// must give zorvik-recognize --teach's memo. Numbers drawn side by side, with
// the page's number switch on, are compared with the window in number mode
// and with zorvik-recognize --number.
//   node browser-test.mjs --site DIR --desktop PROGRAM --recognize PROGRAM --work DIR [--screenshot FILE]
//                         [--number-screenshot FILE]
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import puppeteer from "puppeteer-core";

const { values: options } = parseArgs({
  options: {
    site: { type: "string" },
    desktop: { type: "string" },
    recognize: { type: "string" },
    work: { type: "string" },
    screenshot: { type: "string" },
    "number-screenshot": { type: "string" },
  },
});
for (const name of ["site", "desktop", "recognize", "work"]) {
  if (!options[name]) throw new Error(`--${name} is missing`);
}
const work = resolve(options.work);
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const SIDE = 420;
const GREY = 0x77;

// ---- The drawings: digits of different shapes, sizes and places, and strokes that leave the area.

// Digit shapes as strokes of vertices in a unit square.
const SHAPES = {
  0: [[[0.5, 0], [0.8, 0.1], [0.95, 0.5], [0.8, 0.9], [0.5, 1], [0.2, 0.9], [0.05, 0.5], [0.2, 0.1], [0.5, 0]]],
  1: [[[0.35, 0.15], [0.55, 0], [0.55, 1]]],
  2: [[[0.1, 0.25], [0.3, 0.02], [0.7, 0.02], [0.9, 0.25], [0.85, 0.45], [0.1, 1], [0.95, 1]]],
  3: [[[0.15, 0.1], [0.45, 0], [0.8, 0.1], [0.8, 0.35], [0.45, 0.5], [0.85, 0.65], [0.85, 0.9], [0.45, 1], [0.1, 0.9]]],
  4: [[[0.65, 1], [0.65, 0], [0, 0.7], [1, 0.7]]],
  5: [[[0.9, 0], [0.2, 0], [0.15, 0.45], [0.6, 0.4], [0.9, 0.6], [0.85, 0.9], [0.5, 1], [0.1, 0.9]]],
  6: [[[0.8, 0.05], [0.4, 0.1], [0.15, 0.5], [0.15, 0.85], [0.45, 1], [0.8, 0.85], [0.8, 0.6], [0.45, 0.5], [0.15, 0.65]]],
  7: [[[0.05, 0.05], [0.95, 0.05], [0.4, 1]]],
  8: [[[0.75, 0.15], [0.5, 0], [0.2, 0.15], [0.25, 0.35], [0.75, 0.6], [0.8, 0.85], [0.5, 1], [0.2, 0.85],
    [0.25, 0.6], [0.75, 0.35], [0.75, 0.15]]],
  9: [[[0.85, 0.3], [0.5, 0.5], [0.2, 0.35], [0.3, 0.05], [0.7, 0], [0.85, 0.3], [0.8, 1]]],
  // Started where they stay inside the area when drawn larger than it.
  "0r": [[[0.95, 0.5], [0.8, 0.9], [0.5, 1], [0.2, 0.9], [0.05, 0.5], [0.2, 0.1], [0.5, 0], [0.8, 0.1], [0.95, 0.5]]],
  "8r": [[[0.25, 0.35], [0.75, 0.6], [0.8, 0.85], [0.5, 1], [0.2, 0.85], [0.25, 0.6], [0.75, 0.35], [0.75, 0.15],
    [0.5, 0], [0.2, 0.15], [0.25, 0.35]]],
  // Two strokes each: a 4 in two goes and a crossed 7.
  "4b": [[[0.15, 0], [0.05, 0.6], [0.95, 0.6]], [[0.7, 0.2], [0.7, 1]]],
  "7b": [[[0.05, 0.05], [0.95, 0.05], [0.4, 1]], [[0.3, 0.5], [0.85, 0.5]]],
};

// A shape in the square at (left, top) with this side, sampled every few
// pixels along each edge as a mouse samples a hand.
function draw(shape, left, top, side, step = 9) {
  return SHAPES[shape].map((stroke) => {
    const points = [];
    const at = ([u, v]) => [Math.round(left + u * side), Math.round(top + v * side)];
    for (let i = 0; i < stroke.length; ++i) {
      const [x1, y1] = at(stroke[i]);
      if (i === 0) {
        points.push([x1, y1]);
        continue;
      }
      const [x0, y0] = at(stroke[i - 1]);
      const n = Math.max(1, Math.round(Math.hypot(x1 - x0, y1 - y0) / step));
      for (let k = 1; k <= n; ++k) points.push([Math.round(x0 + ((x1 - x0) * k) / n), Math.round(y0 + ((y1 - y0) * k) / n)]);
    }
    return points.filter((p, i) => i === 0 || p[0] !== points[i - 1][0] || p[1] !== points[i - 1][1]);
  });
}

const DRAWINGS = [
  ...Array.from({ length: 10 }, (_, digit) => ({ name: `${digit} in the middle`, strokes: draw(digit, 110, 60, 220) })),
  { name: "small 2 at the top left", strokes: draw(2, 20, 20, 70, 5) },
  { name: "small 5 at the top right", strokes: draw(5, 320, 30, 80, 5) },
  { name: "7 low on the left", strokes: draw(7, 20, 200, 140) },
  { name: "tiny 1", strokes: draw(1, 200, 150, 30, 3) },
  { name: "4 in two strokes", strokes: draw("4b", 120, 50, 240) },
  { name: "crossed 7", strokes: draw("7b", 100, 40, 260) },
  { name: "0 larger than the area", strokes: draw("0r", -40, -10, 480, 14) },
  { name: "1 from above the area to below it", strokes: [[[210, 5], [212, -12], [214, 60], [218, 250], [222, 470], [224, 560]]] },
  { name: "8 running off the right edge", strokes: draw("8r", 260, 60, 260, 12) },
  { name: "6 down under the memo", strokes: draw(6, 100, 150, 280, 12) },
  { name: "3 drawn through the buttons", strokes: draw(3, 250, 40, 350, 12) },
  { name: "a dot: press and release", strokes: [[[150, 120]]] },
  { name: "a dot and a stroke", strokes: [[[300, 100]], [[200, 80], [205, 200], [210, 320]]] },
];

// Numbers: digits of one shape set side by side, a 4 in two strokes among them, and a digit alone.
const NUMBERS = [
  { name: "2026", strokes: [2, 0, 2, 6].flatMap((digit, i) => draw(digit, 15 + i * 100, 130, 90)) },
  { name: "47, the 4 in two strokes", strokes: [...draw("4b", 40, 100, 150), ...draw(7, 230, 100, 150)] },
  { name: "small 19 low down", strokes: [...draw(1, 120, 250, 60, 5), ...draw(9, 200, 250, 60, 5)] },
  { name: "a 3 alone", strokes: draw(3, 110, 60, 220) },
];

// ---- The desktop's answers for the same strokes.

// The window's answers, one a drawing, in number mode or not; the last line
// is no drawing: the window's blank display bitmap. The window keeps its
// settings and taught drawings in folders of the test's own.
const strokeLine = (d) => d.strokes.map((s) => s.map((p) => p.join(",")).join(" ")).join(";");
function desktopAnswers(folder, drawings, args = []) {
  mkdirSync(folder);
  return execFileSync(resolve(options.desktop), [...args, folder], {
    input: [...drawings.map(strokeLine), ""].join("\n") + "\n",
    cwd: work,
    env: {
      ...process.env,
      QT_QPA_PLATFORM: "offscreen",
      XDG_RUNTIME_DIR: mkdtempSync(join(work, "runtime-")),
      XDG_CONFIG_HOME: mkdtempSync(join(work, "config-")),
      XDG_DATA_HOME: mkdtempSync(join(work, "data-")),
    },
  })
    .toString()
    .trim()
    .split("\n")
    .map((line) => JSON.parse(line));
}
const desktopFolder = join(work, "desktop");
const desktopShown = desktopAnswers(desktopFolder, DRAWINGS);
const numberFolder = join(work, "desktop-number");
const desktopNumbers = desktopAnswers(numberFolder, NUMBERS, ["--number"]);

function readPpm(file) {
  const bytes = readFileSync(file);
  const header = bytes.subarray(0, 20).toString("latin1").match(/^P6\n(\d+) (\d+)\n255\n/);
  if (!header) throw new Error(`${file} is not a binary PPM`);
  return { width: Number(header[1]), height: Number(header[2]), rgb: bytes.subarray(header[0].length) };
}

function writePpm(file, width, height, rgb) {
  writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`, "latin1"), Buffer.from(rgb)]));
}

// zorvik-recognize --explain on the window's ink bitmap: the picture it writes, in this locale.
function recognizeExplanation(n, locale = "C.UTF-8", args = []) {
  const picture = join(work, `${n}-tool-explanation-${locale}.ppm`);
  execFileSync(resolve(options.recognize), [...args, "--explain", picture, join(desktopFolder, `${n}-ink.ppm`)], {
    env: { ...process.env, LC_ALL: locale },
  });
  return readPpm(picture).rgb;
}

// zorvik-recognize --number on the window's ink bitmaps in number mode: the digits read.
function recognizeNumbers() {
  const files = NUMBERS.map((_, n) => join(numberFolder, `${n}-ink.ppm`));
  const lines = execFileSync(resolve(options.recognize), ["--number", ...files], { env: { ...process.env, LC_ALL: "C.UTF-8" } })
    .toString()
    .split("\n");
  return files.map((file) => lines[lines.indexOf(file) + 1]);
}

// zorvik-recognize --number --explain on the window's ink bitmap of number n.
function recognizeNumberExplanation(n) {
  const picture = join(work, `${n}-tool-number-explanation.ppm`);
  execFileSync(resolve(options.recognize), ["--number", "--explain", picture, join(numberFolder, `${n}-ink.ppm`)], {
    env: { ...process.env, LC_ALL: "C.UTF-8" },
  });
  return readPpm(picture).rgb;
}

// zorvik-recognize on images, as the window's memo lines and label, in this
// locale; with --teach, the memo has the line on what was learned as well.
function recognize(files, locale = "C.UTF-8", args = []) {
  const out = execFileSync(resolve(options.recognize), [...args, ...files], { env: { ...process.env, LC_ALL: locale } }).toString();
  const lines = out.split("\n");
  const memoLines = args.includes("--teach") ? 11 : 10;
  return files.map((file) => {
    const at = lines.indexOf(file);
    if (lines[at + 1] === "何も描かれていません") return null;
    return { memo: lines.slice(at + 1, at + 1 + memoLines).join("\n"), label: lines[at + 1 + memoLines] };
  });
}

// ---- The page in chromium.

const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
};

// The project's own server, on a free port; its first line is the address.
// It is stopped however the test ends, so that a failure cannot leave it
// running and the run waiting for it.
const server = spawn(process.execPath, [new URL("../../web/serve.mjs", import.meta.url).pathname, resolve(options.site), "0"], {
  stdio: ["ignore", "pipe", "inherit"],
});
process.on("exit", () => server.kill());
let address;

async function launch(language) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      `--lang=${language}`,
      `--accept-lang=${language}`,
      `--user-data-dir=${mkdtempSync(join(work, "profile-"))}`,
    ],
  });
}

// A page at the form's size that records what would show it misbehaving.
async function openPage(browser, { network } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 904, height: 641 });
  const problems = [];
  // The browser itself reports a network file the test answers with 404.
  const expected = (url) => network && network.status >= 400 && url?.endsWith("number_train.net");
  page.on("console", (message) => {
    if ((message.type() === "error" || message.type() === "warn") && !expected(message.location().url)) {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => {
    if (!expected(request.url())) problems.push(`failed request: ${request.url()}`);
  });
  page.on("response", (response) => {
    if (response.status() >= 400 && !expected(response.url())) problems.push(`HTTP ${response.status()} for ${response.url()}`);
  });
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (request.method() !== "GET" || url.hostname !== "127.0.0.1") problems.push(`request ${request.method()} ${request.url()}`);
  });
  if (network) {
    // The service worker would answer with the good network it keeps.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (request.url().endsWith("number_train.net")) request.respond(network);
      else request.continue();
    });
  }
  await page.goto(address);
  await page.waitForFunction(() => document.documentElement.dataset.network);
  return { page, problems };
}

const memoText = (page) => page.$eval("#Memo1", (memo) => memo.innerText.replace(/\n$/, ""));
const labelText = (page) => page.$eval("#Label1", (label) => label.innerText);

async function press(page, caption) {
  const button = await page.waitForSelector(`button::-p-text(${caption})`);
  await button.click();
}

async function drawStrokes(page, strokes) {
  const box = await (await page.$("canvas")).boundingBox();
  for (const stroke of strokes) {
    await page.mouse.move(box.x + stroke[0][0], box.y + stroke[0][1]);
    await page.mouse.down();
    for (const [x, y] of stroke.slice(1)) await page.mouse.move(box.x + x, box.y + y);
    await page.mouse.up();
  }
}

// A canvas's own pixels (the drawing area's unless named), as red, green, blue bytes.
async function canvasRgb(page, selector = "#Image1") {
  const rgba = await page.$eval(selector, (canvas) => Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data));
  const rgb = new Uint8Array((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgb.set([rgba[i], rgba[i + 1], rgba[i + 2]], j);
  return rgb;
}

// The panel's picture of what the network saw, and the name a screen reader gives it.
const explanationRgb = (page) => canvasRgb(page, "#Explanation");
async function explanationWords(page) {
  const node = await page.accessibility.snapshot({ root: await page.$("#Explanation"), interestingOnly: false });
  return node?.role === "image" ? node.name : `not an image to a screen reader: ${JSON.stringify(node)}`;
}

// What the screen shows of the panel's picture, scrolled into view.
async function explanationOnScreen(page) {
  const png = await (await page.$("#Explanation")).screenshot({ encoding: "base64" });
  await page.evaluate(() => window.scrollTo(0, 0));
  const rgba = await decodedPng(page, png);
  const rgb = new Uint8Array((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgb.set([rgba[i], rgba[i + 1], rgba[i + 2]], j);
  return rgb;
}

// A PNG's red, green, blue and alpha bytes, decoded in a blank page of the same browser.
async function decodedPng(page, png) {
  const decoder = await page.browser().newPage();
  const rgba = await decoder.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const canvas = document.createElement("canvas");
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    return Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data);
  }, png);
  await decoder.close();
  return rgba;
}

// What the screen shows of the canvas; where the memo lies over the canvas,
// the canvas's own pixels stand in.
async function screenRgb(page) {
  const box = await (await page.$("canvas")).boundingBox();
  const memo = await (await page.$("#Memo1")).boundingBox();
  const own = await canvasRgb(page);
  const rgba = await decodedPng(page, await page.screenshot({ clip: box, encoding: "base64" }));
  const rgb = new Uint8Array((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    const x = box.x + ((i / 4) % SIDE);
    const y = box.y + Math.floor(i / 4 / SIDE);
    const underMemo = x >= memo.x && x < memo.x + memo.width && y >= memo.y && y < memo.y + memo.height;
    rgb.set(underMemo ? own.subarray(j, j + 3) : [rgba[i], rgba[i + 1], rgba[i + 2]], j);
  }
  return rgb;
}

function differingPixels(a, b) {
  if (a.length !== b.length) return Infinity;
  let count = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
}

// The ink under the page's display: the guide cross's grey taken away.
function inkOfDisplay(rgb) {
  const ink = Uint8Array.from(rgb);
  for (let i = 0; i < SIDE; ++i) {
    for (const [x, y] of [[i, SIDE / 2], [SIDE / 2, i]]) {
      const at = (y * SIDE + x) * 3;
      if (ink[at] === GREY && ink[at + 1] === GREY && ink[at + 2] === GREY) ink.fill(255, at, at + 3);
    }
  }
  return ink;
}

const blankDisplay = readPpm(join(desktopFolder, `${DRAWINGS.length}-display.ppm`));
const blankExplanation = readPpm(join(desktopFolder, `${DRAWINGS.length}-explanation.ppm`));
let firstRecognition;
// Everything the browsers do, in one piece whose end stops the server.
async function inBrowsers() {
  address = await new Promise((resolveAddress, reject) => {
    server.stdout.once("data", (chunk) => resolveAddress(chunk.toString().split("\n")[0]));
    server.once("exit", () => reject(new Error("the server ended")));
    setTimeout(() => reject(new Error("the server printed no address in 10 s")), 10000).unref();
  });
  check(/^http:\/\/127\.0\.0\.1:\d+\/$/.test(address), `the server printed ${address}, not an address on 127.0.0.1`);
  const browser = await launch("ja-JP");
  try {
    const { page, problems } = await openPage(browser);

    // Straight after loading: the window's blank display, "Memo1", "Label1".
    check((await page.$eval("canvas", (c) => [c.width, c.height].join("x"))) === "420x420", "the canvas is not 420 × 420");
    check(differingPixels(await canvasRgb(page), blankDisplay.rgb) === 0, "the fresh canvas differs from the window's blank display bitmap");
    check(differingPixels(await screenRgb(page), blankDisplay.rgb) === 0, "the screen shows the fresh canvas unlike the window's blank display bitmap");
    check((await memoText(page)) === "Memo1", `the loaded page's memo reads ${await memoText(page)}`);
    check(differingPixels(await explanationRgb(page), blankExplanation.rgb) === 0, "the fresh panel differs from the window's blank picture");
    await press(page, "認証");
    check((await memoText(page)) === "Memo1" && (await labelText(page)) === "Label1", "認証 on a blank area changed the memo or named a digit");
    check(differingPixels(await explanationRgb(page), blankExplanation.rgb) === 0, "認証 on a blank area gave a picture unlike the window's blank one");
    check((await explanationWords(page)) === desktopShown[DRAWINGS.length].explanation, `a blank panel's words: ${await explanationWords(page)}`);

    const pageInk = [];
    for (const [n, drawing] of DRAWINGS.entries()) {
      await press(page, "画像ｸﾘｱ");
      await drawStrokes(page, drawing.strokes);
      if (n === 0) {
        // The first drawing read after loading, timed in the page (a figure, not a check).
        firstRecognition = await page.evaluate(() => {
          const button = [...document.querySelectorAll("button")].find((b) => b.textContent === "認証");
          const start = performance.now();
          button.click();
          return performance.now() - start;
        });
      } else {
        await press(page, "認証");
      }
      const desktop = readPpm(join(desktopFolder, `${n}-display.ppm`));
      const shown = await canvasRgb(page);
      const differing = differingPixels(shown, desktop.rgb);
      check(differing === 0, `${drawing.name}: ${differing} canvas pixels differ from the window's display bitmap`);
      if (n % 6 === 0) {
        const onScreen = differingPixels(await screenRgb(page), desktop.rgb);
        check(onScreen === 0, `${drawing.name}: ${onScreen} pixels on screen differ from the window's display bitmap`);
      }
      const ink = join(work, `${n}-page-ink.ppm`);
      writePpm(ink, SIDE, SIDE, inkOfDisplay(shown));
      pageInk.push(ink);
      drawing.page = { memo: await memoText(page), label: await labelText(page) };

      // The panel: the window's picture of what the network saw, pixel for pixel, and its words.
      const explanation = await explanationRgb(page);
      const windowExplanation = readPpm(join(desktopFolder, `${n}-explanation.ppm`)).rgb;
      const explained = differingPixels(explanation, windowExplanation);
      check(explained === 0, `${drawing.name}: ${explained} pixels of the panel differ from the window's ネットワークが見たもの`);
      if (n % 6 === 0) {
        const onScreen = differingPixels(await explanationOnScreen(page), windowExplanation);
        check(onScreen === 0, `${drawing.name}: ${onScreen} pixels of the panel on screen differ from the window's picture`);
      }
      const words = await explanationWords(page);
      check(words === desktopShown[n].explanation, `${drawing.name}: the panel says\n${words}\nthe window\n${desktopShown[n].explanation}`);
      drawing.explanation = explanation;
    }

    // zorvik-recognize --explain on the window's ink bitmaps writes the same picture.
    for (const [n, drawing] of DRAWINGS.entries()) {
      const differing = differingPixels(recognizeExplanation(n), drawing.explanation);
      check(differing === 0, `${drawing.name}: ${differing} pixels of zorvik-recognize --explain differ from the panel`);
    }

    // zorvik-recognize on the window's ink bitmaps and on the page's own drawings.
    const fromDesktopInk = recognize(DRAWINGS.map((_, n) => join(desktopFolder, `${n}-ink.ppm`)));
    const fromPageInk = recognize(pageInk);
    for (const [n, drawing] of DRAWINGS.entries()) {
      const expected = fromDesktopInk[n];
      const same = (a) => a && a.memo === drawing.page.memo && a.label === drawing.page.label;
      check(same(expected), `${drawing.name}: the page shows\n${JSON.stringify(drawing.page)}\nzorvik-recognize prints\n${JSON.stringify(expected)}`);
      check(same(desktopShown[n]), `${drawing.name}: the window shows ${JSON.stringify(desktopShown[n])}`);
      check(same(fromPageInk[n]), `${drawing.name}: zorvik-recognize on the page's drawing prints ${JSON.stringify(fromPageInk[n])}`);
    }

    // Number mode, switched on under the form: the page, the window in number
    // mode and zorvik-recognize --number read the same numbers and picture
    // the same split; a digit alone reads as without the switch.
    page.on("dialog", (dialog) => dialog.accept());
    await (await page.$("#NumberMode")).click();
    const numbersRead = recognizeNumbers();
    const numberShown = async () => ({ memo: await memoText(page), label: await labelText(page), words: await explanationWords(page) });
    for (const [n, number] of NUMBERS.entries()) {
      await press(page, "画像ｸﾘｱ");
      await drawStrokes(page, number.strokes);
      await press(page, "認証");
      const shown = await numberShown();
      const window = desktopNumbers[n];
      check(shown.memo === window.memo && shown.label === window.label && shown.words === window.explanation,
        `${number.name} in number mode: the page shows\n${JSON.stringify(shown)}\nthe window\n${JSON.stringify(window)}`);
      const single = number.name === "a 3 alone";
      check(single ? shown.memo === desktopShown[3].memo && shown.label === desktopShown[3].label : shown.label === `${numbersRead[n]}を描きましたよね？`,
        `${number.name}: the page says ${shown.label}, zorvik-recognize --number ${numbersRead[n]}`);
      const panel = await explanationRgb(page);
      const windowPanel = readPpm(join(numberFolder, `${n}-explanation.ppm`)).rgb;
      check(differingPixels(panel, windowPanel) === 0, `${number.name}: the panel differs from the window's ネットワークが見たもの in number mode`);
      check(differingPixels(panel, recognizeNumberExplanation(n)) === 0, `${number.name}: the panel differs from zorvik-recognize --number --explain`);
    }
    check(NUMBERS.slice(0, 3).every((_, n) => numbersRead[n].length > 1), `zorvik-recognize --number read ${numbersRead.join(", ")}`);

    // Typing the number's digits teaches each of its digits, as zorvik-recognize --number --teach does.
    const numberList = join(work, "number-taught.tsv");
    await press(page, "画像ｸﾘｱ");
    await drawStrokes(page, NUMBERS[0].strokes);
    await press(page, "認証");
    await page.keyboard.press("2");
    await page.keyboard.press("0");
    const typing = (await memoText(page)).split("\n").pop();
    check(typing === "正しい数を打っています: 20（あと 2 桁で覚えます）", `typing two digits of four the page says ${typing}`);
    await page.keyboard.press("2");
    await (await page.$('#Teach button[data-digit="6"]')).click();
    const numberNote = (await memoText(page)).split("\n").pop();
    const toolNote = execFileSync(resolve(options.recognize), ["--number", "--taught", numberList, "--teach", "2026", join(numberFolder, "0-ink.ppm")],
      { env: { ...process.env, LC_ALL: "C.UTF-8" } }).toString().trim().split("\n").pop();
    // Its two 2s are one drawing, so one lesson: three in all.
    check(numberNote === toolNote && numberNote.startsWith("「2026」と覚えました（教えた絵 3 枚）"), `teaching 2026 the page says ${numberNote}, zorvik-recognize ${toolNote}`);
    check((await page.evaluate(() => localStorage.getItem("zorvik-taught"))) === readFileSync(numberList, "utf8"), "the page keeps another list than zorvik-recognize --number --teach");
    await (await page.$("#Forget")).click();

    // The switch is remembered over a reload, and turned off reads one digit again.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.network === "ready");
    check(await page.$eval("#NumberMode", (box) => box.checked), "after a reload the number switch is off");
    // The buttons under the form scrolled it up, and a reload keeps the place.
    await page.evaluate(() => window.scrollTo(0, 0));
    await drawStrokes(page, NUMBERS[0].strokes);
    await press(page, "認証");
    check((await labelText(page)) === desktopNumbers[0].label, `after a reload the page reads ${await labelText(page)}`);
    await (await page.$("#NumberMode")).click();
    await press(page, "認証");
    check((await memoText(page)).split("\n").length === 10, "with the switch off the page still reads a number");
    check((await page.evaluate(() => localStorage.getItem("zorvik-number-mode"))) === "off", "the switch turned off is not remembered");

    // Teaching, as in the window: the same drawings taught on the page (by a
    // digit key and by the buttons under the form) and with zorvik-recognize
    // --teach give the same memo, line for line, and the same list.
    const taughtList = join(work, "taught.tsv");
    const reading = async () => ({ memo: await memoText(page), label: await labelText(page) });
    const same = (a, b) => a && b && a.memo === b.memo && a.label === b.label;
    const drawAndRead = async (n) => {
      await press(page, "画像ｸﾘｱ");
      await drawStrokes(page, DRAWINGS[n].strokes);
      await press(page, "認証");
    };
    for (const lesson of [{ n: 1, digit: 7, by: "key" }, { n: 4, digit: 3, by: "button" }, { n: 9, digit: 9, by: "key" }]) {
      await drawAndRead(lesson.n);
      if (lesson.by === "key") await page.keyboard.press(String(lesson.digit));
      else await (await page.$(`#Teach button[data-digit="${lesson.digit}"]`)).click();
      const shown = await reading();
      const tool = recognize([join(desktopFolder, `${lesson.n}-ink.ppm`)], "C.UTF-8", ["--taught", taughtList, "--teach", String(lesson.digit)])[0];
      check(same(shown, tool), `teaching ${DRAWINGS[lesson.n].name} as ${lesson.digit} (${lesson.by}): the page shows\n${JSON.stringify(shown)}\nzorvik-recognize --teach prints\n${JSON.stringify(tool)}`);
      check(shown.memo.split("\n").length === 11 && shown.memo.includes(`「${lesson.digit}」と覚えました`), `teaching by ${lesson.by} left the memo ${shown.memo}`);
      // The panel shows the adapted network's scores.
      const adaptedPicture = recognizeExplanation(lesson.n, "C.UTF-8", ["--taught", taughtList]);
      check(differingPixels(await explanationRgb(page), adaptedPicture) === 0, `after teaching ${DRAWINGS[lesson.n].name} the panel differs from zorvik-recognize --taught --explain`);
    }
    const stored = await page.evaluate(() => localStorage.getItem("zorvik-taught"));
    check(stored === readFileSync(taughtList, "utf8"), `the browser keeps ${JSON.stringify(stored)}, zorvik-recognize wrote ${JSON.stringify(readFileSync(taughtList, "utf8"))}`);

    // Reloaded, the page adapts to the kept list before it answers; then with
    // the network cut off, the service worker brings the page back the same.
    const adapted = (n) => recognize([join(desktopFolder, `${n}-ink.ppm`)], "C.UTF-8", ["--taught", taughtList])[0];
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.network === "ready");
    await drawAndRead(2);
    check(same(await reading(), adapted(2)), `after a reload the page reads ${JSON.stringify(await reading())}, not ${JSON.stringify(adapted(2))}`);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while ((await (await caches.open("zorvik")).keys()).length < 13) await new Promise((r) => setTimeout(r, 50));
    });
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
    check(manifest.start_url && manifest.icons.some((icon) => icon.sizes === "512x512"), `the manifest is ${JSON.stringify(manifest)}`);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.network === "ready");
    await drawAndRead(5);
    check(same(await reading(), adapted(5)), `offline the page reads ${JSON.stringify(await reading())}, not ${JSON.stringify(adapted(5))}`);
    check(differingPixels(await canvasRgb(page), readPpm(join(desktopFolder, "5-display.ppm")).rgb) === 0, "offline the drawing differs from the window's");
    await page.setOfflineMode(false);

    // A second tab shares the list: its lesson is kept beside the first's, and
    // the first tab, taking back the newest lesson, takes back the other's.
    const second = await openPage(browser);
    await press(second.page, "画像ｸﾘｱ");
    await drawStrokes(second.page, DRAWINGS[2].strokes);
    await press(second.page, "認証");
    await second.page.keyboard.press("2");
    check((await memoText(second.page)).includes("「2」と覚えました（教えた絵 4 枚）"), `the second tab says ${await memoText(second.page)}`);
    recognize([join(desktopFolder, "2-ink.ppm")], "C.UTF-8", ["--taught", taughtList, "--teach", "2"]);
    check(second.problems.length === 0, `the second tab reported:\n${second.problems.join("\n")}`);
    await second.page.close();
    // The newest lesson taken back, on the page and by zorvik-recognize --untaught: the same line, the same list.
    await (await page.$("#Undo")).click();
    const undoneLine = (await memoText(page)).split("\n").pop();
    const toolLine = execFileSync(resolve(options.recognize), ["--taught", taughtList, "--untaught"], { env: { ...process.env, LC_ALL: "C.UTF-8" } })
      .toString()
      .trim();
    check(undoneLine === toolLine && undoneLine === "最後に教えた「2」を取り消しました（教えた絵 3 枚）。", `taking back a lesson the page says ${undoneLine}, zorvik-recognize --untaught ${toolLine}`);
    check((await page.evaluate(() => localStorage.getItem("zorvik-taught"))) === readFileSync(taughtList, "utf8"), "after taking back a lesson the browser keeps another list than zorvik-recognize");

    // Forgetting asks (the dialog is accepted) and reads as before any teaching.
    await (await page.$("#Forget")).click();
    const forgotten = await reading();
    check(forgotten.memo === `${fromDesktopInk[5].memo}\n教えたことを忘れました。元のネットワークで読み取ります。` && forgotten.label === fromDesktopInk[5].label,
      `after forgetting the page shows ${JSON.stringify(forgotten)}`);
    check((await page.evaluate(() => localStorage.getItem("zorvik-taught"))) === null, "forgetting left the list in the browser");
    check(await page.$eval("#Forget", (b) => b.disabled), "with nothing taught the forget button is enabled");

    // A damaged list is kept under a name of its own and named in the memo.
    const damaged = "zorvik-taught 1\n7\tx\n";
    await page.evaluate((text) => localStorage.setItem("zorvik-taught", text), damaged);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.network === "ready");
    const notice = await memoText(page);
    check(notice.includes("壊れています: 2 行目") && notice.includes("「zorvik-taught-damaged」として残し"), `with a damaged list the memo reads ${notice}`);
    check((await page.evaluate(() => [localStorage.getItem("zorvik-taught"), localStorage.getItem("zorvik-taught-damaged")])).join("|") === `|${damaged}`,
      "the damaged list was not set aside whole");
    await page.evaluate(() => localStorage.clear());
    // The buttons under the form scrolled it up; the screen checks below look at the form.
    await page.evaluate(() => window.scrollTo(0, 0));

    // "画像ｸﾘｱ" returns the canvas to the blank display and leaves the result shown.
    const before = { memo: await memoText(page), label: await labelText(page) };
    await press(page, "画像ｸﾘｱ");
    check(differingPixels(await canvasRgb(page), blankDisplay.rgb) === 0, "画像ｸﾘｱ left the canvas unlike the window's blank display bitmap");
    check(differingPixels(await screenRgb(page), blankDisplay.rgb) === 0, "after 画像ｸﾘｱ the screen differs from the window's blank display bitmap");
    check(differingPixels(await explanationRgb(page), blankExplanation.rgb) === 0, "画像ｸﾘｱ left the panel unlike the window's blank picture");
    await press(page, "認証");
    check((await memoText(page)) === before.memo && (await labelText(page)) === before.label, "認証 after 画像ｸﾘｱ changed the memo or the label");

    // At phone width the form keeps its layout, scaled to the screen.
    await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 2 });
    await page.waitForFunction(() => document.querySelector("canvas").getBoundingClientRect().width < 420);
    const scaled = await page.$eval("canvas", (c) => {
      const box = c.getBoundingClientRect();
      return { width: box.width, right: box.right, scroll: document.documentElement.scrollWidth };
    });
    check(Math.abs(scaled.width - (420 * 360) / 904) < 1 && scaled.scroll <= 360, `at 360 pixels wide the canvas is ${JSON.stringify(scaled)}`);
    // The panel sits below the form, as wide as the screen allows.
    const panel = await page.evaluate(() => {
      const form = document.querySelector(".frame").getBoundingClientRect();
      const picture = document.getElementById("Explanation").getBoundingClientRect();
      return { formBottom: form.bottom, top: picture.top, left: picture.left, right: picture.right, height: picture.height };
    });
    check(
      panel.top >= panel.formBottom && panel.left >= 0 && panel.right <= 360 && panel.right - panel.left > 300 &&
        Math.abs(panel.height - ((panel.right - panel.left) * 240) / 640) < 1,
      `at 360 pixels wide the panel is ${JSON.stringify(panel)}`,
    );
    if (options.screenshot) {
      await page.setViewport({ width: 904, height: 641 });
      await press(page, "画像ｸﾘｱ");
      await drawStrokes(page, DRAWINGS[3].strokes);
      await press(page, "認証");
      await page.mouse.move(880, 620);  // off the buttons, which would show hovered
      await page.screenshot({ path: resolve(options.screenshot) });
    }
    if (options["number-screenshot"]) {
      // The whole page in number mode: the form, the switch, the digit buttons and the split pictured.
      await page.setViewport({ width: 904, height: 1130 });
      await (await page.$("#NumberMode")).click();
      await page.evaluate(() => window.scrollTo(0, 0));
      await press(page, "画像ｸﾘｱ");
      await drawStrokes(page, NUMBERS[0].strokes);
      await press(page, "認証");
      await page.mouse.move(880, 620);
      await page.screenshot({ path: resolve(options["number-screenshot"]) });
      await (await page.$("#NumberMode")).click();
    }
    check(problems.length === 0, `the page reported:\n${problems.join("\n")}`);
    await page.close();

    // A broken network file, and none at all: the memo says so, drawing goes on, nothing crashes.
    for (const [what, network] of [
      ["a broken network file", { status: 200, contentType: "text/plain", body: "FANN_FLO_2.1\nnum_layers=banana\n" }],
      ["a missing network file", { status: 404, contentType: "text/plain", body: "" }],
    ]) {
      const broken = await openPage(browser, { network });
      const memo = await memoText(broken.page);
      check(memo.includes("number_train.net") && memo.endsWith("「認証」は使えません。"), `with ${what} the memo reads: ${memo}`);
      await drawStrokes(broken.page, DRAWINGS[1].strokes);
      // The user has typed over the memo: "認証" itself must say why it cannot answer.
      await broken.page.$eval("#Memo1", (m) => (m.textContent = "typed"));
      await press(broken.page, "認証");
      check((await labelText(broken.page)) === "Label1", `with ${what} 認証 named a digit`);
      const answer = await memoText(broken.page);
      check(answer.includes("number_train.net") && answer.endsWith("「認証」は使えません。"), `with ${what} 認証 answered: ${answer}`);
      check(differingPixels(await explanationRgb(broken.page), blankExplanation.rgb) === 0, `with ${what} the panel shows more than the blank picture`);
      check(differingPixels(await canvasRgb(broken.page), readPpm(join(desktopFolder, "1-display.ppm")).rgb) === 0, `with ${what} the drawing differs`);
      check(broken.problems.length === 0, `with ${what} the page reported:\n${broken.problems.join("\n")}`);
      await broken.page.close();
    }
  } finally {
    await browser.close();
  }

  // The decimal separator follows the browser's language, as the desktop's follows the locale.
  const german = await launch("de-DE");
  try {
    const { page, problems } = await openPage(german);
    await drawStrokes(page, DRAWINGS[2].strokes);
    await press(page, "認証");
    const expected = recognize([join(desktopFolder, "2-ink.ppm")], "de_DE.UTF-8")[0];
    const shown = { memo: await memoText(page), label: await labelText(page) };
    check(shown.memo === expected.memo && shown.memo.includes(","), `in German the page shows ${JSON.stringify(shown)}, zorvik-recognize ${JSON.stringify(expected)}`);
    const panel = await explanationRgb(page);
    check(differingPixels(panel, recognizeExplanation(2, "de_DE.UTF-8")) === 0, "in German the panel differs from zorvik-recognize --explain's");
    check(differingPixels(panel, recognizeExplanation(2)) > 0, "in German the panel's scores keep the decimal point");
    check((await explanationWords(page)).includes("0,"), `in German the panel says ${await explanationWords(page)}`);
    check(problems.length === 0, `in German the page reported:\n${problems.join("\n")}`);
  } finally {
    await german.close();
  }
}
try {
  await inBrowsers();
} finally {
  server.kill();
}

if (failures.length) {
  console.log(failures.join("\n\n"));
  console.log(`web-test: FAILED (${failures.length} checks)`);
  process.exit(1);
}
console.log(
  `web-test: passed: ${DRAWINGS.length} drawings and their explanations the same as the window and zorvik-recognize, pixel for pixel; ` +
    `clear, blank, broken and missing network, German separator; teaching by key and button as zorvik-recognize --teach, ` +
    `kept over a reload and offline, shared with a second tab, taken back as by --untaught, forgotten, a damaged list set aside; ` +
    `${NUMBERS.length} numbers read, pictured and taught as by the window in number mode and zorvik-recognize --number; the first drawing read in ${firstRecognition.toFixed(1)} ms`,
);
