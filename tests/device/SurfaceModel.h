// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TriChromeDraw.h"

namespace trichrome::test {

// Bytes of a pixel in a TriChromeDraw surface format.
inline int PixelBytes(int format) { return format >= TC_XRGB32_BE ? 4 : 2; }

// A surface's bytes with guard bytes before and after, every byte a different-looking
// background value, so that a test sees both what changed and any write outside.
struct TestSurface {
  static constexpr std::size_t kGuard = 64;

  TestSurface(long width, long height, int format, int order, unsigned long ink, long padding = 3,
              unsigned long paper = 0xFFFFFF, int mode = TC_DRAW_OVER)
      : rowBytes(width * PixelBytes(format) + padding),
        bytes(2 * kGuard + static_cast<std::size_t>(rowBytes * height)) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    surface.pixels = bytes.data() + kGuard;
    surface.width = width;
    surface.height = height;
    surface.rowBytes = rowBytes;
    surface.format = format;
    surface.order = order;
    surface.ink = ink;
    surface.paper = paper;
    surface.mode = mode;
  }

  long rowBytes;
  std::vector<std::uint8_t> bytes;
  TcSurface surface{};
};

// What a surface should hold after drawing: `surface`'s starting bytes with the channel of
// every sub-pixel marked '#' in `picture` (one string a row, 3 x width characters) set to
// the ink's and of every one marked 'o' to the paper's, computed channel by channel from the
// format's definition.
inline std::vector<std::uint8_t> ExpectedBytes(const TestSurface& start,
                                               const std::vector<std::string>& picture) {
  std::vector<std::uint8_t> out = start.bytes;
  const TcSurface& s = start.surface;
  const int bytes = PixelBytes(s.format);
  for (std::size_t row = 0; row < picture.size(); ++row) {
    for (std::size_t column = 0; column < picture[row].size(); ++column) {
      const char mark = picture[row][column];
      if (mark != '#' && mark != 'o') continue;
      const unsigned long colour = mark == '#' ? s.ink : s.paper;
      const int channel = s.order == TC_ORDER_RGB ? static_cast<int>(column % 3)
                                                  : 2 - static_cast<int>(column % 3);
      const unsigned level = static_cast<unsigned>(colour >> (16 - 8 * channel)) & 0xFF;
      std::uint8_t* p = out.data() + TestSurface::kGuard + row * s.rowBytes + column / 3 * bytes;
      if (s.format == TC_XRGB32_BE) p[1 + channel] = static_cast<std::uint8_t>(level);
      if (s.format == TC_XRGB32_LE) p[2 - channel] = static_cast<std::uint8_t>(level);
      if (bytes == 2) {
        const bool big = s.format == TC_RGB565_BE;
        unsigned value = big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
        const unsigned shift[3] = {11, 5, 0};
        const unsigned width[3] = {5, 6, 5};
        const unsigned field = ((1u << width[channel]) - 1) << shift[channel];
        value = (value & ~field) | (level >> (8 - width[channel])) << shift[channel];
        p[big ? 0 : 1] = static_cast<std::uint8_t>(value >> 8);
        p[big ? 1 : 0] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return out;
}

}  // namespace trichrome::test
