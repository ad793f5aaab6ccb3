/* SPDX-License-Identifier: MIT */
/*
 * A freestanding driver that odd_address.py runs in a 68000 emulator: one call makes every
 * call of the library once over the record, text and pixels that the harness placed, at
 * whatever addresses it placed them. No C library: the harness calls OddRun directly.
 * Results go to `results`, 4-byte aligned, so the harness can compare builds. Every
 * argument is a pointer or a long, so the call is the same with a 16-bit int (-mshort).
 */
#include "TriChromeDraw.h"

long OddRun(const unsigned char *record, unsigned long length, const unsigned char *text,
            long textBytes, unsigned char *pixels, long width, long height, long rowBytes,
            long *results);

long OddRun(const unsigned char *record, unsigned long length, const unsigned char *text,
            long textBytes, unsigned char *pixels, long width, long height, long rowBytes,
            long *results)
{
  TcFont font;
  TcSurface s;
  int format;
  unsigned int textLength = (unsigned int)textBytes;
  results[0] = TcCheckFont(record, length, &font);
  if (results[0] != TC_OK) return results[0];
  results[1] = TcTextWidth(&font, text, textLength);
  s.pixels = pixels;
  s.width = width;
  s.height = height;
  s.rowBytes = rowBytes;
  s.order = TC_ORDER_RGB;
  s.ink = 0x2A7FD1UL;
#ifdef TC_DRAW_PAPER
  s.paper = 0xF0E0D0UL;
  s.mode = TC_DRAW_OVER;
#endif
  for (format = TC_RGB565_BE; format <= TC_XRGB32_LE; ++format) {
    s.format = format;
    /* 32-bit pixels take twice the bytes: half the width on the same rows. */
    if (format == TC_XRGB32_BE) s.width = width / 2;
    results[2 + format] = TcDrawText(&font, &s, 1, 1, text, textLength);
  }
#ifdef TC_DRAW_PAPER
  {
    TcRect clip;
    long pen = 4;
    unsigned int drawn;
    int ellipsis = 0, mode;
    s.format = TC_RGB565_BE;
    s.width = width;
    clip.left = 2;
    clip.top = 1;
    clip.right = width - 3;
    clip.bottom = height - 1;
    results[6] = TcTextColumns(&font, text, textLength);
    results[7] = (long)TcTextFit(&font, text, textLength, 200);
    results[8] = (long)TcWrapLine(&font, text, textLength, 200, &drawn);
    results[9] = (long)drawn;
    results[10] = (long)TcTruncate(&font, text, textLength, 200, &ellipsis);
    results[11] = ellipsis;
    results[12] = TcCharColumns(&font, text[0]);
    for (mode = TC_DRAW_OVER; mode <= TC_DRAW_INVERTED; ++mode) {
      s.mode = mode;
      results[13 + mode] = TcDrawRun(&font, &s, &clip, &pen, 2, text, textLength);
      results[16 + mode] = pen;
    }
#ifdef TC_WITH_FILTER
    for (mode = TC_DRAW_PAPER; mode <= TC_DRAW_INVERTED; ++mode) {
      s.mode = mode;
      results[18 + mode] = TcDrawFilteredRun(&font, &s, &clip, &pen, 2, text, textLength);
      results[20 + mode] = pen;
    }
#endif
  }
#endif
  return 0;
}
