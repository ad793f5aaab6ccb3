/* SPDX-License-Identifier: MIT */
/*
 * Drives the handheld's renderer over record files and writes everything it computes to
 * standard output as bytes: per record the check's codes (as given, cut by one byte, with
 * a glyph pushed past the strike) and metrics, then per text its measures (width, columns,
 * fit, line break, truncation) and the surfaces drawn in every format and order at
 * positions inside and across the edges, at every sub-pixel, in every mode and filtered, with
 * and without a clip, with the pen each run returns. Built natively, for m68k and for ARM; the
 * outputs must be the same bytes.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "TriChromeDraw.h"

#define SURFACE_WIDTH 90
#define MARGIN_ROWS 6

/* The texts: ASCII, Windows-1252 letters and punctuation, and codes that no font holds. */
static const char *const kTexts[] = {
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "\xC0\xC9\xCE\xD5\xDC \xE0\xE9\xEE\xF5\xFC \x80\x82\x83\x84\x85\x86\x87\x89\x8A\x8B\x8C",
    "\x01\x09\x7F\x81\x8D\x8F\x90\x9D tab\tand DEL\x7F"};

static void PutLong(long value)
{
  unsigned char b[4];
  unsigned long v = (unsigned long)value;
  b[0] = (unsigned char)(v >> 24);
  b[1] = (unsigned char)(v >> 16);
  b[2] = (unsigned char)(v >> 8);
  b[3] = (unsigned char)v;
  fwrite(b, 1, 4, stdout);
}

static unsigned char *ReadAll(const char *path, unsigned long *length)
{
  FILE *f = fopen(path, "rb");
  unsigned char *bytes = 0;
  long size;
  if (!f) return 0;
  if (fseek(f, 0, SEEK_END) == 0 && (size = ftell(f)) >= 0 && fseek(f, 0, SEEK_SET) == 0) {
    bytes = (unsigned char *)malloc((size_t)size + 1);
    if (bytes && fread(bytes, 1, (size_t)size, f) != (size_t)size) {
      free(bytes);
      bytes = 0;
    }
    *length = (unsigned long)size;
  }
  fclose(f);
  return bytes;
}

/* Draws `text` at a few positions in every format and order and writes each surface. */
static void DrawEverywhere(const TcFont *font, const char *text)
{
  TcSurface s;
  unsigned char *pixels;
  long positions[4][2];
  long rowBytes, size, i;
  int format, order, p;
  unsigned int length = (unsigned int)strlen(text);
  const unsigned char *codes = (const unsigned char *)text;
  long width = TcTextWidth(font, codes, length);
  long height = font->height + MARGIN_ROWS;
  long pen;
  unsigned int drawn;
  int ellipsis;
  TcRect clip;
  PutLong(width);
  PutLong(TcTextColumns(font, codes, length));
  PutLong((long)TcTextFit(font, codes, length, 100));
  PutLong((long)TcWrapLine(font, codes, length, 100, &drawn));
  PutLong((long)drawn);
  PutLong((long)TcTruncate(font, codes, length, 100, &ellipsis));
  PutLong(ellipsis);
  PutLong(TcCharColumns(font, codes[0]));
  PutLong(TcCharWidth(font, codes[1]));
  clip.left = 3;
  clip.top = 2;
  clip.right = SURFACE_WIDTH - 5;
  clip.bottom = height - 2;
  positions[0][0] = 2;
  positions[0][1] = 3;
  positions[1][0] = -7;
  positions[1][1] = -(long)font->height / 2;
  positions[2][0] = SURFACE_WIDTH - width / 2;
  positions[2][1] = height - font->height / 3;
  positions[3][0] = SURFACE_WIDTH - width;
  positions[3][1] = 1;
  for (format = TC_RGB565_BE; format <= TC_XRGB32_LE; ++format) {
    for (order = TC_ORDER_RGB; order <= TC_ORDER_BGR; ++order) {
      rowBytes = SURFACE_WIDTH * (format >= TC_XRGB32_BE ? 4 : 2) + 2;
      size = rowBytes * height;
      pixels = (unsigned char *)malloc((size_t)size);
      if (!pixels) exit(3);
      for (p = 0; p < 4; ++p) {
        for (i = 0; i < size; ++i) pixels[i] = (unsigned char)(i * 29 + p * 7 + format);
        s.pixels = pixels;
        s.width = SURFACE_WIDTH;
        s.height = height;
        s.rowBytes = rowBytes;
        s.format = format;
        s.order = order;
        s.ink = p == 0 ? 0x000000UL : (unsigned long)(0x2A7FD1L + 0x1010L * format + order);
        s.paper = 0xE8F0C4UL ^ (unsigned long)p;
        s.mode = TC_DRAW_OVER;
        PutLong(TcDrawText(font, &s, positions[p][0], positions[p][1], codes, length));
        fwrite(pixels, 1, (size_t)size, stdout);
        /* Again from sub-pixel p % 3 in mode p % 3, clipped for odd p, in two runs. */
        s.mode = p % 3;
        pen = 3 * positions[p][0] + p % 3;
        PutLong(TcDrawRun(font, &s, p & 1 ? &clip : 0, &pen, positions[p][1], codes, length / 2));
        PutLong(TcDrawRun(font, &s, p & 1 ? &clip : 0, &pen, positions[p][1], codes + length / 2,
                          length - length / 2));
        PutLong(pen);
        fwrite(pixels, 1, (size_t)size, stdout);
        /* Filtered, over paper for even p and inverted for odd, in two runs. */
        s.mode = p & 1 ? TC_DRAW_INVERTED : TC_DRAW_PAPER;
        pen = 3 * positions[p][0] + 2 - p % 3;
        PutLong(TcDrawFilteredRun(font, &s, p & 1 ? 0 : &clip, &pen, positions[p][1], codes,
                                  length / 3));
        PutLong(TcDrawFilteredRun(font, &s, p & 1 ? 0 : &clip, &pen, positions[p][1],
                                  codes + length / 3, length - length / 3));
        PutLong(pen);
        fwrite(pixels, 1, (size_t)size, stdout);
      }
      free(pixels);
    }
  }
}

int main(int argc, char **argv)
{
  int i;
  unsigned int t;
  unsigned long length;
  unsigned char *record;
  TcFont font;
  for (i = 1; i < argc; ++i) {
    record = ReadAll(argv[i], &length);
    if (!record || length == 0) {
      fprintf(stderr, "draw_driver: cannot read %s\n", argv[i]);
      return 1;
    }
    PutLong(TcCheckFont(record, length - 1, &font));
    if (length > 62) {
      record[60] = (unsigned char)(record[60] ^ 0x80);
      PutLong(TcCheckFont(record, length, &font));
      record[60] = (unsigned char)(record[60] ^ 0x80);
    }
    PutLong(TcCheckFont(record, length, &font));
    if (TcCheckFont(record, length, &font) == TC_OK) {
      PutLong(font.height);
      PutLong(font.ascent);
      PutLong(font.descent);
      PutLong(font.leading);
      for (t = 0; t < sizeof kTexts / sizeof kTexts[0]; ++t) DrawEverywhere(&font, kTexts[t]);
    }
    free(record);
  }
  return 0;
}
