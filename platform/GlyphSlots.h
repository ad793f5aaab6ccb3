// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trichrome {

// Where each rendered glyph of a DC sits in its cache, by glyph index: an open-addressed
// table sized by the glyphs rendered (a few hundred), not by the face's glyphs. A table of
// every glyph of a large face (6,000 in DejaVu Sans) was 25 KB to fill for each DC, and its
// fresh pages cost a conversion more than the lookups they saved.
class GlyphSlots {
 public:
  // Forgets every glyph; glyph indexes from 0 to count - 1 are the face's.
  void Reset(std::size_t count);
  bool InFace(std::uint16_t glyph) const { return glyph < count_; }
  // The glyph's slot, or null when it has none yet.
  const std::int32_t* Find(std::uint16_t glyph) const;
  void Insert(std::uint16_t glyph, std::int32_t slot);

 private:
  struct Entry {
    std::int32_t glyph = -1;  // -1: empty
    std::int32_t slot = 0;
  };
  std::size_t Home(std::uint16_t glyph) const { return (glyph * 40503u) & (entries_.size() - 1); }
  void Grow();

  std::vector<Entry> entries_;  // a power of two long, at most half full
  std::size_t used_ = 0;
  std::size_t count_ = 0;
};

}  // namespace trichrome
