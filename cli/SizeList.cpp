// SPDX-License-Identifier: MIT
#include "cli/SizeList.h"

#include <bitset>
#include <charconv>
#include <string_view>

#include "convert/Limits.h"

namespace trichrome::cli {
namespace {

constexpr int kMaxPoints = static_cast<int>(kLimits.points.most);
static_assert(kLimits.points.least == 1, "a size list takes every size from 1 up");

// A whole decimal number, optionally negative; nothing else in the text.
bool ParseWhole(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

std::string SizeRule(std::string_view text) {
  return "--size must be " + RangeText(kLimits.points) + " points, or -1 to -" + std::to_string(kMaxPoints) +
         " for the cell height, not '" + std::string(text) + "'";
}

// Appends sizes that have not been seen, counting against the limit.
class Collector {
 public:
  explicit Collector(SizeList& list) : list_(list) {}

  bool Add(int size, std::string& error) {
    const auto slot = static_cast<std::size_t>(size + kMaxPoints);
    if (seen_[slot]) return true;
    if (list_.sizes.size() == kMaxSizes) {
      error = "--size asks for more than " + std::to_string(kMaxSizes) +
              " sizes; convert at most " + std::to_string(kMaxSizes) + " at once";
      return false;
    }
    seen_[slot] = true;
    list_.sizes.push_back(size);
    return true;
  }

 private:
  SizeList& list_;
  std::bitset<2 * kMaxPoints + 1> seen_;  // -128..128
};

// "8-14": whole points from the first to the last.
bool ParseRange(std::string_view item, std::size_t dash, Collector& out, std::string& error) {
  const std::string_view first = item.substr(0, dash), last = item.substr(dash + 1);
  if (first.empty() || last.empty()) {
    error = "--size has an empty range '" + std::string(item) + "'; write it as 8-14";
    return false;
  }
  int from = 0, to = 0;
  if (!ParseWhole(first, from) || !ParseWhole(last, to) || from < 1 || to < 1 ||
      from > kMaxPoints || to > kMaxPoints) {
    error = "--size ranges run from " + RangeText(kLimits.points) + " points, not '" + std::string(item) + "'";
    return false;
  }
  if (from > to) {
    error = "--size has a reversed range '" + std::string(item) + "'; write it as " +
            std::to_string(to) + "-" + std::to_string(from);
    return false;
  }
  for (int size = from; size <= to; ++size) {
    if (!out.Add(size, error)) return false;
  }
  return true;
}

bool ParseItem(std::string_view item, Collector& out, std::string& error) {
  // A leading minus is a cell height; a dash after the first character is a range.
  const std::size_t dash = item.find('-', 1);
  if (dash != std::string_view::npos) return ParseRange(item, dash, out, error);
  int size = 0;
  if (!ParseWhole(item, size) || size == 0 || size < -kMaxPoints || size > kMaxPoints) {
    error = SizeRule(item);
    return false;
  }
  return out.Add(size, error);
}

}  // namespace

bool ParseSizeList(const std::string& text, SizeList& list, std::string& error) {
  list = SizeList{};
  list.isList = text.find(',') != std::string::npos || text.find('-', 1) != std::string::npos;
  Collector out(list);
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    if (item.empty() && list.isList) {
      error = "--size has an empty item in '" + text + "'";
      return false;
    }
    if (!ParseItem(item, out, error)) return false;
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace trichrome::cli
