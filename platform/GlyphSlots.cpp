// SPDX-License-Identifier: MIT
#include "platform/GlyphSlots.h"

namespace trichrome {

namespace {
constexpr std::size_t kFirstSize = 512;  // a conversion's 256 codes, half full: one 4 KB page
}  // namespace

void GlyphSlots::Reset(std::size_t count) {
  count_ = count;
  used_ = 0;
  entries_.assign(kFirstSize, Entry{});
}

const std::int32_t* GlyphSlots::Find(std::uint16_t glyph) const {
  if (entries_.empty()) return nullptr;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t i = Home(glyph);; i = (i + 1) & mask) {
    const Entry& e = entries_[i];
    if (e.glyph < 0) return nullptr;
    if (e.glyph == glyph) return &e.slot;
  }
}

void GlyphSlots::Insert(std::uint16_t glyph, std::int32_t slot) {
  if (entries_.empty()) entries_.assign(kFirstSize, Entry{});
  if (2 * (used_ + 1) > entries_.size()) Grow();
  const std::size_t mask = entries_.size() - 1;
  std::size_t i = Home(glyph);
  while (entries_[i].glyph >= 0 && entries_[i].glyph != glyph) i = (i + 1) & mask;
  if (entries_[i].glyph < 0) ++used_;
  entries_[i] = Entry{glyph, slot};
}

void GlyphSlots::Grow() {
  std::vector<Entry> old(2 * entries_.size());
  old.swap(entries_);
  used_ = 0;
  for (const Entry& e : old) {
    if (e.glyph >= 0) Insert(static_cast<std::uint16_t>(e.glyph), e.slot);
  }
}

}  // namespace trichrome
