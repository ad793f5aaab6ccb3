/* SPDX-License-Identifier: MIT */
/*
 * TriChromePage: the parts of the Palm OS example that need no Palm OS, so that they compile
 * and are tested anywhere. C89 like the library.
 */
#ifndef TRICHROME_PAGE_H
#define TRICHROME_PAGE_H

#include "TriChromeDraw.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Paints the part of `rect` (none: the whole surface) within the surface with `colour`
   (0xRRGGBB) in the surface's format, as the library paints its paper (a 32-bit pixel's X
   byte stays). An offscreen window's first contents are not paper: this erases it. */
void FillRect(const TcSurface *s, const TcRect *rect, unsigned long colour);

/* The 16-bit format of a pixel that the system painted pure red (0xF800): TC_RGB565_BE for
   the bytes F8 00, TC_RGB565_LE for 00 F8, -1 for anything else. */
int FormatOfRed(const unsigned char *pixel);

/* Draws `text` wrapped to `box`, one line under the other, in the surface's mode. Sets
   *bottom to the row under the last line drawn and returns TC_OK, or stops at the first line
   that TcDrawRun refuses and returns its TC_ERR_ (*bottom then the row under that line). */
int DrawParagraph(const TcFont *font, const TcSurface *s, const TcRect *box,
                  const unsigned char *text, unsigned int length, long *bottom);

/* What the example's page shows, and with which fonts. */
typedef struct Page {
  const TcFont *regular; /* the font database found by name */
  const TcFont *bold;    /* the font built into the application as a resource */
  const char *info;      /* a line about the screen */
} Page;

/* The page: the screen line, a wrapped paragraph, two fonts on one baseline, each drawing
   mode, a colour pair, a clipped run and (with TC_WITH_FILTER) the filtered run, from the
   top of the surface down, with a margin at the left and right. Returns TC_OK, or the first
   TC_ERR_ that a run returned, with *failed set to the first words of that line (the other
   lines are still drawn); *failed is NULL for TC_OK. */
int DrawPage(const Page *page, const TcSurface *s, const char **failed);

/* A short English name of a result of TcCheckFont or of a drawing call. */
const char *CheckText(int result);

#ifdef __cplusplus
}
#endif

#endif
