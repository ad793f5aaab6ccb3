/* SPDX-License-Identifier: MIT */
/*
 * TriChromePage: see TriChromePage.h. What the example draws, worked out in the surface's
 * own pixels.
 */
#include "TriChromePage.h"

#define WHITE 0xFFFFFFUL
#define BLACK 0x000000UL

/* The texts of the page, as bytes of Windows-1252. */
static const char kParagraph[] =
    "Three sub-pixel columns to a pixel: the text is laid out in thirds of a pixel, "
    "wrapped to the box at its spaces.";
static const char kOver[] = "Over: ink on what is there";
static const char kPaper[] = "Paper: the cell takes the paper";
static const char kInverted[] = "Inverted: the cell takes the ink";
static const char kColour[] = "Colour: dark blue on cream";
static const char kClipped[] = "Clipped: only the middle of this line shows";
#ifdef TC_WITH_FILTER
static const char kFiltered[] = "Filtered: softer colour fringes";
#endif
static const char kBuiltIn[] = "Built in: a resource of the application";

void FillRect(const TcSurface *s, const TcRect *rect, unsigned long colour)
{
  long left = 0, top = 0, right = s->width, bottom = s->height, x, y;
  int bytes = s->format == TC_XRGB32_BE || s->format == TC_XRGB32_LE ? 4 : 2, skip = -1, b;
  unsigned char value[4] = {0, 0, 0, 0};
  unsigned char *row = s->pixels, *p;
  unsigned int red = (unsigned int)(colour >> 16) & 0xFF, green = (unsigned int)(colour >> 8) & 0xFF;
  unsigned int blue = (unsigned int)colour & 0xFF, word;
  if (rect) {
    if (rect->left > left) left = rect->left;
    if (rect->top > top) top = rect->top;
    if (rect->right < right) right = rect->right;
    if (rect->bottom < bottom) bottom = rect->bottom;
  }
  if (!row || left >= right || top >= bottom) return;
  word = ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
  if (s->format == TC_RGB565_BE) {
    value[0] = (unsigned char)(word >> 8);
    value[1] = (unsigned char)word;
  } else if (s->format == TC_RGB565_LE) {
    value[0] = (unsigned char)word;
    value[1] = (unsigned char)(word >> 8);
  } else if (s->format == TC_XRGB32_BE) {
    skip = 0; /* the X byte stays as it is, as the library leaves it */
    value[1] = (unsigned char)red;
    value[2] = (unsigned char)green;
    value[3] = (unsigned char)blue;
  } else {
    skip = 3;
    value[0] = (unsigned char)blue;
    value[1] = (unsigned char)green;
    value[2] = (unsigned char)red;
  }
  /* Rows by additions: a product of two longs is a library call on a 68000. */
  for (y = 0; y < top; ++y) row += s->rowBytes;
  for (; y < bottom; ++y, row += s->rowBytes) {
    p = row;
    for (x = 0; x < left; ++x) p += bytes;
    for (; x < right; ++x, p += bytes) {
      for (b = 0; b < bytes; ++b)
        if (b != skip) p[b] = value[b];
    }
  }
}

int FormatOfRed(const unsigned char *pixel)
{
  if (pixel[0] == 0xF8 && pixel[1] == 0x00) return TC_RGB565_BE;
  if (pixel[0] == 0x00 && pixel[1] == 0xF8) return TC_RGB565_LE;
  return -1;
}

/* Draws `text` wrapped to `box`, one line under the other, in the surface's mode. Sets *bottom
   to the row under the last line and returns TC_OK, or stops at the first line that the
   library refuses and returns its TC_ERR_. */
int DrawParagraph(const TcFont *font, const TcSurface *s, const TcRect *box,
                  const unsigned char *text, unsigned int length, long *bottom)
{
  long y = box->top, columns = 3 * (box->right - box->left), pen;
  unsigned int used, drawn;
  int result = TC_OK;
  while (length > 0 && y < box->bottom && result == TC_OK) {
    used = TcWrapLine(font, text, length, columns, &drawn);
    pen = 3 * box->left;
    result = TcDrawRun(font, s, box, &pen, y, text, drawn);
    text += used;
    length -= used;
    y += font->height + font->leading;
  }
  *bottom = y;
  return result;
}

/* Copies the surface's pixels and format, with its own colours and mode. */
static void Look(TcSurface *line, const TcSurface *s, unsigned long ink, unsigned long paper,
                 int mode)
{
  line->pixels = s->pixels;
  line->width = s->width;
  line->height = s->height;
  line->rowBytes = s->rowBytes;
  line->format = s->format;
  line->order = s->order;
  line->ink = ink;
  line->paper = paper;
  line->mode = mode;
}

static unsigned int Length(const char *text)
{
  unsigned int n = 0;
  while (text[n]) ++n;
  return n;
}

/* One line of `text` with the pen at pixel x, its top at row y, no clip. */
static int Line(const TcFont *font, const TcSurface *s, long x, long y, const char *text)
{
  long pen = 3 * x;
  return TcDrawRun(font, s, 0, &pen, y, (const unsigned char *)text, Length(text));
}

/* "Total: 42" with "42" in the bold font, on the baseline at row `baseline`: TC_OK, or the
   first run's TC_ERR_. */
static int DrawTotal(const TcFont *regular, const TcFont *bold, const TcSurface *s, long x,
                     long baseline)
{
  long pen = 3L * x;
  int result = TcDrawRun(regular, s, 0, &pen, baseline - regular->ascent,
                         (const unsigned char *)"Total: ", 7);
  if (result != TC_OK) return result;
  return TcDrawRun(bold, s, 0, &pen, baseline - bold->ascent, (const unsigned char *)"42", 2);
}

/* The first failure of a page: its TC_ERR_ and the line it was in. */
typedef struct Failure {
  int result;
  const char *line;
} Failure;

/* Keeps `result` of drawing `line` when it is the page's first failure. */
static void Note(Failure *f, const char *line, int result)
{
  if (f->result == TC_OK && result != TC_OK) {
    f->result = result;
    f->line = line;
  }
}

int DrawPage(const Page *page, const TcSurface *s, const char **failed)
{
  const TcFont *font = page->regular;
  long margin = s->width >> 6, y = margin, step = font->height + font->leading;
  long ascent = font->ascent > page->bold->ascent ? font->ascent : page->bold->ascent;
  TcSurface line;
  TcRect box;
  Failure f;
  f.result = TC_OK;
  f.line = 0;
  Look(&line, s, BLACK, WHITE, TC_DRAW_PAPER);
  Note(&f, "Window", Line(font, &line, margin, y, page->info));
  y += step;

  box.left = margin;
  box.top = y;
  box.right = s->width - margin;
  box.bottom = y + 4 * step;
  Note(&f, "Three", DrawParagraph(font, &line, &box, (const unsigned char *)kParagraph,
                                  Length(kParagraph), &y));

  Look(&line, s, BLACK, WHITE, TC_DRAW_OVER);
  Note(&f, "Total", DrawTotal(font, page->bold, &line, margin, y + ascent));
  y += step > page->bold->height + page->bold->leading ? step
                                                      : page->bold->height + page->bold->leading;
  Note(&f, "Over", Line(font, &line, margin, y, kOver));
  y += step;
  Look(&line, s, BLACK, WHITE, TC_DRAW_PAPER);
  Note(&f, "Paper", Line(font, &line, margin, y, kPaper));
  y += step;
  Look(&line, s, BLACK, WHITE, TC_DRAW_INVERTED);
  Note(&f, "Inverted", Line(font, &line, margin, y, kInverted));
  y += step;
  Look(&line, s, 0x102080UL, 0xFFF0C0UL, TC_DRAW_PAPER);
  Note(&f, "Colour", Line(font, &line, margin, y, kColour));
  y += step;

  /* The middle half of the line's width, less its top and bottom row. */
  Look(&line, s, BLACK, WHITE, TC_DRAW_PAPER);
  box.left = s->width >> 2;
  box.right = s->width - box.left;
  box.top = y + 1;
  box.bottom = y + font->height - 1;
  {
    long pen = 3 * margin;
    Note(&f, "Clipped", TcDrawRun(font, &line, &box, &pen, y, (const unsigned char *)kClipped,
                                  Length(kClipped)));
  }
  y += step;
#ifdef TC_WITH_FILTER
  {
    long pen = 3 * margin;
    Note(&f, "Filtered", TcDrawFilteredRun(font, &line, 0, &pen, y,
                                           (const unsigned char *)kFiltered, Length(kFiltered)));
  }
  y += step;
#endif
  Note(&f, "Built in", Line(page->bold, &line, margin, y, kBuiltIn));
  *failed = f.line;
  return f.result;
}

const char *CheckText(int result)
{
  switch (result) {
  case TC_OK: return "no fault";
  case TC_ERR_NULL: return "no record or font";
  case TC_ERR_SHORT: return "record too short";
  case TC_ERR_TABLE_OFFSET: return "glyph table not at 60";
  case TC_ERR_RANGE: return "last code before the first";
  case TC_ERR_STRIKE_OFFSET: return "strike offset wrong";
  case TC_ERR_ROW_BYTES: return "row bytes wrong";
  case TC_ERR_HEIGHT: return "height not ascent + descent";
  case TC_ERR_RECORD_SIZE: return "record size wrong";
  case TC_ERR_DEFAULT: return "default character out of range";
  case TC_ERR_GLYPH: return "a glyph outside the strike";
  case TC_ERR_SURFACE: return "bad surface";
  default: return "unknown fault";
  }
}
