/* SPDX-License-Identifier: MIT */
/*
 * TriChromeDraw: see TriChromeDraw.h. Only additions, shifts and comparisons, so that a
 * 68000 or an ARM7 needs no helper routine for a product or a quotient; no structure is
 * copied or returned whole, which a compiler may turn into a memcpy call.
 */
#include "TriChromeDraw.h"

/* Byte offsets of the font header's fields that the check and drawing read. */
#define H_RECORD_SIZE 0
#define H_GLYPH_TABLE 2
#define H_STRIKE_OFFSET 4
#define H_STRIKE_WIDTH 42
#define H_HEIGHT 46
#define H_ASCENT 47
#define H_DESCENT 48
#define H_LEADING 49
#define H_DEFAULT_CHAR 51
#define H_FIRST_CHAR 52
#define H_LAST_CHAR 53
#define H_ROW_BYTES 54
#define HEADER_SIZE 60
#define ENTRY_SIZE 6
#define ENTRY_MISSING 1 /* the entry's flags: the font has no glyph of its own */

/* Most codes of a text that are used: the pen then moves at most 65,535 x 509 sub-pixel
   columns, so no position overflows a long. */
#define MAX_TEXT 0xFFFFu

/* The big-endian 16-bit field at p, read a byte at a time. The reads go through a volatile
   lvalue because GCC otherwise merges them into one 16-bit read, which a 68000 faults on at
   an odd address (-mstrict-align does not stop it). */
static unsigned int WordAt(const unsigned char *p)
{
  const volatile unsigned char *v = p;
  unsigned int high = v[0];
  return (high << 8) | v[1];
}

/* 3 x v and 6 x v by additions: a product of two longs is a library call on a 68000. */
static long Times3(long v)
{
  return v + v + v;
}

static unsigned int Times6(unsigned int v)
{
  return (v << 2) + (v << 1);
}

/* a x b by shifts and additions. */
static unsigned long Product(unsigned long a, unsigned long b)
{
  unsigned long sum = 0;
  while (b) {
    if (b & 1) sum += a;
    b >>= 1;
    a += a;
  }
  return sum;
}

/* A pen or an edge in sub-pixel columns, kept as a device pixel and the sub-pixel within
   it (0 to 2), which spares a division by 3 of a long for every glyph. */
typedef struct Column {
  long pixel;
  int sub;
} Column;

/* Splits a column into pixel and sub-pixel by long division, once a call. */
static void SplitColumn(Column *c, long column)
{
  unsigned long u = column < 0 ? 0UL - (unsigned long)column : (unsigned long)column;
  unsigned long quotient = 0, rest = 0;
  int bit;
  for (bit = 31; bit >= 0; --bit) {
    rest = (rest << 1) | ((u >> bit) & 1u);
    quotient <<= 1;
    if (rest >= 3) {
      rest -= 3;
      quotient |= 1u;
    }
  }
  if (column < 0 && rest) {
    quotient += 1;
    rest = 3 - rest;
  }
  c->pixel = column < 0 ? -(long)quotient : (long)quotient;
  c->sub = (int)rest;
}

/* Moves c by `delta` sub-pixel columns, -258 to 509 (the last glyph's width and right
   bearing and this one's left bearing lie within -256 and 509). (d x 683) >> 11 is d / 3 for every d
   below 2,048; 683 = 512 + 128 + 32 + 8 + 2 + 1. */
static void MoveColumn(Column *c, int delta)
{
  unsigned long d = (unsigned long)(c->sub + delta + 258);
  unsigned long third = ((d << 9) + (d << 7) + (d << 5) + (d << 3) + (d << 1) + d) >> 11;
  c->sub = (int)(d - third - third - third);
  c->pixel += (long)third - 86;
}

/* Device pixels that `columns` sub-pixel columns reach into: rounded up, 0 below 1. */
static long Pixels(long columns)
{
  Column c;
  if (columns <= 0) return 0;
  SplitColumn(&c, columns);
  return c.pixel + (c.sub != 0);
}

/* The entry that code `code` draws: its own, or the default character's for a code
   outside the range (the check has seen that one in it). */
static const unsigned char *EntryOf(const TcFont *font, unsigned int code)
{
  if (code < font->firstChar || code > font->lastChar) code = font->defaultChar;
  return font->glyphs + Times6(code - font->firstChar);
}

/* leftBearing + width + rightBearing of an entry. */
static int Advance(const unsigned char *entry)
{
  return (int)(signed char)entry[3] + entry[2] + (int)(signed char)entry[4];
}

/* The entries from byte 60 on, every image within the strike's columns. */
static int CheckGlyphs(const unsigned char *entry, unsigned int count, unsigned long columns)
{
  while (count--) {
    if ((unsigned long)WordAt(entry) + entry[2] > columns) return TC_ERR_GLYPH;
    entry += ENTRY_SIZE;
  }
  return TC_OK;
}

int TcCheckFont(const unsigned char *record, unsigned long length, TcFont *font)
{
  unsigned int first, span, height, strikeOffset, rowBytes, columns;
  unsigned long size;
  if (!record || !font) return TC_ERR_NULL;
  if (length < HEADER_SIZE) return TC_ERR_SHORT;
  if (WordAt(record + H_GLYPH_TABLE) != HEADER_SIZE) return TC_ERR_TABLE_OFFSET;
  first = record[H_FIRST_CHAR];
  span = (unsigned int)record[H_LAST_CHAR] - first; /* codes after the first */
  if (record[H_LAST_CHAR] < first) return TC_ERR_RANGE;
  strikeOffset = WordAt(record + H_STRIKE_OFFSET);
  if (strikeOffset != HEADER_SIZE + ENTRY_SIZE + Times6(span)) return TC_ERR_STRIKE_OFFSET;
  columns = WordAt(record + H_STRIKE_WIDTH);
  rowBytes = WordAt(record + H_ROW_BYTES);
  if (rowBytes != (columns >> 3) + ((columns & 7) != 0)) return TC_ERR_ROW_BYTES;
  height = record[H_HEIGHT];
  if (height != (unsigned int)record[H_ASCENT] + record[H_DESCENT]) return TC_ERR_HEIGHT;
  size = strikeOffset + Product(rowBytes, height);
  if (WordAt(record + H_RECORD_SIZE) != size) return TC_ERR_RECORD_SIZE;
  if (length < size) return TC_ERR_SHORT;
  if ((unsigned int)(record[H_DEFAULT_CHAR] - first) > span) return TC_ERR_DEFAULT;
  if (CheckGlyphs(record + HEADER_SIZE, span + 1, columns) != TC_OK) return TC_ERR_GLYPH;
  font->glyphs = record + HEADER_SIZE;
  font->strike = record + strikeOffset;
  font->rowBytes = rowBytes;
  font->height = (unsigned char)height;
  font->ascent = record[H_ASCENT];
  font->descent = record[H_DESCENT];
  font->leading = record[H_LEADING];
  font->firstChar = (unsigned char)first;
  font->lastChar = record[H_LAST_CHAR];
  font->defaultChar = record[H_DEFAULT_CHAR];
  return TC_OK;
}

/* The pen after `length` codes from 0. The public calls share these static routines rather
   than call each other: a call to a public function is an absolute address, which needs a
   relocation. */
static long Columns(const TcFont *font, const unsigned char *text, unsigned int length)
{
  long pen = 0;
  while (length--) pen += Advance(EntryOf(font, *text++));
  return pen;
}

/* How many of `length` codes fit `columns`: the pen stays within them after each. */
static unsigned int Fit(const TcFont *font, const unsigned char *text, unsigned int length,
                        long columns)
{
  long pen = 0;
  unsigned int n = 0;
  for (; n < length; ++n) {
    pen += Advance(EntryOf(font, text[n]));
    if (pen > columns) break;
  }
  return n;
}

int TcCharColumns(const TcFont *font, unsigned int code)
{
  if (!font) return 0;
  return Advance(EntryOf(font, code));
}

long TcCharWidth(const TcFont *font, unsigned int code)
{
  if (!font) return 0;
  return Pixels(Advance(EntryOf(font, code)));
}

long TcTextColumns(const TcFont *font, const unsigned char *text, unsigned int length)
{
  if (!font || !text) return 0;
  return Columns(font, text, length > MAX_TEXT ? MAX_TEXT : length);
}

long TcTextWidth(const TcFont *font, const unsigned char *text, unsigned int length)
{
  if (!font || !text) return 0;
  return Pixels(Columns(font, text, length > MAX_TEXT ? MAX_TEXT : length));
}

unsigned int TcTextFit(const TcFont *font, const unsigned char *text, unsigned int length,
                       long columns)
{
  if (!font || !text) return 0;
  return Fit(font, text, length > MAX_TEXT ? MAX_TEXT : length, columns);
}

static int LineEnd(unsigned int code)
{
  return code == '\n' || code == '\r';
}

/* How many codes from `at` a line end takes: 2 for "\r\n", 1 for another, 0 for none. */
static unsigned int LineEndLength(const unsigned char *text, unsigned int at, unsigned int length)
{
  if (at >= length || !LineEnd(text[at])) return 0;
  return text[at] == '\r' && at + 1 < length && text[at + 1] == '\n' ? 2u : 1u;
}

unsigned int TcWrapLine(const TcFont *font, const unsigned char *text, unsigned int length,
                        long columns, unsigned int *drawn)
{
  long pen = 0;
  unsigned int fit, end, used;
  if (drawn) *drawn = 0;
  if (!font || !text || !drawn) return 0;
  if (length > MAX_TEXT) length = MAX_TEXT;
  for (fit = 0; fit < length && !LineEnd(text[fit]); ++fit) {
    pen += Advance(EntryOf(font, text[fit]));
    if (pen > columns) break;
  }
  if (fit == length || LineEnd(text[fit])) {
    end = fit;
    used = fit + LineEndLength(text, fit, length);
  } else {
    /* text[fit] does not fit: break at the last space at or before it, else before it. The
       spaces at the break and a line end right after them go with this line. */
    for (end = fit; end > 0 && text[end] != ' '; --end) continue;
    if (text[end] != ' ') end = fit ? fit : 1;
    for (used = end; used < length && text[used] == ' '; ++used) continue;
    used += LineEndLength(text, used, length);
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  *drawn = end;
  return used;
}

unsigned int TcTruncate(const TcFont *font, const unsigned char *text, unsigned int length,
                        long columns, int *ellipsis)
{
  unsigned int n;
  const unsigned char *dots;
  if (ellipsis) *ellipsis = 0;
  if (!font || !text || !ellipsis) return 0;
  if (length > MAX_TEXT) length = MAX_TEXT;
  n = Fit(font, text, length, columns);
  if (n == length || TC_ELLIPSIS < font->firstChar || TC_ELLIPSIS > font->lastChar) return n;
  dots = EntryOf(font, TC_ELLIPSIS);
  if ((dots[5] & ENTRY_MISSING) || Advance(dots) > columns) return n;
  n = Fit(font, text, n, columns - Advance(dots));
  while (n > 0 && text[n - 1] == ' ') --n;
  *ellipsis = 1;
  return n;
}

/* How a sub-pixel takes a colour: two bytes of its pixel, each kept under `keep` and given
   `set`. A 32-bit pixel's channel is one byte, written twice. */
typedef struct Channel {
  unsigned char at0, keep0, set0;
  unsigned char at1, keep1, set1;
} Channel;

/* Fills the three sub-pixels' channels in screen order, left first, for `colour`. A channel
   is a field of `width` bits from bit `shift` of the pixel's value; it touches the value's
   byte `hi` and its byte `lo` (counted from the least significant), one byte for XRGB32.
   ch[0..2] take colours[0], ch[3..5] colours[1]: one call for both. */
static void SetChannels(Channel *ch, const TcSurface *s, const unsigned long *colours)
{
  /* Stored a byte at a time through a volatile lvalue: GCC may otherwise merge two byte
     stores into one 16-bit store, at an odd address when the channel lies at one. */
  volatile Channel *v;
  int i, c, hi, lo;
  int wide = s->format >= TC_XRGB32_BE, last = wide ? 3 : 1, little = s->format & 1;
  unsigned int width, shift;
  unsigned long mask, value;
  for (i = 0; i < 6; ++i) {
    c = i < 3 ? i : i - 3;
    if (s->order == TC_ORDER_BGR) c = 2 - c; /* 0 red, 1 green, 2 blue */
    width = wide ? 8 : c == 1 ? 6 : 5;
    shift = wide ? (unsigned int)(16 - 8 * c) : c == 0 ? 11 : c == 1 ? 5 : 0;
    mask = ((1UL << width) - 1) << shift;
    value = (((colours[i >= 3] >> (16 - 8 * c)) & 0xFFu) >> (8 - width)) << shift;
    hi = (int)(shift + width - 1) >> 3;
    lo = (int)shift >> 3;
    v = ch + i;
    v->at0 = (unsigned char)(little ? hi : last - hi);
    v->keep0 = (unsigned char)~(mask >> (8 * hi));
    v->set0 = (unsigned char)(value >> (8 * hi));
    v->at1 = (unsigned char)(little ? lo : last - lo);
    v->keep1 = (unsigned char)~(mask >> (8 * lo));
    v->set1 = (unsigned char)(value >> (8 * lo));
  }
}

/* Gives sub-pixel `sub` of the pixel at dst its channel's colour, a byte at a time. */
static void Light(unsigned char *dst, const Channel *ch)
{
  unsigned char *p = dst + ch->at0;
  *p = (unsigned char)((*p & ch->keep0) | ch->set0);
  p = dst + ch->at1;
  *p = (unsigned char)((*p & ch->keep1) | ch->set1);
}

/* Lights `count` strike bits from bit `bit` (0 = the byte's top bit) of `src` on the
   pixels from `dst`, starting at sub-pixel `sub`. Whole bytes without ink are skipped. */
static void DrawRun(const unsigned char *src, unsigned int bit, unsigned int count,
                    unsigned char *dst, int sub, int bytes, const Channel *ch)
{
  unsigned int bits = (unsigned int)(*src++ << bit) & 0xFFu;
  unsigned int k = 8 - bit;
  for (;;) {
    if (k > count) k = count;
    count -= k;
    if (!(bits & (0xFF00u >> k))) {
      sub += (int)k;
      while (sub >= 3) {
        sub -= 3;
        dst += bytes;
      }
    } else {
      do {
        if (bits & 0x80u) Light(dst, ch + sub);
        bits <<= 1;
        if (++sub == 3) {
          sub = 0;
          dst += bytes;
        }
      } while (--k);
    }
    if (!count) return;
    bits = *src++;
    k = 8;
  }
}

/* Gives `count` sub-pixels from sub-pixel `sub` of the pixel at dst their colour. */
static void FillRun(unsigned char *dst, int sub, unsigned long count, int bytes,
                    const Channel *ch)
{
  while (count--) {
    Light(dst, ch + sub);
    if (++sub == 3) {
      sub = 0;
      dst += bytes;
    }
  }
}

/* What drawing needs besides the font, set up once a call: the visible columns and rows,
   and the colours of lit sub-pixels and of the cell. */
typedef struct Target {
#ifdef TC_WITH_FILTER
  Channel fore[18];            /* lit sub-pixels; back = fore + 3, the cell; for the filter,
                                  fore + 6, + 9 and + 12 a quarter, a half and three quarters
                                  of the lit colour over the cell's */
#else
  Channel fore[6];             /* lit sub-pixels; back = fore + 3, the cell */
#endif
  unsigned char *top;          /* the surface row where the first visible strike row lands */
  long left, right;            /* visible pixels: left to right - 1 */
  long rowBytes;               /* of the surface */
  unsigned int hidden;         /* strike rows above the visible ones */
  unsigned int rows;           /* strike rows that show */
  int bytes;                   /* of a pixel */
  int mode;
} Target;

/* The byte of pixel `pixel` (not negative) in a row. */
static unsigned long PixelOffset(long pixel, int bytes)
{
  return (unsigned long)pixel << (bytes == 4 ? 2 : 1);
}

/* A glyph's visible part: its first visible image column and how many follow, and where
   they land in the surface. */
typedef struct Span {
  unsigned int skip;
  unsigned int count;
  long pixel;
  int sub;
} Span;

/* Clips an image of `width` columns whose left edge is at `edge` to the visible columns.
   False when nothing of it shows. */
static int ClipSpan(Span *span, const Column *edge, unsigned int width, const Target *t)
{
  long room;
  span->skip = 0;
  span->pixel = edge->pixel;
  span->sub = edge->sub;
  if (edge->pixel >= t->right || edge->pixel < t->left - 86) return 0;
  if (edge->pixel < t->left) {
    span->skip = (unsigned int)(Times3(t->left - edge->pixel) - edge->sub);
    if (span->skip >= width) return 0;
    span->pixel = t->left;
    span->sub = 0;
  }
  span->count = width - span->skip;
  room = Times3(t->right - span->pixel) - span->sub;
  if ((long)span->count > room) span->count = (unsigned int)room;
  return 1;
}

/* Where a text's pen and ink reach from a pen at 0, as the preview lays it out. */
typedef struct Extent {
  long left;  /* 0 or less */
  long right; /* 0 or more */
  long pen;   /* where the pen ends */
} Extent;

static void Measure(Extent *e, const TcFont *font, const unsigned char *text,
                    unsigned int length)
{
  long pen = 0, edge;
  const unsigned char *entry;
  e->left = 0;
  e->right = 0;
  while (length--) {
    entry = EntryOf(font, *text++);
    edge = pen + (signed char)entry[3];
    if (entry[2]) {
      if (edge < e->left) e->left = edge;
      if (edge + entry[2] > e->right) e->right = edge + entry[2];
    }
    pen = edge + entry[2] + (signed char)entry[4];
    if (pen < e->left) e->left = pen;
    if (pen > e->right) e->right = pen;
  }
  e->pen = pen;
}

/* Paints the sub-pixel columns from..to - 1 of the visible rows in the cell's colour. */
static void PaintCell(const Target *t, long from, long to)
{
  Column c;
  unsigned char *row;
  unsigned int r;
  long left = Times3(t->left), right = Times3(t->right);
  if (from < left) from = left;
  if (to > right) to = right;
  if (from >= to) return;
  SplitColumn(&c, from);
  row = t->top + PixelOffset(c.pixel, t->bytes);
  for (r = 0; r < t->rows; ++r) {
    FillRun(row, c.sub, (unsigned long)(to - from), t->bytes, t->fore + 3);
    row += t->rowBytes;
  }
}

/* Draws each glyph's visible bits with the pen starting at `start`. Each glyph's left edge
   is found from the last one's, so one MoveColumn a glyph: a routine called from two
   places in a function may be called through its absolute address, a relocation. */
static void Ink(const TcFont *font, const Target *t, long start, const unsigned char *text,
                unsigned int length)
{
  Column edge;
  Span span;
  const unsigned char *entry, *src;
  unsigned char *dst;
  unsigned int bit, row;
  unsigned long column;
  int tail = 0; /* from the last glyph's left edge to the pen: width + rightBearing */
  SplitColumn(&edge, start);
  while (length--) {
    entry = EntryOf(font, *text++);
    MoveColumn(&edge, tail + (signed char)entry[3]);
    tail = entry[2] + (signed char)entry[4];
    if (!entry[2] || !ClipSpan(&span, &edge, entry[2], t)) continue;
    column = (unsigned long)WordAt(entry) + span.skip;
    bit = (unsigned int)column & 7u;
    src = font->strike + (column >> 3);
    dst = t->top + PixelOffset(span.pixel, t->bytes);
    /* Rows above the visible ones are stepped over here: a loop of its own would become a
       product, which is a library call on a 68000. */
    for (row = 0; row < t->hidden + t->rows; ++row) {
      if (row >= t->hidden) {
        DrawRun(src, bit, span.count, dst, span.sub, t->bytes, t->fore);
        dst += t->rowBytes;
      }
      src += font->rowBytes;
    }
  }
}

/* Checks the surface; TC_OK when it can be drawn on. */
static int CheckSurface(const TcSurface *s)
{
  if (!s->pixels || s->width < 0 || s->height < 0 || s->width > TC_MAX_COORD ||
      s->height > TC_MAX_COORD || s->format < TC_RGB565_BE || s->format > TC_XRGB32_LE ||
      (s->order != TC_ORDER_RGB && s->order != TC_ORDER_BGR) || s->mode < TC_DRAW_OVER ||
      s->mode > TC_DRAW_INVERTED)
    return TC_ERR_SURFACE;
  if (s->rowBytes < (s->width << (s->format >= TC_XRGB32_BE ? 2 : 1))) return TC_ERR_SURFACE;
  return TC_OK;
}

/* Sets up the visible part of the line at row y: false when none of it shows. */
static int Aim(Target *t, const TcFont *font, const TcSurface *s, const TcRect *clip, long y)
{
  long top = 0, bottom = s->height, firstRow;
  unsigned long colours[2];
  t->left = 0;
  t->right = s->width;
  if (clip) {
    if (clip->left > t->left) t->left = clip->left;
    if (clip->right < t->right) t->right = clip->right;
    if (clip->top > top) top = clip->top;
    if (clip->bottom < bottom) bottom = clip->bottom;
  }
  if (t->left >= t->right || top >= bottom || y >= bottom || y <= top - (long)font->height)
    return 0;
  firstRow = y < top ? top - y : 0;
  t->rows = font->height - (unsigned int)firstRow;
  if (bottom - y < (long)font->height) t->rows = (unsigned int)(bottom - y - firstRow);
  t->top = s->pixels + Product((unsigned long)s->rowBytes, (unsigned long)(y + firstRow));
  t->hidden = (unsigned int)firstRow;
  t->rowBytes = s->rowBytes;
  t->bytes = s->format >= TC_XRGB32_BE ? 4 : 2;
  t->mode = s->mode;
  colours[0] = s->mode == TC_DRAW_INVERTED ? s->paper : s->ink;
  colours[1] = s->mode == TC_DRAW_INVERTED ? s->ink : s->paper;
  SetChannels(t->fore, s, colours);
  return 1;
}

#ifdef TC_WITH_FILTER

/* Whether the sub-pixel at dst holds the channel's colour. */
static int Holds(const unsigned char *dst, const Channel *ch)
{
  return !((dst[ch->at0] ^ ch->set0) & ~ch->keep0) && !((dst[ch->at1] ^ ch->set1) & ~ch->keep1);
}

/* Integer square root of v (below 2^16), rounded down. */
static unsigned long SquareRoot(unsigned long v)
{
  unsigned long root = 0, bit = 1UL << 14;
  for (; bit; bit >>= 2) {
    if (v >= root + bit) {
      v -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}

/* The colour of n quarters of ink (1 to 3) over the paper, channel by channel, mixed as light
   on a panel of gamma 2 (TcDrawFilteredRun in TriChromeDraw.h gives the sum). */
static unsigned long Blend(unsigned long ink, unsigned long paper, int n)
{
  unsigned long colour = 0, level, sum;
  int shift, k;
  for (shift = 16; shift >= 0; shift -= 8) {
    /* four quarters, n of them ink, each as its level squared */
    for (sum = 0, k = 0; k < 4; ++k) {
      level = ((k < n ? ink : paper) >> shift) & 0xFFu;
      sum += Product(level, level);
    }
    colour |= SquareRoot(sum >> 2) << shift;
  }
  return colour;
}

/* Whether the line's strike row at `src` lights sub-pixel column `column`, the pen starting at
   `start`: for a neighbour of the cell's visible columns, where the surface is not read. */
static int LitAt(const TcFont *font, long start, const unsigned char *text, unsigned int length,
                 long column, const unsigned char *src)
{
  const unsigned char *entry;
  long edge;
  unsigned int at;
  while (length--) {
    entry = EntryOf(font, *text++);
    edge = start + (signed char)entry[3];
    if (column >= edge && column < edge + entry[2]) {
      at = WordAt(entry) + (unsigned int)(column - edge);
      if (src[at >> 3] & (0x80u >> (at & 7u))) return 1;
    }
    start = edge + entry[2] + (signed char)entry[4];
  }
  return 0;
}

/* Softens the inked cell, columns from..to - 1: each visible sub-pixel takes the mix of n
   quarters of ink, n its own bit twice and its two neighbours' once. Bits are read back from
   the surface, where the ink was just drawn over the paper (a channel whose ink and paper
   are the same there gives the same mix for every n); outside the visible columns the
   surface is not read, so a neighbour there is looked up in the strike. */
static void Soften(const TcFont *font, const Target *t, long start, const unsigned char *text,
                   unsigned int length, long from, long to)
{
  Column c;
  unsigned char *row = t->top, *at, *was = 0;
  const unsigned char *src = font->strike;
  unsigned int r;
  long a = Times3(t->left), b = Times3(t->right), x;
  int sub, wasSub = 0, before, here, bit, n;
  if (a < from) a = from;
  if (b > to) b = to;
  if (a >= b) return;
  SplitColumn(&c, a);
  /* Strike rows above the visible ones are stepped over in the loop, as Ink does. */
  for (r = 0; r < t->hidden + t->rows; ++r, src += font->rowBytes) {
    if (r < t->hidden) continue;
    at = row + PixelOffset(c.pixel, t->bytes);
    sub = c.sub;
    before = 0;
    here = 0;
    for (x = a - 1; x <= b; ++x) {
      if (x < from || x >= to) {
        bit = 0;
      } else if (x < a || x >= b) {
        bit = LitAt(font, start, text, length, x, src);
      } else {
        bit = Holds(at, t->fore + sub);
      }
      if (x > a) {
        n = before + here + here + bit; /* quarters of ink: fore + 3n + 3, or fore for 4 */
        Light(was, t->fore + (n == 4 ? 0 : (n << 1) + n + 3) + wasSub);
      }
      before = here;
      here = bit;
      if (x >= a && x < b) {
        was = at;
        wasSub = sub;
        if (++sub == 3) {
          sub = 0;
          at += t->bytes;
        }
      }
    }
    row += t->rowBytes;
  }
}

/* Softens the cell that DrawLine just drew (TcDrawFilteredRun). */
static void Filter(const TcFont *font, Target *t, const TcSurface *surface, long start,
                   const unsigned char *text, unsigned int length, const Extent *e)
{
  unsigned long colours[6];
  int n;
  /* The lit colour and the cell's, then a quarter, a half and three quarters of the lit one
     (and a spare): SetChannels makes the channels of two colours a call. */
  colours[0] = surface->mode == TC_DRAW_INVERTED ? surface->paper : surface->ink;
  colours[1] = surface->mode == TC_DRAW_INVERTED ? surface->ink : surface->paper;
  for (n = 1; n < 5; ++n) colours[n + 1] = Blend(colours[0], colours[1], n);
  for (n = 0; n < 3; ++n) SetChannels(t->fore + 6 * n, surface, colours + 2 * n);
  Soften(font, t, start, text, length, start + e->left, start + e->right);
}

#endif

/* TcDrawRun, which TcDrawText shares. */
static int DrawLine(const TcFont *font, const TcSurface *surface, const TcRect *clip, long *pen,
                    long y, const unsigned char *text, unsigned int length)
{
  Target t;
  Extent e;
  if (!font || !surface || !pen) return TC_ERR_NULL;
  if ((surface->width != 0 && surface->height != 0) && CheckSurface(surface) != TC_OK)
    return TC_ERR_SURFACE;
  if (!text || *pen > TC_MAX_PEN || *pen < -TC_MAX_PEN) return TC_OK;
  if (length > MAX_TEXT) length = MAX_TEXT;
  Measure(&e, font, text, length);
  if (surface->width != 0 && surface->height != 0 && Aim(&t, font, surface, clip, y)) {
    if (t.mode != TC_DRAW_OVER) PaintCell(&t, *pen + e.left, *pen + e.right);
    Ink(font, &t, *pen, text, length);
  }
  *pen += e.pen;
  return TC_OK;
}

int TcDrawRun(const TcFont *font, const TcSurface *surface, const TcRect *clip, long *pen,
              long y, const unsigned char *text, unsigned int length)
{
  return DrawLine(font, surface, clip, pen, y, text, length);
}

int TcDrawText(const TcFont *font, const TcSurface *surface, long x, long y,
               const unsigned char *text, unsigned int length)
{
  long pen;
  if (x > TC_MAX_COORD || x < -TC_MAX_COORD) x = TC_MAX_COORD + 1;
  pen = Times3(x);
  return DrawLine(font, surface, 0, &pen, y, text, length);
}

#ifdef TC_WITH_FILTER

/* DrawLine's steps, then the filter's: its own copy rather than a flag through DrawLine, so
   that the library without the filter is the code it was (a change of what GCC inlines
   into DrawLine can make a 68000 build call a routine through its absolute address, which
   is a relocation). */
int TcDrawFilteredRun(const TcFont *font, const TcSurface *surface, const TcRect *clip,
                      long *pen, long y, const unsigned char *text, unsigned int length)
{
  Target t;
  Extent e;
  if (!font || !surface || !pen) return TC_ERR_NULL;
  if ((surface->width != 0 && surface->height != 0) &&
      (CheckSurface(surface) != TC_OK || surface->mode == TC_DRAW_OVER))
    return TC_ERR_SURFACE;
  if (!text || *pen > TC_MAX_PEN || *pen < -TC_MAX_PEN) return TC_OK;
  if (length > MAX_TEXT) length = MAX_TEXT;
  Measure(&e, font, text, length);
  if (surface->width != 0 && surface->height != 0 && Aim(&t, font, surface, clip, y)) {
    PaintCell(&t, *pen + e.left, *pen + e.right);
    Ink(font, &t, *pen, text, length);
    Filter(font, &t, surface, *pen, text, length, &e);
  }
  *pen += e.pen;
  return TC_OK;
}

#endif
