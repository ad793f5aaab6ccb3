/* SPDX-License-Identifier: MIT */
/*
 * TriChromeDraw: draws text with a Tri Chrome font record on a handheld.
 *
 * Portable C89 with no library calls, no writable global or static data, no recursion and
 * no heap, so that a Palm OS application (or anything else) can compile it in as it is.
 * The record is read as the database holds it: big-endian fields, a byte at a time, at
 * any address; pixels are written a byte at a time, so neither the record nor the pixels
 * need be aligned (a 68000 faults on a 16- or 32-bit access at an odd address).
 *
 * The model: a line of text is laid out in sub-pixel columns, three to a device pixel.
 * The pen is a sub-pixel column: column 3k + s is sub-pixel s of device pixel k. Each
 * code's image (`width` strike columns from `offset`) is drawn with its left edge at
 * pen + leftBearing, its rows from row y down; then the pen moves on by leftBearing + width
 * + rightBearing, the code's advance. Red, green, blue lie left to right in RGB order,
 * blue, green, red in BGR order. Every byte of a text is drawn as a code (Windows-1252);
 * a code outside the font's range draws the default character.
 *
 * Only additions, shifts and comparisons: a 68000 has no 32-bit multiply or divide and an
 * ARM7 no divide at all, and those would be library calls. device/README.md gives the code
 * sizes and what the tests prove.
 */
#ifndef TRICHROME_DRAW_H
#define TRICHROME_DRAW_H

#ifdef __cplusplus
extern "C" {
#endif

/* Results of TcCheckFont and TcDrawText. */
#define TC_OK 0
#define TC_ERR_NULL 1          /* no record or no font */
#define TC_ERR_SHORT 2         /* fewer bytes than the header, or than recordSize says */
#define TC_ERR_TABLE_OFFSET 3  /* glyphTableOffset is not 60 */
#define TC_ERR_RANGE 4         /* lastChar lies before firstChar */
#define TC_ERR_STRIKE_OFFSET 5 /* strikeOffset is not 60 + 6 x (lastChar - firstChar + 1) */
#define TC_ERR_ROW_BYTES 6     /* rowBytes is not (strikeWidth + 7) / 8 */
#define TC_ERR_HEIGHT 7        /* height is not ascent + descent */
#define TC_ERR_RECORD_SIZE 8   /* recordSize is not strikeOffset + height x rowBytes */
#define TC_ERR_DEFAULT 9       /* defaultChar lies outside firstChar..lastChar */
#define TC_ERR_GLYPH 10        /* a glyph image reaches past strikeWidth */
#define TC_ERR_SURFACE 11      /* no pixels, a negative or oversized surface, bad rowBytes,
                                  an unknown format, order or mode */

/* Surface formats. 16-bit pixels are 5-6-5 (red in the high bits); the XRGB32 pixel is
   the value 0x00RRGGBB, its four bytes in the order named. */
#define TC_RGB565_BE 0  /* 68k Palm OS screens */
#define TC_RGB565_LE 1  /* many ARM Palm OS 5 screens: ask the screen (device/README.md) */
#define TC_XRGB32_BE 2  /* bytes X, R, G, B */
#define TC_XRGB32_LE 3  /* bytes B, G, R, X: a little-endian desktop's 32-bit image */

/* Sub-pixel orders of the screen, left to right. */
#define TC_ORDER_RGB 0
#define TC_ORDER_BGR 1

/* Drawing modes. The text's cell is its rows (the font's height from row y) across the
   sub-pixel columns from the leftmost to the rightmost that its pen or ink reaches, which
   are the columns the preview paints for it. */
#define TC_DRAW_OVER 0     /* lit sub-pixels take the ink; everything else stays as it was */
#define TC_DRAW_PAPER 1    /* the cell takes the paper first, then lit sub-pixels the ink */
#define TC_DRAW_INVERTED 2 /* the cell takes the ink, lit sub-pixels the paper */

/* Windows-1252's horizontal ellipsis, which TcTruncate adds when the font has it. */
#define TC_ELLIPSIS 0x85

/* Largest surface side and largest |x| or |y|, in device pixels; a pen (sub-pixel column)
   lies within 3 x TC_MAX_COORD either side of 0. */
#define TC_MAX_COORD 0x1000000L
#define TC_MAX_PEN (3 * TC_MAX_COORD)

/* A checked font: pointers into the caller's record (which must stay where it is while the
   font is used) and the header fields that layout and drawing need. Filled by TcCheckFont
   only; read the metrics from it freely. Lines of text are height + leading rows apart. */
typedef struct TcFont {
  const unsigned char *glyphs; /* the entry of firstChar, 6 bytes an entry */
  const unsigned char *strike; /* the first strike row */
  unsigned int rowBytes;       /* bytes of a strike row */
  unsigned char height;        /* rows of the cell: ascent + descent */
  unsigned char ascent;        /* rows from the cell's top to the baseline */
  unsigned char descent;       /* rows below the baseline */
  unsigned char leading;       /* rows the font asks for between lines */
  unsigned char firstChar;
  unsigned char lastChar;
  unsigned char defaultChar;   /* drawn for codes outside firstChar..lastChar */
} TcFont;

/* The caller's pixels. Row 0 is the top row; rows are rowBytes apart. */
typedef struct TcSurface {
  unsigned char *pixels;  /* height rows of rowBytes bytes, at any address; not owned */
  long width;             /* device pixels, 0 to TC_MAX_COORD */
  long height;            /* rows, 0 to TC_MAX_COORD */
  long rowBytes;          /* at least width x 2 (16-bit) or width x 4 (32-bit) */
  int format;             /* TC_RGB565_BE, TC_RGB565_LE, TC_XRGB32_BE, TC_XRGB32_LE */
  int order;              /* TC_ORDER_RGB or TC_ORDER_BGR */
  unsigned long ink;      /* 0x00RRGGBB; 16-bit formats keep the top 5, 6, 5 bits */
  unsigned long paper;    /* the same, for TC_DRAW_PAPER and TC_DRAW_INVERTED */
  int mode;               /* TC_DRAW_OVER, TC_DRAW_PAPER or TC_DRAW_INVERTED */
} TcSurface;

/* A rectangle of device pixels: left and top included, right and bottom not. */
typedef struct TcRect {
  long left, top, right, bottom;
} TcRect;

/* Checks `length` bytes of a font record (the database's one record, from its font
   header) as the desktop reader does, reading nothing outside them, and on success fills
   *font. Bytes past recordSize are allowed and ignored. Returns TC_OK or the first
   TC_ERR_ that applies, in the order listed; *font is then untouched. */
int TcCheckFont(const unsigned char *record, unsigned long length, TcFont *font);

/* The advance of one code, in sub-pixel columns (negative for a pen that moves left), and
   in device pixels rounded up (0 for an advance of 0 or less). A code outside the font's
   range, above 255 too, is the default character's. 0 without a font. */
int TcCharColumns(const TcFont *font, unsigned int code);
long TcCharWidth(const TcFont *font, unsigned int code);

/* Where the pen ends after `length` bytes of text (at most 65,535 are used), from 0: in
   sub-pixel columns, and in device pixels rounded up (0 for a pen that ends left of where
   it started). 0 without a font or text. */
long TcTextColumns(const TcFont *font, const unsigned char *text, unsigned int length);
long TcTextWidth(const TcFont *font, const unsigned char *text, unsigned int length);

/* How many codes from the start of the text fit `columns` sub-pixel columns: the pen stays
   within them after each one. */
unsigned int TcTextFit(const TcFont *font, const unsigned char *text, unsigned int length,
                       long columns);

/* The first line of the text within `columns` sub-pixel columns: up to "\n", "\r" or
   "\r\n", else broken after the last space before the first code that does not fit, else
   (one word too long) before that code, with at least one code a line. Sets *drawn to how
   many codes to draw (without the spaces at the break) and returns how many the line uses
   up, the spaces after the break and a line end right after them included; the next line
   starts there. 0 only for no text. Lines are height + leading rows apart. */
unsigned int TcWrapLine(const TcFont *font, const unsigned char *text, unsigned int length,
                        long columns, unsigned int *drawn);

/* How many codes to draw so that the text fits `columns` sub-pixel columns: all of them
   when it fits; otherwise, when the font has its own ellipsis glyph (TC_ELLIPSIS) and that
   fits, as many as fit with it after them, less spaces before it, and *ellipsis is set to
   1: draw the code TC_ELLIPSIS with the pen where those codes left it. Else *ellipsis is 0
   and the text is cut to what fits. */
unsigned int TcTruncate(const TcFont *font, const unsigned char *text, unsigned int length,
                        long columns, int *ellipsis);

/* Draws `length` bytes of text with the pen at sub-pixel column *pen, row y the top of the
   line, in the surface's ink, paper and mode, within `clip` (none: the whole surface) and
   the surface: nothing outside their intersection is read or written. Moves *pen on by the
   text's advance, whatever shows, so a run in another font or colour continues where this
   one ended. Returns TC_OK (also for an empty surface, clip or text, or a line off them),
   or TC_ERR_NULL or TC_ERR_SURFACE having drawn nothing and left *pen alone; a pen beyond
   TC_MAX_PEN or a missing text draws nothing and leaves it alone too. */
int TcDrawRun(const TcFont *font, const TcSurface *surface, const TcRect *clip, long *pen,
              long y, const unsigned char *text, unsigned int length);

/* TcDrawRun in TC_DRAW_PAPER or TC_DRAW_INVERTED mode (TC_DRAW_OVER is TC_ERR_SURFACE, the
   paper under the ink being unknown), then the cell softened: each of its sub-pixels takes n
   quarters of the lit colour over the cell's, n counting its own bit twice and its two
   neighbours' in the row once each (a column outside the cell counts as unlit). The mix is
   made in light: channel values c (lit) and p (cell) give the integer square root of
   (p x p x (4 - n) + c x c x n) / 4, rounded down, which a panel of gamma about 2 shows as
   that mix of light. Equal weights either side keep a line's colour balanced, and colour
   fringes soften. Its own call so that an application that does not use it does not carry
   its code. */
int TcDrawFilteredRun(const TcFont *font, const TcSurface *surface, const TcRect *clip,
                      long *pen, long y, const unsigned char *text, unsigned int length);

/* TcDrawRun from the first sub-pixel of pixel x, on the whole surface (pixels x beyond
   TC_MAX_COORD draw nothing). */
int TcDrawText(const TcFont *font, const TcSurface *surface, long x, long y,
               const unsigned char *text, unsigned int length);

#ifdef __cplusplus
}
#endif

#endif
