"use strict";
// The page's side of the form: pointer events go into the module's ink
// canvas, its display bitmap comes back onto the canvas pixel for pixel, and
// the buttons run its "画像ｸﾘｱ" and "認証". The network is read here, in the
// page's own WebAssembly; nothing is sent anywhere.
(() => {
  const NETWORK = "number_train.net";
  const image = document.getElementById("Image1");
  const label = document.getElementById("Label1");
  const memo = document.getElementById("Memo1");
  const frame = document.querySelector(".frame");
  // Drawn into from the module's memory on every move, read back by whoever checks it.
  const context = image.getContext("2d", { willReadFrequently: true });

  // On a screen narrower than the form, the whole form shrinks with it.
  const fit = () => frame.style.setProperty("--scale", String(Math.min(1, document.documentElement.clientWidth / 904)));
  window.addEventListener("resize", fit);
  fit();

  // Numbers are written with the decimal separator of the browser's language,
  // as the desktop writes them with the locale's.
  const decimalSeparator = () =>
    new Intl.NumberFormat(navigator.language).formatToParts(0.5).find((part) => part.type === "decimal")?.value ?? ".";

  memo.textContent = `ネットワーク（${NETWORK}）を読み込んでいます…`;

  let core = null;
  let networkReady = false;

  // The module has pictured what the network saw anew: the panel under the form shows it.
  const explained = () => document.dispatchEvent(new CustomEvent("zorvik-explained", { detail: core }));

  // The display bitmap's blue, green, red rows onto the canvas.
  const paint = () => {
    const width = core._zorvik_display_width();
    const height = core._zorvik_display_height();
    const stride = core._zorvik_display_stride();
    const bgr = core.HEAPU8.subarray(core._zorvik_display_pixels(), core._zorvik_display_pixels() + stride * height);
    const picture = context.createImageData(width, height);
    const rgba = picture.data;
    for (let y = 0; y < height; ++y) {
      for (let x = 0, s = y * stride, d = y * width * 4; x < width; ++x, s += 3, d += 4) {
        rgba[d] = bgr[s + 2];
        rgba[d + 1] = bgr[s + 1];
        rgba[d + 2] = bgr[s];
        rgba[d + 3] = 255;
      }
    }
    context.putImageData(picture, 0, 0);
  };

  // A pointer's place in drawing-area pixels, whatever the form's scale.
  const place = (event) => {
    const box = image.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * image.width) / box.width),
      Math.floor(((event.clientY - box.top) * image.height) / box.height),
    ];
  };

  // Every point the pointer passed, not only the last of each frame.
  const points = (event) => (event.getCoalescedEvents?.().length ? event.getCoalescedEvents() : [event]);

  image.addEventListener("pointerdown", (event) => {
    if (!core) return;
    // Moves outside the area keep drawing until the release, as on the desktop.
    image.setPointerCapture(event.pointerId);
    event.preventDefault();
    core._zorvik_stroke_start(...place(event));
  });
  image.addEventListener("pointermove", (event) => {
    if (!core) return;
    for (const point of points(event)) core._zorvik_stroke_extend(...place(point));
    paint();
  });
  const end = (event) => {
    if (!core) return;
    core._zorvik_stroke_end(...place(event));
    paint();
  };
  image.addEventListener("pointerup", end);
  image.addEventListener("pointercancel", end);
  // Every button draws, as on the desktop; the right one opens no menu here.
  image.addEventListener("contextmenu", (event) => event.preventDefault());

  document.getElementById("Button1").addEventListener("click", () => {
    if (!core) return;
    core._zorvik_clear();
    paint();
    explained();
  });

  document.getElementById("Button2").addEventListener("click", () => {
    if (!core || !networkReady) return;
    const outcome = core.ccall("zorvik_recognise", "number", ["string"], [decimalSeparator()]);
    if (outcome >= 0) explained();
    if (outcome === 0) return;
    memo.textContent = core.UTF8ToString(core._zorvik_memo());
    if (outcome === 1) label.textContent = core.UTF8ToString(core._zorvik_caption());
  });

  // Without a network the form still draws; the memo says why "認証" cannot answer.
  const refuse = (reason) => {
    memo.textContent = reason;
    document.documentElement.dataset.network = "refused";
  };

  const loadNetwork = async () => {
    let bytes;
    try {
      const response = await fetch(NETWORK);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      bytes = new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      refuse(`「${NETWORK}」を読み込めません: ${error.message}\n「認証」は使えません。`);
      return;
    }
    const buffer = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, buffer);
    const fault = core.UTF8ToString(core._zorvik_load_network(buffer, bytes.length));
    core._free(buffer);
    if (fault) {
      refuse(fault);
      return;
    }
    networkReady = true;
    memo.textContent = "Memo1";
    document.documentElement.dataset.network = "ready";
  };

  createZorvikModule().then((module) => {
    core = module;
    paint();
    explained();
    return loadNetwork();
  });
})();
