/* SPDX-License-Identifier: MIT */
/*
 * TriChromeDemo: a Palm OS application that draws with the device library. It finds a font
 * database by name and a font built in as a resource, asks the screen what it is, and draws
 * the page of TriChromePage.c through an offscreen window (or, after a tap, straight into the
 * screen), or says plainly why it cannot. Built with prc-tools (Makefile).
 */
#include <PalmOS.h>
#include "TriChromeDraw.h"
#include "TriChromePage.h"

/* The font database to look up, by the name it was saved under. */
#ifndef FONT_NAME
#define FONT_NAME "DejaVuSans10TRCH"
#endif
#define kFontName FONT_NAME
#define kFontResource 1000

/* The route at start: 0 through an offscreen window, 1 straight into the screen. */
#ifndef START_DIRECT
#define START_DIRECT 0
#endif

typedef struct TriChrome {
  DmOpenRef db;     /* the font database, or NULL for a font built in as a resource */
  MemHandle record;
  int check;        /* TcCheckFont's result */
  TcFont font;
} TriChrome;

/* What the screen is, asked once at start. Sizes are in native pixels. */
typedef struct Screen {
  UInt32 version;   /* the window version: 4 and up has the High-Density Feature Set */
  UInt32 oldDepth;  /* the depth at start, restored at stop when it was changed */
  Boolean depthSet;
  UInt32 depth;
  UInt32 density;   /* 72 for a standard screen */
  Boolean format;   /* a 16-bit 5-6-5 screen */
  int tcFormat;
  Coord width, height;
  UInt16 rowBytes;
  Boolean landscape;
} Screen;

/* The High-Density Feature Set (Palm OS 5): window version 4 and up. */
static Boolean HighDensity(void)
{
  UInt32 version = 0;
  FtrGet(sysFtrCreator, sysFtrNumWinVersion, &version);
  return version >= 4;
}

/* At start: the database named `name` ("DejaVuSans10TRCH"), its record locked and checked. */
static Err OpenTriChrome(TriChrome *tc, const Char *name)
{
  UInt32 type, creator;
  LocalID id = DmFindDatabase(0, name);
  tc->db = NULL;
  tc->record = NULL;
  tc->check = TC_ERR_NULL;
  if (!id) return dmErrCantFind;
  if (DmDatabaseInfo(0, id, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &type,
                     &creator) || type != 'TRCH' || creator != 'TRCH')
    return dmErrCantFind;
  tc->db = DmOpenDatabase(0, id, dmModeReadOnly);
  if (!tc->db) return DmGetLastErr();
  tc->record = DmQueryRecord(tc->db, 0);
  if (tc->record)
    tc->check = TcCheckFont(MemHandleLock(tc->record), MemHandleSize(tc->record), &tc->font);
  if (tc->check != TC_OK) {
    if (tc->record) MemHandleUnlock(tc->record);
    DmCloseDatabase(tc->db);
    tc->db = NULL;
    tc->record = NULL;
    return dmErrCorruptDatabase;
  }
  return errNone;
}

/* At start: the font built into the application, resource 'TRCH' `id`. */
static Err OpenBuiltIn(TriChrome *tc, DmResID id)
{
  tc->db = NULL;
  tc->check = TC_ERR_NULL;
  tc->record = DmGetResource('TRCH', id);
  if (!tc->record) return dmErrCantFind;
  tc->check = TcCheckFont(MemHandleLock(tc->record), MemHandleSize(tc->record), &tc->font);
  if (tc->check != TC_OK) {
    MemHandleUnlock(tc->record);
    DmReleaseResource(tc->record);
    tc->record = NULL;
    return dmErrCorruptDatabase;
  }
  return errNone;
}

/* At stop. */
static void CloseTriChrome(TriChrome *tc)
{
  if (!tc->record) return;
  MemHandleUnlock(tc->record);
  if (tc->db) DmCloseDatabase(tc->db);
  else DmReleaseResource(tc->record);
  tc->record = NULL;
}

/* The screen's pixel format, or false for a screen the library cannot draw on. */
static Boolean ScreenFormat(int *format)
{
  UInt32 version = 0, depth = 0, pixelFormat;
  FtrGet(sysFtrCreator, sysFtrNumWinVersion, &version);
  if (version < 4) {
    /* Before Palm OS 5 a 16-bit screen is big-endian 5-6-5; other depths are indexed. */
    if (WinScreenMode(winScreenModeGet, NULL, NULL, &depth, NULL) || depth != 16) return false;
    *format = TC_RGB565_BE;
    return true;
  }
  if (WinScreenGetAttribute(winScreenPixelFormat, &pixelFormat)) return false;
  if (pixelFormat == pixelFormat565) *format = TC_RGB565_BE;
  else if (pixelFormat == pixelFormat565LE) *format = TC_RGB565_LE;
  else return false; /* an indexed screen: draw with a system font instead */
  return true;
}

/* The screen's size and row bytes in native pixels, whatever the active coordinates. */
static void NativeScreen(Coord *width, Coord *height, UInt16 *rowBytes)
{
  UInt32 w, h, r;
  if (HighDensity() && !WinScreenGetAttribute(winScreenWidth, &w) &&
      !WinScreenGetAttribute(winScreenHeight, &h) &&
      !WinScreenGetAttribute(winScreenRowBytes, &r)) {
    *width = (Coord)w;
    *height = (Coord)h;
    *rowBytes = (UInt16)r;
    return;
  }
  /* Without the High-Density Feature Set the screen has standard density. */
  BmpGetDimensions(WinGetBitmap(WinGetDisplayWindow()), width, height, rowBytes);
}

/* Whether the screen is turned to landscape, where the stripes run the other way. */
static Boolean Landscape(void)
{
  UInt32 version;
  UInt16 orientation;
  if (FtrGet(pinCreator, pinFtrAPIVersion, &version)) return false; /* no Pen Input Manager */
  orientation = SysGetOrientation();
  return orientation == sysOrientationLandscape || orientation == sysOrientationReverseLandscape;
}

/* At start: 16-bit colour where the screen has it, and what the screen is then. */
static void OpenScreen(Screen *sc)
{
  UInt32 depths = 0, sixteen = 16;
  sc->version = 0;
  FtrGet(sysFtrCreator, sysFtrNumWinVersion, &sc->version);
  sc->depthSet = false;
  WinScreenMode(winScreenModeGet, NULL, NULL, &sc->oldDepth, NULL);
  if (sc->oldDepth != 16 &&
      !WinScreenMode(winScreenModeGetSupportedDepths, NULL, NULL, &depths, NULL) &&
      (depths & 0x8000UL) && !WinScreenMode(winScreenModeSet, NULL, NULL, &sixteen, NULL))
    sc->depthSet = true;
  WinScreenMode(winScreenModeGet, NULL, NULL, &sc->depth, NULL);
  sc->density = kDensityLow;
  if (HighDensity()) WinScreenGetAttribute(winScreenDensity, &sc->density);
  sc->format = ScreenFormat(&sc->tcFormat);
  NativeScreen(&sc->width, &sc->height, &sc->rowBytes);
  sc->landscape = Landscape();
}

/* At stop: the depth the screen had. */
static void CloseScreen(Screen *sc)
{
  if (sc->depthSet) WinScreenMode(winScreenModeSet, NULL, NULL, &sc->oldDepth, NULL);
}

/* An offscreen window and its bitmap as a surface. */
typedef struct Offscreen {
  WinHandle window;
  TcSurface surface;
} Offscreen;

/* The offscreen window's byte order: on an ARM device it need not be the screen's. The
   system paints one pure red pixel and the bytes say. */
static int OffscreenFormat(WinHandle window, const unsigned char *bits, int screenFormat)
{
  RGBColorType red, old;
  WinHandle draw;
  int format;
  if (!HighDensity()) return screenFormat; /* Palm OS 4 and earlier: big-endian */
  red.index = 0;
  red.r = 255;
  red.g = 0;
  red.b = 0;
  draw = WinSetDrawWindow(window);
  WinSetForeColorRGB(&red, &old);
  WinDrawPixel(0, 0);
  WinSetForeColorRGB(&old, NULL);
  WinSetDrawWindow(draw);
  format = FormatOfRed(bits);
  return format < 0 ? screenFormat : format;
}

/* A window of `width` x `height` native pixels in the screen's format, erased to paper.
   Its size is taken in the active coordinates, so they are native while it is made, and
   nativeFormat (the screen's depth and density) comes with those coordinates; before them
   screenFormat is the screen's depth at its one density. */
static Err OpenOffscreen(Offscreen *o, Coord width, Coord height, int screenFormat)
{
  Err err = errNone;
  UInt16 old, rowBytes;
  Coord w, h;
  BitmapType *bitmap;
  if (HighDensity()) {
    old = WinSetCoordinateSystem(kCoordinatesNative);
    o->window = WinCreateOffscreenWindow(width, height, nativeFormat, &err);
    WinSetCoordinateSystem(old);
  } else {
    o->window = WinCreateOffscreenWindow(width, height, screenFormat, &err);
  }
  if (!o->window) return err ? err : memErrNotEnoughSpace;
  bitmap = WinGetBitmap(o->window);
  BmpGetDimensions(bitmap, &w, &h, &rowBytes);
  o->surface.pixels = (unsigned char *)BmpGetBits(bitmap);
  o->surface.width = w;
  o->surface.height = h;
  o->surface.rowBytes = rowBytes;
  o->surface.format = OffscreenFormat(o->window, o->surface.pixels, screenFormat);
  o->surface.order = TC_ORDER_RGB;
  o->surface.ink = 0x000000;
  o->surface.paper = 0xFFFFFF;
  o->surface.mode = TC_DRAW_PAPER;
  FillRect(&o->surface, NULL, 0xFFFFFF); /* it starts black */
  return errNone;
}

/* Copies the offscreen window to the screen with its top left at native pixel (x, y). */
static void ShowOffscreen(const Offscreen *o, Coord x, Coord y)
{
  RectangleType r;
  UInt16 old = 0;
  if (HighDensity()) old = WinSetCoordinateSystem(kCoordinatesNative);
  RctSetRectangle(&r, 0, 0, (Coord)o->surface.width, (Coord)o->surface.height);
  WinCopyRectangle(o->window, WinGetDisplayWindow(), &r, x, y, winPaint);
  if (HighDensity()) WinSetCoordinateSystem(old);
}

static void CloseOffscreen(Offscreen *o)
{
  WinDeleteWindow(o->window, false);
}

/* Draws the page straight into the screen's bits. False when the screen gives none: then
   there is nothing to unlock, and the caller draws offscreen instead. */
static Boolean DrawOnScreen(const Page *page, const Screen *sc, int *result,
                            const char **failed)
{
  TcSurface screen;
  UInt8 *bits = WinScreenLock(winLockCopy);
  if (!bits) return false;
  screen.pixels = bits;
  screen.width = sc->width;
  screen.height = sc->height;
  screen.rowBytes = sc->rowBytes;
  screen.format = sc->tcFormat;
  screen.order = TC_ORDER_RGB;
  screen.ink = 0x000000;
  screen.paper = 0xFFFFFF;
  screen.mode = TC_DRAW_PAPER;
  FillRect(&screen, NULL, 0xFFFFFF);
  *result = DrawPage(page, &screen, failed);
  WinScreenUnlock();
  return true;
}

/* Draws the page in an offscreen window and copies it to the screen. Returns the system's
   error when there is no such window; the library's result is in *result. */
static Err DrawOffscreen(const Page *page, const Screen *sc, int *result, const char **failed)
{
  Offscreen o;
  Err err = OpenOffscreen(&o, sc->width, sc->height, sc->tcFormat);
  if (err) return err;
  *result = DrawPage(page, &o.surface, failed);
  if (*result == TC_OK) ShowOffscreen(&o, 0, 0);
  CloseOffscreen(&o);
  return errNone;
}

/* A message in the system font, one line under the other, in standard coordinates. */
static void Say(const Char *first, const Char *second, const Char *third)
{
  RectangleType all;
  RctSetRectangle(&all, 0, 0, 160, 160);
  WinEraseRectangle(&all, 0);
  WinDrawChars(first, StrLen(first), 4, 20);
  if (second) WinDrawChars(second, StrLen(second), 4, 34);
  if (third) WinDrawChars(third, StrLen(third), 4, 48);
}

typedef struct App {
  Screen screen;
  TriChrome regular, bold;
  Boolean direct; /* straight into the screen, else through an offscreen window */
  Char info[64];
  Char message[64];
  Char detail[64];
} App;

/* Why there is no offscreen window, by the system's error. */
static void SayNoOffscreen(App *app, Err err)
{
  StrPrintF(app->detail, "window of %dx%d pixels:", app->screen.width, app->screen.height);
  if (err == sysErrNoFreeResource || err == memErrNotEnoughSpace)
    StrPrintF(app->message, "not enough memory.");
  else if (err == sysErrParamErr)
    StrPrintF(app->message, "size or format refused.");
  else
    StrPrintF(app->message, "system error 0x%x.", err);
  Say("The system gave no offscreen", app->detail, app->message);
}

/* Draws the page, or says why it cannot. */
static void Draw(App *app)
{
  Page page;
  const Screen *sc = &app->screen;
  int result;
  const char *failed;
  Err err;
  if (!sc->format) {
    Say("This screen has no 16-bit colour:", "the text needs a 5-6-5 screen.", NULL);
    return;
  }
  if (sc->landscape) {
    Say("Landscape: the colour stripes run", "the other way; turn to portrait.", NULL);
    return;
  }
  if (app->regular.check != TC_OK || app->bold.check != TC_OK) {
    const TriChrome *bad = app->regular.check != TC_OK ? &app->regular : &app->bold;
    StrPrintF(app->message, "%s (error %d).",
              bad->check == TC_ERR_NULL ? "not found" : CheckText(bad->check), bad->check);
    Say("A Tri Chrome font is missing or bad:",
        bad == &app->regular ? kFontName : "resource TRCH 1000", app->message);
    return;
  }
  page.regular = &app->regular.font;
  page.bold = &app->bold.font;
  page.info = app->info;
  result = TC_OK;
  if (!app->direct || !DrawOnScreen(&page, sc, &result, &failed)) {
    err = DrawOffscreen(&page, sc, &result, &failed);
    if (err) {
      SayNoOffscreen(app, err);
      return;
    }
  }
  if (result != TC_OK) {
    /* The library refused to draw (a bad surface): say which line, and why. */
    StrPrintF(app->message, "%s (error %d),", CheckText(result), result);
    StrPrintF(app->detail, "in the line \"%s\".", failed);
    Say("The text could not be drawn:", app->message, app->detail);
  }
}

static void Start(App *app)
{
  Screen *sc = &app->screen;
  OpenScreen(sc);
  OpenTriChrome(&app->regular, kFontName);
  OpenBuiltIn(&app->bold, kFontResource);
  app->direct = START_DIRECT;
  StrPrintF(app->info, "Window %lu, %lu-bit %s, %lu dpi, %dx%d", sc->version, sc->depth,
            !sc->format ? "indexed" : sc->tcFormat == TC_RGB565_LE ? "565 LE" : "565 BE",
            sc->density, sc->width, sc->height);
}

static void Stop(App *app)
{
  CloseTriChrome(&app->bold);
  CloseTriChrome(&app->regular);
  CloseScreen(&app->screen);
}

/* The oldest Palm OS with every call the application makes: WinScreenLock, WinGetBitmap and
   BmpGetBits came with 3.5, BmpGetDimensions and WinSetForeColorRGB (reserved in 3.5) with
   4.0. */
#define kOldestROM sysMakeROMVersion(4, 0, 0, sysROMStageRelease, 0)

/* Before that, only a message in calls of Palm OS 1.0, until the user leaves. */
static void TooOld(UInt32 rom)
{
  EventType event;
  Char found[] = "This is Palm OS 0.0.";
  found[16] = (Char)('0' + sysGetROMVerMajor(rom) % 10);
  found[18] = (Char)('0' + sysGetROMVerMinor(rom));
  Say("This application needs", "Palm OS 4.0 or later.", found);
  do {
    EvtGetEvent(&event, evtWaitForever);
    SysHandleEvent(&event);
  } while (event.eType != appStopEvent);
}

UInt32 PilotMain(UInt16 cmd, MemPtr cmdPBP, UInt16 launchFlags)
{
  App app;
  EventType event;
  UInt32 rom = 0;
  (void)cmdPBP;
  (void)launchFlags;
  if (cmd != sysAppLaunchCmdNormalLaunch) return 0;
  FtrGet(sysFtrCreator, sysFtrNumROMVersion, &rom);
  if (rom < kOldestROM) {
    TooOld(rom);
    return 0;
  }
  Start(&app);
  Draw(&app);
  do {
    EvtGetEvent(&event, evtWaitForever);
    if (SysHandleEvent(&event)) continue;
    if (event.eType == penDownEvent) {
      /* A tap switches between the two routes. */
      app.direct = !app.direct;
      Draw(&app);
    }
  } while (event.eType != appStopEvent);
  Stop(&app);
  return 0;
}
