// Reading what a page drew: a screenshot decoded to RGBA by the browser itself, and its pixels.
import assert from 'node:assert/strict';

/** The screenshot decoded to RGBA by the browser itself: { width, height, data }. */
export async function decodePng(page, png) {
  const decoded = await page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, rgba: btoa(binary) };
  }, png.toString('base64'));
  return { width: decoded.width, height: decoded.height, data: Buffer.from(decoded.rgba, 'base64') };
}

export function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

export function assertColour(image, [x, y], expected, what, tolerance = 3) {
  const actual = pixel(image, x, y);
  const close = actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
  assert.ok(close, `${what} at (${x}, ${y}): expected ~${expected}, got ${actual}`);
}
