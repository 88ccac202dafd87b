"use strict";
// The panel under the form: what the network saw in the last "認証" (the
// cut-out, the glyph, the 32 inputs and the ten scores), drawn by the module
// itself, so pixel for pixel the desktop's "ネットワークが見たもの", with its
// words for screen readers.
(() => {
  const picture = document.getElementById("Explanation");
  const context = picture.getContext("2d", { willReadFrequently: true });

  document.addEventListener("zorvik-explained", ({ detail: core }) => {
    const width = core._zorvik_explanation_width();
    const height = core._zorvik_explanation_height();
    const start = core._zorvik_explanation_pixels();
    const rgba = new Uint8ClampedArray(core.HEAPU8.subarray(start, start + width * height * 4));
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
    picture.setAttribute("aria-label", core.UTF8ToString(core._zorvik_explanation_text()));
  });
})();
