#include "quality/LineScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/FontDC.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/GlyphScore.h"

namespace trichrome::quality {
namespace {

using Complex = std::complex<double>;

// A kernel over the offset between two cells of a line, v = second's column less first's,
// one line of 2 * reach + 1 entries for each row offset up to `rows` (it is even in the row
// offset): luminance and colour apart.
struct KernelTable {
  int reach = 0;
  int rows = 0;
  std::vector<double> l, c;
  std::size_t Width() const { return 2 * static_cast<std::size_t>(reach) + 1; }
  const double* L(int dy) const { return &l[static_cast<std::size_t>(dy) * Width()]; }
  const double* C(int dy) const { return &c[static_cast<std::size_t>(dy) * Width()]; }
};

// One of the model's translation-free kernels (coverage against coverage, and the means
// over the three phases), in sub-pixel columns.
KernelTable FromModel(const EyeModel& model, EyeModel::Kernel kernel) {
  KernelTable t;
  t.reach = model.ReachedColumns();
  t.rows = model.ReachedRows();
  t.l.resize(t.Width() * static_cast<std::size_t>(t.rows + 1));
  t.c.resize(t.l.size());
  for (int dy = 0; dy <= t.rows; ++dy) {
    const EyeModel::Line k = model.KernelLine(kernel, 0, dy);
    std::copy(k.l, k.l + t.Width(), t.l.begin() + static_cast<std::ptrdiff_t>(dy * t.Width()));
    std::copy(k.c, k.c + t.Width(), t.c.begin() + static_cast<std::ptrdiff_t>(dy * t.Width()));
  }
  return t;
}

// A kernel between whole pixels, D pixels apart, from sub-pixel kernel lines: the sum over
// the second pixel's three columns q and, for `firstPhases` 3, the first's three p of the
// line of first phase p at 3D + q - p; for one first phase r, of the line r at 3D + q - r.
KernelTable PixelKernel(const EyeModel& model, EyeModel::Kernel kernel, int firstPhase, bool firstWhole) {
  KernelTable t;
  const int r = model.ReachedColumns();
  t.reach = r / 3 + 1;
  t.rows = model.ReachedRows();
  t.l.assign(t.Width() * static_cast<std::size_t>(t.rows + 1), 0.0);
  t.c.assign(t.l.size(), 0.0);
  for (int dy = 0; dy <= t.rows; ++dy) {
    for (int p = firstWhole ? 0 : firstPhase; p <= (firstWhole ? 2 : firstPhase); ++p) {
      const EyeModel::Line k = model.KernelLine(kernel, p, dy);
      for (int d = -t.reach; d <= t.reach; ++d) {
        for (int q = 0; q < 3; ++q) {
          const int v = 3 * d + q - p;
          if (v < -r || v > r) continue;
          const std::size_t at = static_cast<std::size_t>(dy) * t.Width() + static_cast<std::size_t>(d + t.reach);
          t.l[at] += k.l[v + r];
          t.c[at] += k.c[v + r];
        }
      }
    }
  }
  return t;
}

// An iterative radix-2 transform of one size.
class Fft {
 public:
  explicit Fft(std::size_t n) : n_(n), roots_(n / 2), reversed_(n) {
    for (std::size_t i = 0; i < n / 2; ++i) {
      roots_[i] = std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    }
    int bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t r = 0;
      for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
      reversed_[i] = r;
    }
  }
  std::size_t Size() const { return n_; }
  void Forward(std::vector<Complex>& a) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if (i < reversed_[i]) std::swap(a[i], a[reversed_[i]]);
    }
    for (std::size_t len = 2; len <= n_; len <<= 1) {
      const std::size_t step = n_ / len;
      for (std::size_t i = 0; i < n_; i += len) {
        for (std::size_t j = 0; j < len / 2; ++j) {
          const Complex u = a[i + j], v = a[i + j + len / 2] * roots_[j * step];
          a[i + j] = u + v;
          a[i + j + len / 2] = u - v;
        }
      }
    }
  }

 private:
  std::size_t n_;
  std::vector<Complex> roots_;
  std::vector<std::size_t> reversed_;
};

// Sums over the cells m of `a` and n of `b` of a_m b_n k(n - m), row against row: each
// pair of rows' correlation in the frequency domain, summed over the rows of one offset,
// then against the kernel line of that offset.
class Correlator {
 public:
  Energy operator()(const LineImage& a, const LineImage& b, const KernelTable& k) {
    if (a.width == 0 || b.width == 0 || a.height == 0 || b.height == 0) return {};
    const int x0 = std::min(a.left, b.left);
    const int span = std::max(a.left + a.width, b.left + b.width) - x0;
    const int reach = std::min(k.reach, span - 1);
    std::size_t n = 1;
    while (n < static_cast<std::size_t>(span + reach + 1)) n <<= 1;
    const Fft& fft = FftOf(n);
    const std::vector<std::vector<Complex>> ra = Rows(a, x0, fft);
    const std::vector<std::vector<Complex>> rbOwn = &a == &b ? std::vector<std::vector<Complex>>{} : Rows(b, x0, fft);
    const std::vector<std::vector<Complex>>& rb = &a == &b ? ra : rbOwn;
    Energy e;
    std::vector<Complex> p(n), kl(n), kc(n);
    for (int dy = -k.rows; dy <= k.rows; ++dy) {
      // Row i of a is (i - a.top) rows below the baseline; b's row j lies dy rows lower.
      std::fill(p.begin(), p.end(), Complex{});
      bool any = false;
      for (int i = 0; i < a.height; ++i) {
        const int j = i + dy + b.top - a.top;
        if (j < 0 || j >= b.height) continue;
        const std::vector<Complex>& fa = ra[static_cast<std::size_t>(i)];
        const std::vector<Complex>& fb = rb[static_cast<std::size_t>(j)];
        for (std::size_t f = 0; f < n; ++f) p[f] += std::conj(fa[f]) * fb[f];
        any = true;
      }
      if (!any) continue;
      const int ady = dy < 0 ? -dy : dy;
      std::fill(kl.begin(), kl.end(), Complex{});
      std::fill(kc.begin(), kc.end(), Complex{});
      for (int v = -reach; v <= reach; ++v) {
        const std::size_t at = static_cast<std::size_t>((v + static_cast<int>(n)) % static_cast<int>(n));
        kl[at] = k.L(ady)[v + k.reach];
        kc[at] = k.C(ady)[v + k.reach];
      }
      fft.Forward(kl);
      fft.Forward(kc);
      double sl = 0, sc = 0;
      for (std::size_t f = 0; f < n; ++f) {
        sl += (p[f] * std::conj(kl[f])).real();
        sc += (p[f] * std::conj(kc[f])).real();
      }
      e.luminance += sl / static_cast<double>(n);
      e.colour += sc / static_cast<double>(n);
    }
    return e;
  }

 private:
  const Fft& FftOf(std::size_t n) {
    auto& f = ffts_[n];
    if (!f) f = std::make_unique<Fft>(n);
    return *f;
  }
  static std::vector<std::vector<Complex>> Rows(const LineImage& image, int x0, const Fft& fft) {
    std::vector<std::vector<Complex>> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
      std::vector<Complex>& r = rows[static_cast<std::size_t>(y)];
      r.assign(fft.Size(), Complex{});
      for (int x = 0; x < image.width; ++x) r[static_cast<std::size_t>(image.left - x0 + x)] = image.At(x, y);
      fft.Forward(r);
    }
    return rows;
  }
  std::map<std::size_t, std::unique_ptr<Fft>> ffts_;
};

int FloorDiv3(int c) { return c >= 0 ? c / 3 : -((-c + 2) / 3); }

// The cells of `image` whose column is r modulo 3, one a pixel.
LineImage Residue(const LineImage& image, int r) {
  LineImage out;
  if (image.width == 0) return out;
  out.left = FloorDiv3(image.left);
  out.top = image.top;
  out.width = FloorDiv3(image.left + image.width - 1) - out.left + 1;
  out.height = image.height;
  out.v.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int column = image.left + x;
      if (column - 3 * FloorDiv3(column) == r) out.At(FloorDiv3(column) - out.left, y) = image.At(x, y);
    }
  }
  return out;
}

void ReachFor(EyeModel& model, const LineImage& a, const LineImage& b) {
  const int left = std::min(a.left, b.left), right = std::max(a.left + a.width, b.left + b.width);
  const int top = std::max(a.top, b.top), bottom = std::min(a.top - a.height, b.top - b.height);
  model.Reach(right - left, top - bottom);
}

Energy Sum(const Energy& own, const Energy& cross, const Energy& shown) {
  return {own.luminance + 2 * cross.luminance + shown.luminance, own.colour + 2 * cross.colour + shown.colour};
}

}  // namespace

LineImage ComposeLine(const std::vector<std::pair<std::int64_t, const InkImage*>>& placed) {
  LineImage line;
  bool any = false;
  std::int64_t left = 0, right = 0;
  int top = 0, bottom = 0;
  for (const auto& [pen, image] : placed) {
    if (image->Empty()) continue;
    const std::int64_t l = pen + image->left, r = l + image->width;
    const int t = image->top, b = image->top - image->height;
    left = any ? std::min(left, l) : l;
    right = any ? std::max(right, r) : r;
    top = any ? std::max(top, t) : t;
    bottom = any ? std::min(bottom, b) : b;
    any = true;
  }
  if (!any) return line;
  line.left = static_cast<int>(left);
  line.top = top;
  line.width = static_cast<int>(right - left);
  line.height = top - bottom;
  line.v.assign(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height), 0.0);
  for (const auto& [pen, image] : placed) {
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        double& cell = line.At(static_cast<int>(pen + image->left - left) + x, top - image->top + y);
        cell = std::min(1.0, cell + image->At(x, y));
      }
    }
  }
  return line;
}

Energy PhaseMeanLineEnergy(EyeModel& model, const LineImage& shown, const LineImage& ideal) {
  ReachFor(model, shown, ideal);
  Correlator correlate;
  const Energy own = correlate(ideal, ideal, FromModel(model, EyeModel::Kernel::II));
  const Energy cross = correlate(ideal, shown, FromModel(model, EyeModel::Kernel::MeanIA));
  const Energy self = correlate(shown, shown, FromModel(model, EyeModel::Kernel::MeanAA));
  return Sum(own, cross, self);
}

Energy WholePixelLineEnergy(EyeModel& model, const LineImage& plain, const LineImage& ideal) {
  ReachFor(model, plain, ideal);
  Correlator correlate;
  const Energy own = correlate(ideal, ideal, FromModel(model, EyeModel::Kernel::II));
  Energy cross;
  const LineImage pixels = Residue(plain, 0);
  for (int r = 0; r < 3; ++r) {
    cross += correlate(Residue(ideal, r), pixels, PixelKernel(model, EyeModel::Kernel::IA, r, false));
  }
  const Energy self = correlate(pixels, pixels, PixelKernel(model, EyeModel::Kernel::AA, 0, true));
  return Sum(own, cross, self);
}

QualityScore ScoreLines(const FontFacePtr& face, const Font& font, const FontRecord& record, const Bitmap& strike,
                        const std::vector<PlacedCode>& placed, const Panel& panel) {
  FontDCPtr dc = CreateReferenceDC(face, font);
  struct Images {
    InkImage shown, ideal, plain;
  };
  std::map<int, Images> images;
  int lines = 0;
  for (const PlacedCode& p : placed) {
    lines = std::max(lines, p.line + 1);
    if (images.count(p.code) || !record.HasEntry(p.code) || (record.Entry(p.code).flags & gfMissing)) continue;
    std::uint16_t glyph = 0;
    if (!GetCharacterPlacement(*dc, static_cast<std::uint8_t>(p.code), glyph) || glyph == 0) continue;
    // The shown image at the pen: the entry's image lies at its left bearing.
    images[p.code] = {ShownGlyph(record, strike, p.code), FromLevels(IdealGlyph(*dc, glyph)),
                      FromLevels(WholePixelGlyph(*dc, glyph))};
  }
  EyeModel model(panel);
  Energy shown, plain;
  for (int line = 0; line < lines; ++line) {
    std::vector<std::pair<std::int64_t, const InkImage*>> s, i, w, wi;
    std::int64_t wholePen = 0;  // plain text's pen, in whole pixels
    for (const PlacedCode& p : placed) {
      if (p.line != line) continue;
      const auto it = images.find(p.code);
      if (it != images.end()) {
        s.emplace_back(p.pen, &it->second.shown);
        i.emplace_back(p.pen, &it->second.ideal);
        w.emplace_back(wholePen, &it->second.plain);
        wi.emplace_back(wholePen, &it->second.ideal);
      }
      if (record.HasEntry(p.code)) {
        const GlyphEntry& e = record.Entry(p.code);
        const long advance = e.leftBearing + e.width + e.rightBearing;
        wholePen += 3 * ((advance + 1) / 3);
      }
    }
    if (s.empty()) continue;
    shown += PhaseMeanLineEnergy(model, ComposeLine(s), ComposeLine(i));
    plain += WholePixelLineEnergy(model, ComposeLine(w), ComposeLine(wi));
  }
  if (plain.Total() <= 0) return {};
  const double unit = 100 / plain.Total();
  return {shown.Total() * unit, shown.luminance * unit, shown.colour * unit};
}

}  // namespace trichrome::quality
