"use strict";
// The page's side of the form: pointer events go into the module's ink
// canvas, its display bitmap comes back onto the canvas pixel for pixel, and
// the buttons run its "画像ｸﾘｱ" and "認証". The network is read here, in the
// page's own WebAssembly; nothing is sent anywhere. Digits taught (digit keys
// or the buttons under the form) are kept in the browser's own storage, and
// so is the switch that reads digits drawn side by side as a number.
(() => {
  const NETWORK = "number_train.net";
  const REHEARSAL = "number_train.rehearsal";
  const TAUGHT = "zorvik-taught";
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

  // The module's memo, and its caption and picture when it read a drawing.
  const show = (outcome) => {
    if (outcome >= 0) explained();
    if (outcome === 0) return;
    memo.textContent = core.UTF8ToString(core._zorvik_memo());
    if (outcome === 1) label.textContent = core.UTF8ToString(core._zorvik_caption());
  };

  document.getElementById("Button2").addEventListener("click", () => {
    if (!core) return;
    show(core.ccall("zorvik_recognise", "number", ["string"], [decimalSeparator()]));
  });

  // ---- Teaching: the list lives in localStorage, in the desktop's file format.

  const forget = document.getElementById("Forget");
  const undo = document.getElementById("Undo");
  // The buttons that take lessons back, usable while there is one to take.
  const enableTaking = () => {
    forget.disabled = undo.disabled = core._zorvik_taught_count() === 0;
  };
  const storage = {
    get: (key) => {
      try {
        return localStorage.getItem(key);
      } catch {
        return null;
      }
    },
    set: (key, value) => {
      try {
        localStorage.setItem(key, value);
        return true;
      } catch {
        return false;
      }
    },
    remove: (key) => {
      try {
        localStorage.removeItem(key);
        return true;
      } catch {
        return false;
      }
    },
  };
  // Once the storage could not keep a change, this page's own list is the one to go on from.
  let storageKeeps = true;
  const taughtChanged = () => {
    enableTaking();
    const kept = core._zorvik_taught_count() === 0
      ? storage.remove(TAUGHT)
      : storage.set(TAUGHT, core.UTF8ToString(core._zorvik_taught_text()));
    if (kept) return;
    storageKeeps = false;
    memo.textContent += "\nこのブラウザーには保存できないため、ページを閉じると忘れます。";
  };

  // Each change starts from the list as the storage holds it now, which
  // another tab of the page may have changed since.
  const followStorage = () => {
    if (storageKeeps) core.ccall("zorvik_follow_taught", null, ["string"], [storage.get(TAUGHT) ?? ""]);
  };

  const teach = (digit) => {
    if (!core || !networkReady) return;
    followStorage();
    const outcome = core.ccall("zorvik_type_digit", "number", ["number", "string"], [digit, decimalSeparator()]);
    show(outcome);
    if (outcome === 1) taughtChanged();
    // The line on what was learned, under the ten, is what the user has just done: keep it in view.
    memo.scrollTop = memo.scrollHeight;
  };
  for (const button of document.querySelectorAll("#Teach button[data-digit]")) {
    button.addEventListener("click", () => teach(Number(button.dataset.digit)));
  }
  // A digit key teaches, unless it is typed into the memo; a held key teaches once.
  document.addEventListener("keydown", (event) => {
    if (event.target === memo || event.ctrlKey || event.altKey || event.metaKey || !/^[0-9]$/.test(event.key)) return;
    if (event.repeat) {
      event.preventDefault();
      return;
    }
    event.preventDefault();
    teach(Number(event.key));
  });
  // The newest lesson taken back, as the desktop's Ctrl+Z takes it.
  undo.addEventListener("click", () => {
    if (!core || !networkReady) return;
    followStorage();
    show(core.ccall("zorvik_undo", "number", ["string"], [decimalSeparator()]));
    taughtChanged();
    memo.scrollTop = memo.scrollHeight;
  });
  forget.addEventListener("click", () => {
    const count = core?._zorvik_taught_count() ?? 0;
    if (count === 0 || !window.confirm(`教えた絵 ${count} 枚を忘れ、元のネットワークで読み取りますか？`)) return;
    followStorage();
    show(core.ccall("zorvik_forget", "number", ["string"], [decimalSeparator()]));
    taughtChanged();
    memo.scrollTop = memo.scrollHeight;
  });

  // Number mode, off until the user turns it on; the browser remembers it as the desktop's settings do.
  const numberMode = document.getElementById("NumberMode");
  const NUMBER_MODE = "zorvik-number-mode";
  numberMode.checked = storage.get(NUMBER_MODE) === "on";
  numberMode.addEventListener("change", () => {
    core?._zorvik_set_number_mode(numberMode.checked ? 1 : 0);
    storage.set(NUMBER_MODE, numberMode.checked ? "on" : "off");
  });

  // A damaged list kept from an earlier visit is kept under a name of its own, never thrown away.
  const setAside = (damaged) => {
    const text = storage.get(TAUGHT);
    let aside = `${TAUGHT}-damaged`;
    for (let n = 2; storage.get(aside) !== null; ++n) aside = `${TAUGHT}-damaged-${n}`;
    const keptAside = storage.set(aside, text);
    if (keptAside) storage.remove(TAUGHT);
    memo.textContent = keptAside
      ? `${damaged}\n「${aside}」として残し、教えていない状態で読み取ります。`
      : `${damaged}\n教えていない状態で読み取ります。`;
    // The page reads as if nothing were taught, whether or not the storage could let the list go.
    core.ccall("zorvik_follow_taught", null, ["string"], [""]);
  };

  // Another tab taught or forgot: this one reads as the list now says.
  window.addEventListener("storage", (event) => {
    if (!networkReady || (event.key !== TAUGHT && event.key !== null)) return;
    followStorage();
    enableTaking();
  });

  const fetchBytes = async (name) => {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
  };

  // The bytes into the module's memory for the call, freed after.
  const withBytes = (bytes, call) => {
    const buffer = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, buffer);
    try {
      return call(buffer, bytes.length);
    } finally {
      core._free(buffer);
    }
  };

  // Without a network the form still draws; the memo says why "認証" cannot answer.
  const refuse = (reason) => {
    memo.textContent = reason;
    document.documentElement.dataset.network = "refused";
  };

  const loadNetwork = async () => {
    let bytes;
    try {
      bytes = await fetchBytes(NETWORK);
    } catch (error) {
      const reason = `「${NETWORK}」を読み込めません: ${error.message}\n「認証」は使えません。`;
      core.ccall("zorvik_refuse_network", null, ["string"], [reason]);
      refuse(reason);
      return;
    }
    const fault = withBytes(bytes, (buffer, length) => core.UTF8ToString(core._zorvik_load_network(buffer, length)));
    if (fault) {
      refuse(fault);
      return;
    }
    // Without its rehearsal drawings teaching still works; the memo says what that costs.
    // The list kept from an earlier visit is adapted to before the page answers.
    const rehearsal = await fetchBytes(REHEARSAL).catch(() => null);
    const taught = storage.get(TAUGHT) ?? "";
    const start = (buffer, length) =>
      core.UTF8ToString(core.ccall("zorvik_start_learning", "number", ["number", "number", "string"], [buffer, length, taught]));
    const damaged = rehearsal ? withBytes(rehearsal, start) : start(0, 0);
    memo.textContent = "Memo1";
    if (damaged) setAside(damaged);
    enableTaking();
    networkReady = true;
    document.documentElement.dataset.network = "ready";
  };

  // After the first visit the page opens and reads digits without a network.
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});

  createZorvikModule().then((module) => {
    core = module;
    core._zorvik_set_number_mode(numberMode.checked ? 1 : 0);
    paint();
    explained();
    return loadNetwork();
  });
})();
