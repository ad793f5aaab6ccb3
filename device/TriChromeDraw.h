/*
 * TriChromeDraw: draws text with a Tri Chrome font record on a handheld.
 *
 * Portable C89 with no library calls, no writable global or static data, no recursion and
 * no heap, so that a Palm OS application (or anything else) can compile it in as it is.
 * The record is read as the database holds it: big-endian fields, a byte at a time, at
 * any alignment.
 *
 * The model: a line of text is laid out in sub-pixel columns, three to a device pixel.
 * The pen starts at the first sub-pixel of pixel x; each code's image (`width` strike
 * columns from `offset`) is drawn with its left edge at pen + leftBearing, its rows from
 * row y down; then the pen moves on by leftBearing + width + rightBearing. Strike column
 * 3k + s of the line lands on sub-pixel s of device pixel k: red, green, blue from left to
 * right in RGB order, blue, green, red in BGR order. A lit bit sets its sub-pixel's
 * channel to the ink's; every other channel keeps what the surface held.
 *
 * Code size (m68k-linux-gnu-size of TriChromeDraw.o, Debian's m68k-linux-gnu-gcc 12,
 * -m68000): 2,022 bytes at -O2, 1,566 at -Os; no data, no bss, no undefined symbols and
 * no relocations (the test suite checks the last two). Only additions, shifts and
 * 16 x 16-bit products: a 68000 has no 32-bit multiply or divide, and those would be
 * library calls.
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
                                  an unknown format or order */

/* Surface formats. 16-bit pixels are 5-6-5 (red in the high bits); the XRGB32 pixel is
   the value 0x00RRGGBB, its four bytes in the order named. */
#define TC_RGB565_BE 0  /* the handheld's colour screens */
#define TC_RGB565_LE 1
#define TC_XRGB32_BE 2  /* bytes X, R, G, B */
#define TC_XRGB32_LE 3  /* bytes B, G, R, X: a little-endian desktop's 32-bit image */

/* Sub-pixel orders of the screen, left to right. */
#define TC_ORDER_RGB 0
#define TC_ORDER_BGR 1

/* Largest surface side and largest |x| or |y|, in device pixels. */
#define TC_MAX_COORD 0x1000000L

/* A checked font: pointers into the caller's record (which must stay where it is while the
   font is used) and the few header fields that drawing needs. Filled by TcCheckFont only. */
typedef struct TcFont {
  const unsigned char *glyphs; /* the entry of firstChar, 6 bytes an entry */
  const unsigned char *strike; /* the first strike row */
  unsigned int rowBytes;       /* bytes of a strike row */
  unsigned char height;        /* strike rows: ascent + descent */
  unsigned char firstChar;
  unsigned char lastChar;
  unsigned char defaultChar;   /* drawn for codes outside firstChar..lastChar */
} TcFont;

/* The caller's pixels. Row 0 is the top row; rows are rowBytes apart. */
typedef struct TcSurface {
  unsigned char *pixels;  /* height rows of rowBytes bytes; not owned */
  long width;             /* device pixels, 0 to TC_MAX_COORD */
  long height;            /* rows, 0 to TC_MAX_COORD */
  long rowBytes;          /* at least width x 2 (16-bit) or width x 4 (32-bit) */
  int format;             /* TC_RGB565_BE, TC_RGB565_LE, TC_XRGB32_BE, TC_XRGB32_LE */
  int order;              /* TC_ORDER_RGB or TC_ORDER_BGR */
  unsigned long ink;      /* 0x00RRGGBB; 16-bit formats keep the top 5, 6, 5 bits */
} TcSurface;

/* Checks `length` bytes of a font record (the database's one record, from its font
   header) as the desktop reader does, reading nothing outside them, and on success fills
   *font. Bytes past recordSize are allowed and ignored. Returns TC_OK or the first
   TC_ERR_ that applies, in the order listed; *font is then untouched. */
int TcCheckFont(const unsigned char *record, unsigned long length, TcFont *font);

/* Width of `length` bytes of text (Windows-1252 codes) in device pixels: where the pen
   ends, rounded up to a whole pixel; 0 for a pen that ends left of where it started. */
long TcTextWidth(const TcFont *font, const unsigned char *text, unsigned int length);

/* Draws `length` bytes of text with the pen starting at pixel x of row y (the top of the
   line) into the surface, in the surface's ink, clipped to the surface: nothing outside
   width x height is read or written. Returns TC_OK (also for an empty surface or text, or a
   position that lies off it) or TC_ERR_NULL or TC_ERR_SURFACE, having drawn nothing. */
int TcDrawText(const TcFont *font, const TcSurface *surface, long x, long y,
               const unsigned char *text, unsigned int length);

#ifdef __cplusplus
}
#endif

#endif
