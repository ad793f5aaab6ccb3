/*
 * TriChromeDraw: see TriChromeDraw.h. Only additions, shifts and 16 x 16-bit products, so
 * that a 68000 needs no helper routine for a long product or quotient.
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
#define H_DEFAULT_CHAR 51
#define H_FIRST_CHAR 52
#define H_LAST_CHAR 53
#define H_ROW_BYTES 54
#define HEADER_SIZE 60
#define ENTRY_SIZE 6

/* Most codes of a text that are used: the pen then moves at most 65,535 x 509 sub-pixel
   columns, so no position overflows a long. */
#define MAX_TEXT 0xFFFFu

/* The big-endian 16-bit field at p. */
#define WORD_AT(p) ((unsigned int)(((unsigned int)(p)[0] << 8) | (p)[1]))

/* A pen or an edge in sub-pixel columns, kept as a device pixel and the sub-pixel within
   it (0 to 2), which spares a division by 3 of a long. */
typedef struct Column {
  long pixel;
  int sub;
} Column;

/* How a lit sub-pixel changes a pixel: two bytes of it, each kept under `keep` and given
   `set`. A 32-bit pixel's channel is one byte, written twice. */
typedef struct Channel {
  unsigned char at0, keep0, set0;
  unsigned char at1, keep1, set1;
} Channel;

/* Moves c by `delta` sub-pixel columns, -258 to 509. (d x 683) >> 11 is d / 3 for every d
   below 2,048, and a 16 x 16-bit product. */
static void MoveColumn(Column *c, int delta)
{
  unsigned int d = (unsigned int)(c->sub + delta + 258);
  unsigned int third = (unsigned int)(((unsigned long)(unsigned short)d * 683u) >> 11);
  c->sub = (int)(d - third - third - third);
  c->pixel += (long)third - 86;
}

/* The entry that code `code` draws: its own, or the default character's for a code
   outside the range (the check has seen that one in it). */
static const unsigned char *EntryOf(const TcFont *font, unsigned int code)
{
  if (code < font->firstChar || code > font->lastChar) code = font->defaultChar;
  return font->glyphs + (unsigned int)(unsigned short)(code - font->firstChar) * ENTRY_SIZE;
}

/* leftBearing + width + rightBearing of an entry. */
static int Advance(const unsigned char *entry)
{
  return (int)(signed char)entry[3] + entry[2] + (int)(signed char)entry[4];
}

/* a x b by shifts and additions: a long product is a library call on a 68000. */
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

/* The entries from byte 60 on, every image within the strike's columns. */
static int CheckGlyphs(const unsigned char *entry, unsigned int count, unsigned long columns)
{
  while (count--) {
    if ((unsigned long)WORD_AT(entry) + entry[2] > columns) return TC_ERR_GLYPH;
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
  if (WORD_AT(record + H_GLYPH_TABLE) != HEADER_SIZE) return TC_ERR_TABLE_OFFSET;
  first = record[H_FIRST_CHAR];
  span = (unsigned int)record[H_LAST_CHAR] - first; /* codes after the first */
  if (record[H_LAST_CHAR] < first) return TC_ERR_RANGE;
  strikeOffset = WORD_AT(record + H_STRIKE_OFFSET);
  if (strikeOffset != HEADER_SIZE + ENTRY_SIZE + span * ENTRY_SIZE) return TC_ERR_STRIKE_OFFSET;
  columns = WORD_AT(record + H_STRIKE_WIDTH);
  rowBytes = WORD_AT(record + H_ROW_BYTES);
  if (rowBytes != (columns >> 3) + ((columns & 7) != 0)) return TC_ERR_ROW_BYTES;
  height = record[H_HEIGHT];
  if (height != (unsigned int)record[H_ASCENT] + record[H_DESCENT]) return TC_ERR_HEIGHT;
  size = strikeOffset + (unsigned long)(unsigned short)rowBytes * (unsigned short)height;
  if (WORD_AT(record + H_RECORD_SIZE) != size) return TC_ERR_RECORD_SIZE;
  if (length < size) return TC_ERR_SHORT;
  if ((unsigned int)(record[H_DEFAULT_CHAR] - first) > span) return TC_ERR_DEFAULT;
  if (CheckGlyphs(record + HEADER_SIZE, span + 1, columns) != TC_OK) return TC_ERR_GLYPH;
  font->glyphs = record + HEADER_SIZE;
  font->strike = record + strikeOffset;
  font->rowBytes = rowBytes;
  font->height = (unsigned char)height;
  font->firstChar = (unsigned char)first;
  font->lastChar = record[H_LAST_CHAR];
  font->defaultChar = record[H_DEFAULT_CHAR];
  return TC_OK;
}

/* Fills the three channels in screen order, left sub-pixel first. A channel is a field of
   `width` bits from bit `shift` of the pixel's value; it touches the value's byte `hi` and
   its byte `lo` (counted from the least significant), which are one byte for XRGB32. */
static void SetChannels(Channel *ch, const TcSurface *s)
{
  int i, c, hi, lo;
  int wide = s->format >= TC_XRGB32_BE, last = wide ? 3 : 1, little = s->format & 1;
  unsigned int width, shift;
  unsigned long mask, value;
  for (i = 0; i < 3; ++i) {
    c = s->order == TC_ORDER_BGR ? 2 - i : i; /* 0 red, 1 green, 2 blue */
    width = wide ? 8 : c == 1 ? 6 : 5;
    shift = wide ? (unsigned int)(16 - 8 * c) : c == 0 ? 11 : c == 1 ? 5 : 0;
    mask = ((1UL << width) - 1) << shift;
    value = (((s->ink >> (16 - 8 * c)) & 0xFFu) >> (8 - width)) << shift;
    hi = (int)(shift + width - 1) >> 3;
    lo = (int)shift >> 3;
    ch[i].at0 = (unsigned char)(little ? hi : last - hi);
    ch[i].keep0 = (unsigned char)~(mask >> (8 * hi));
    ch[i].set0 = (unsigned char)(value >> (8 * hi));
    ch[i].at1 = (unsigned char)(little ? lo : last - lo);
    ch[i].keep1 = (unsigned char)~(mask >> (8 * lo));
    ch[i].set1 = (unsigned char)(value >> (8 * lo));
  }
}

/* Lights `count` strike bits from bit `bit` (0 = the byte's top bit) of `src` on the
   pixels from `dst`, starting at sub-pixel `sub`. Whole bytes without ink are skipped. */
static void DrawRun(const unsigned char *src, unsigned int bit, unsigned int count,
                    unsigned char *dst, int sub, int bytes, const Channel *ch)
{
  unsigned int bits = (unsigned int)(*src++ << bit) & 0xFFu;
  unsigned int k = 8 - bit;
  unsigned char *p;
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
        if (bits & 0x80u) {
          p = dst + ch[sub].at0;
          *p = (unsigned char)((*p & ch[sub].keep0) | ch[sub].set0);
          p = dst + ch[sub].at1;
          *p = (unsigned char)((*p & ch[sub].keep1) | ch[sub].set1);
        }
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

/* A glyph's visible part: its first visible image column and how many follow, and where
   they land in the surface. */
typedef struct Span {
  unsigned int skip;
  unsigned int count;
  long pixel;
  int sub;
} Span;

/* Clips an image of `width` columns whose left edge is at `edge` to the surface's
   columns. False when nothing of it shows. */
static int ClipSpan(Span *span, Column edge, unsigned int width, long surfaceWidth)
{
  long room;
  span->skip = 0;
  span->pixel = edge.pixel;
  span->sub = edge.sub;
  if (edge.pixel >= surfaceWidth || edge.pixel < -86) return 0;
  if (edge.pixel < 0) {
    span->skip = (unsigned int)(-(int)edge.pixel * 3 - edge.sub);
    if (span->skip >= width) return 0;
    span->pixel = 0;
    span->sub = 0;
  }
  span->count = width - span->skip;
  room = (surfaceWidth - span->pixel) * 3 - span->sub;
  if ((long)span->count > room) span->count = (unsigned int)room;
  return 1;
}

/* Checks the surface; TC_OK when it can be drawn on. */
static int CheckSurface(const TcSurface *s)
{
  if (!s->pixels || s->width < 0 || s->height < 0 || s->width > TC_MAX_COORD ||
      s->height > TC_MAX_COORD || s->format < TC_RGB565_BE || s->format > TC_XRGB32_LE ||
      (s->order != TC_ORDER_RGB && s->order != TC_ORDER_BGR))
    return TC_ERR_SURFACE;
  if (s->rowBytes < (s->format >= TC_XRGB32_BE ? s->width * 4 : s->width * 2))
    return TC_ERR_SURFACE;
  return TC_OK;
}

/* What drawing needs besides the font, set up once a call. */
typedef struct Target {
  Channel ch[3];
  const unsigned char *strike; /* the first strike row that shows */
  unsigned char *top;          /* the surface row where it lands */
  long width;                  /* of the surface, in pixels */
  long rowBytes;               /* of the surface */
  unsigned int rows;           /* strike rows that show */
  int bytes;                   /* of a pixel */
} Target;

/* Lays the text out from pixel x and, given a target, draws each glyph into it. Returns
   where the pen ends. */
static Column Run(const TcFont *font, const Target *t, long x, const unsigned char *text,
                  unsigned int length)
{
  Column pen, edge;
  Span span;
  const unsigned char *entry, *src;
  unsigned char *dst;
  unsigned int bit, row;
  unsigned long column;
  pen.pixel = x;
  pen.sub = 0;
  if (length > MAX_TEXT) length = MAX_TEXT;
  while (length--) {
    entry = EntryOf(font, *text++);
    edge = pen;
    MoveColumn(&edge, (signed char)entry[3]);
    MoveColumn(&pen, Advance(entry));
    if (!t || !entry[2] || !ClipSpan(&span, edge, entry[2], t->width)) continue;
    column = (unsigned long)WORD_AT(entry) + span.skip;
    bit = (unsigned int)column & 7u;
    src = t->strike + (column >> 3);
    dst = t->top + (span.pixel << (t->bytes >> 1));
    for (row = 0; row < t->rows; ++row) {
      DrawRun(src, bit, span.count, dst, span.sub, t->bytes, t->ch);
      src += font->rowBytes;
      dst += t->rowBytes;
    }
  }
  return pen;
}

long TcTextWidth(const TcFont *font, const unsigned char *text, unsigned int length)
{
  Column pen;
  if (!font || !text) return 0;
  pen = Run(font, 0, 0, text, length);
  if (pen.pixel < 0) return 0;
  return pen.pixel + (pen.sub != 0);
}

int TcDrawText(const TcFont *font, const TcSurface *surface, long x, long y,
               const unsigned char *text, unsigned int length)
{
  Target t;
  unsigned int firstRow;
  if (!font || !surface) return TC_ERR_NULL;
  if (surface->width == 0 || surface->height == 0) return TC_OK;
  if (CheckSurface(surface) != TC_OK) return TC_ERR_SURFACE;
  if (!text || x > TC_MAX_COORD || x < -TC_MAX_COORD || y >= surface->height ||
      y <= -(long)font->height)
    return TC_OK;
  firstRow = y < 0 ? (unsigned int)-y : 0;
  t.rows = font->height;
  if (surface->height - y < (long)t.rows) t.rows = (unsigned int)(surface->height - y);
  t.rows -= firstRow;
  t.top = surface->pixels + Product((unsigned long)surface->rowBytes, (unsigned long)(y + (long)firstRow));
  t.strike = font->strike + Product(font->rowBytes, firstRow);
  t.width = surface->width;
  t.rowBytes = surface->rowBytes;
  t.bytes = surface->format >= TC_XRGB32_BE ? 4 : 2;
  SetChannels(t.ch, surface);
  Run(font, &t, x, text, length);
  return TC_OK;
}
