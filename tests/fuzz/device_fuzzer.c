/* SPDX-License-Identifier: MIT */
/*
 * Feeds arbitrary record bytes, text and surfaces to the handheld's renderer. Every buffer
 * is a heap block of exactly its size, so that ASan sees any read or write past it; the
 * bytes that pad the surface's rows must come back unchanged.
 *
 * Input: byte 0 surface width, byte 1 height (0-63), byte 2 format (bits 0-2, 4 to 7 are
 * unknown formats) and order (bits 3-4, 2 and 3 unknown), bytes 3-4 and 5-6 x and y (signed,
 * big-endian), byte 7 row padding (bits 0-1), mode (bits 2-3, 3 unknown) and the pen's
 * sub-pixel (bits 4-5), byte 8 text length n, n text bytes, then the record's bytes. The
 * clip is the surface less one pixel each side when bit 6 of byte 7 is set; bit 7 draws with
 * the filter (TcDrawFilteredRun).
 */
#include <stdlib.h>
#include <string.h>

#include "TriChromeDraw.h"

#define PARAMETER_BYTES 9

static long Signed16(const unsigned char *p)
{
  long v = (long)p[0] << 8 | p[1];
  return v >= 0x8000 ? v - 0x10000 : v;
}

/* Copies `size` bytes into a block of exactly that size (1 byte for none). */
static unsigned char *Exact(const unsigned char *data, size_t size)
{
  unsigned char *copy = (unsigned char *)malloc(size ? size : 1);
  if (!copy) abort();
  if (size) memcpy(copy, data, size);
  return copy;
}

/* Draws with a checked font and aborts if a byte of row padding changed. */
static void DrawChecked(const TcFont *font, const unsigned char *p, const unsigned char *text,
                        unsigned int length)
{
  TcSurface s;
  TcRect clip;
  long pen;
  long padding = p[7] & 3, bytes, row, i, used, size;
  unsigned char *pixels;
  s.width = p[0];
  s.height = p[1] & 63;
  s.format = p[2] & 7;
  s.order = (p[2] >> 3) & 3;
  s.ink = (unsigned long)p[2] * 0x010203UL;
  s.paper = ~s.ink & 0xFFFFFFUL;
  s.mode = (p[7] >> 2) & 3;
  bytes = s.format >= TC_XRGB32_BE ? 4 : 2;
  used = s.width * bytes;
  s.rowBytes = used + padding;
  size = s.rowBytes * s.height;
  pixels = (unsigned char *)malloc((size_t)(size ? size : 1));
  if (!pixels) abort();
  for (i = 0; i < size; ++i) pixels[i] = (unsigned char)(i * 13 + 5);
  s.pixels = pixels;
  clip.left = 1;
  clip.top = 1;
  clip.right = s.width - 1;
  clip.bottom = s.height - 1;
  pen = 3 * Signed16(p + 3) + ((p[7] >> 4) & 3);
  if (p[7] & 128) {
    TcDrawFilteredRun(font, &s, p[7] & 64 ? &clip : 0, &pen, Signed16(p + 5), text, length);
  } else {
    TcDrawRun(font, &s, p[7] & 64 ? &clip : 0, &pen, Signed16(p + 5), text, length);
  }
  for (row = 0; row < s.height; ++row) {
    for (i = used; i < s.rowBytes; ++i) {
      if (pixels[row * s.rowBytes + i] != (unsigned char)((row * s.rowBytes + i) * 13 + 5))
        abort();
    }
  }
  free(pixels);
}

int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size);

int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
  TcFont font;
  unsigned char *text, *record;
  size_t length, recordSize;
  if (size < PARAMETER_BYTES) return 0;
  length = data[8];
  if (size - PARAMETER_BYTES < length) length = size - PARAMETER_BYTES;
  recordSize = size - PARAMETER_BYTES - length;
  text = Exact(data + PARAMETER_BYTES, length);
  record = Exact(data + PARAMETER_BYTES + length, recordSize);
  if (TcCheckFont(record, recordSize, &font) == TC_OK) {
    unsigned int drawn;
    int ellipsis;
    long columns = (long)data[0] * 3;
    if (TcTextWidth(&font, text, (unsigned int)length) < 0) abort();
    if (TcTextFit(&font, text, (unsigned int)length, columns) > length) abort();
    if (length && (TcWrapLine(&font, text, (unsigned int)length, columns, &drawn) == 0 ||
                   drawn > length))
      abort();
    if (TcTruncate(&font, text, (unsigned int)length, columns, &ellipsis) > length) abort();
    DrawChecked(&font, data, text, (unsigned int)length);
  }
  free(record);
  free(text);
  return 0;
}
