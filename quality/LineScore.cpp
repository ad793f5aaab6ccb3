// SPDX-License-Identifier: MIT
#include "quality/LineScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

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
  // Even in the column offset too (the two cells' roles alike): its spectrum is real.
  bool even = false;
  std::vector<double> l, c;
  std::size_t Width() const { return 2 * static_cast<std::size_t>(reach) + 1; }
  const double* L(int dy) const { return &l[static_cast<std::size_t>(dy) * Width()]; }
  const double* C(int dy) const { return &c[static_cast<std::size_t>(dy) * Width()]; }
};

// One of the model's translation-free kernels (coverage against coverage, and the means
// over the three phases), in sub-pixel columns: entry v + reach of row dy is the kernel from
// a first cell to the second v columns right of it, as EyeModel::KernelLine folds it.
KernelTable FromModel(const EyeModel& model, EyeModel::Kernel kernel) {
  KernelTable t;
  t.reach = model.ReachedColumns();
  t.rows = model.ReachedRows();
  t.even = true;  // II by its nature; the means, the pen's phases averaged
  t.l.resize(t.Width() * static_cast<std::size_t>(t.rows + 1));
  t.c.resize(t.l.size());
  for (int dy = 0; dy <= t.rows; ++dy) {
    for (int v = -t.reach; v <= t.reach; ++v) {
      const int dx = v < 0 ? -v : v;
      const EyeModel::Pair& k = kernel == EyeModel::Kernel::II       ? model.II(v, dy)
                                : kernel == EyeModel::Kernel::MeanIA ? model.MeanIARow(dy)[dx]
                                                                     : model.MeanAARow(EyeModel::Phase(v), dy)[dx];
      const std::size_t at = static_cast<std::size_t>(dy) * t.Width() + static_cast<std::size_t>(v + t.reach);
      t.l[at] = k.l;
      t.c[at] = k.c;
    }
  }
  return t;
}

// A kernel between whole pixels, D pixels apart, from the sub-pixel kernels: the sum over
// the second pixel's three columns q and, for `firstWhole`, the first's three p of the
// kernel of first phase p at 3D + q - p; for one first phase r, of the kernel at 3D + q - r.
// IA takes the ink's (second) phase, AA both.
KernelTable PixelKernel(const EyeModel& model, EyeModel::Kernel kernel, int firstPhase, bool firstWhole) {
  KernelTable t;
  const int r = model.ReachedColumns();
  t.reach = r / 3 + 1;
  t.rows = model.ReachedRows();
  t.even = firstWhole;  // whole pixels against whole pixels; a residue against pixels is not
  t.l.assign(t.Width() * static_cast<std::size_t>(t.rows + 1), 0.0);
  t.c.assign(t.l.size(), 0.0);
  for (int dy = 0; dy <= t.rows; ++dy) {
    for (int p = firstWhole ? 0 : firstPhase; p <= (firstWhole ? 2 : firstPhase); ++p) {
      for (int d = -t.reach; d <= t.reach; ++d) {
        for (int q = 0; q < 3; ++q) {
          const int v = 3 * d + q - p;
          if (v < -r || v > r) continue;
          const int second = EyeModel::Phase(p + v);
          const EyeModel::Pair& k = kernel == EyeModel::Kernel::IA ? model.IA(second, v, dy) : model.AA(p, second, v, dy);
          const std::size_t at = static_cast<std::size_t>(dy) * t.Width() + static_cast<std::size_t>(d + t.reach);
          t.l[at] += k.l;
          t.c[at] += k.c;
        }
      }
    }
  }
  return t;
}

// An iterative transform of one power-of-two size, on separate real and imaginary parts:
// after the bit-reversed reordering, two radix-2 stages at a time as one radix-4 stage
// (three twiddles for four points instead of four), and one radix-2 stage first when the
// stages are odd in number.
class Fft {
  // Two neighbouring values, computed side by side (the same operations on each).
  using Two = double __attribute__((vector_size(16)));
  template <typename T>
  static T Get(const double* p) {
    T t;
    std::memcpy(&t, p, sizeof t);
    return t;
  }
  template <typename T>
  static void Put(double* p, const T& t) {
    std::memcpy(p, &t, sizeof t);
  }
  // The radix-4 butterfly j of a block of 4h points (h twiddles of each kind at w): a1 by
  // w^2, a2 by w, a3 by w^3, the two radix-2 stages' products.
  template <typename T>
  static void Butterfly(double* r0, double* i0, const double* w, std::size_t h, std::size_t j) {
    const T c1 = Get<T>(w + j), s1 = Get<T>(w + h + j);
    const T c2 = Get<T>(w + 2 * h + j), s2 = Get<T>(w + 3 * h + j);
    const T c3 = Get<T>(w + 4 * h + j), s3 = Get<T>(w + 5 * h + j);
    const T a0r = Get<T>(r0 + j), a0i = Get<T>(i0 + j);
    const T a1r = Get<T>(r0 + j + h), a1i = Get<T>(i0 + j + h);
    const T a2r = Get<T>(r0 + j + 2 * h), a2i = Get<T>(i0 + j + 2 * h);
    const T a3r = Get<T>(r0 + j + 3 * h), a3i = Get<T>(i0 + j + 3 * h);
    const T u1r = a1r * c2 - a1i * s2, u1i = a1r * s2 + a1i * c2;
    const T u2r = a2r * c1 - a2i * s1, u2i = a2r * s1 + a2i * c1;
    const T u3r = a3r * c3 - a3i * s3, u3i = a3r * s3 + a3i * c3;
    const T sr = a0r + u1r, si = a0i + u1i;
    const T dr = a0r - u1r, di = a0i - u1i;
    const T tr = u2r + u3r, ti = u2i + u3i;
    const T qr = u2r - u3r, qi = u2i - u3i;
    Put(r0 + j, sr + tr);
    Put(i0 + j, si + ti);
    Put(r0 + j + 2 * h, sr - tr);
    Put(i0 + j + 2 * h, si - ti);
    Put(r0 + j + h, dr + qi);  // d - i q
    Put(i0 + j + h, di - qr);
    Put(r0 + j + 3 * h, dr - qi);  // d + i q
    Put(i0 + j + 3 * h, di + qr);
  }

 public:
  explicit Fft(std::size_t n) : n_(n), reversed_(n) {
    int bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t r = 0;
      for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
      reversed_[i] = r;
    }
    first_ = bits % 2 ? 2 : 1;
    // Each radix-4 stage's twiddles in turn, w, w^2 and w^3 for w = exp(-2 pi i j / 4h): six
    // runs of h values, the cosines and the sines of each power, so that neighbouring
    // butterflies read theirs side by side.
    for (std::size_t h = first_; 4 * h <= n; h *= 4) {
      for (int power = 1; power <= 3; ++power) {
        for (const bool sine : {false, true}) {
          for (std::size_t j = 0; j < h; ++j) {
            const double angle = -2 * std::numbers::pi * static_cast<double>(power * j) / static_cast<double>(4 * h);
            twiddles_.push_back(sine ? std::sin(angle) : std::cos(angle));
          }
        }
      }
    }
  }
  std::size_t Size() const { return n_; }
  void Forward(double* re, double* im) const {
    for (std::size_t i = 0; i < n_; ++i) {
      const std::size_t r = reversed_[i];
      if (i < r) {
        std::swap(re[i], re[r]);
        std::swap(im[i], im[r]);
      }
    }
    if (first_ == 2) {
      for (std::size_t i = 0; i + 1 < n_; i += 2) {
        const double r0 = re[i], i0 = im[i];
        re[i] = r0 + re[i + 1];
        im[i] = i0 + im[i + 1];
        re[i + 1] = r0 - re[i + 1];
        im[i + 1] = i0 - im[i + 1];
      }
    }
    const double* w = twiddles_.data();
    for (std::size_t h = first_; 4 * h <= n_; h *= 4) {
      for (std::size_t i = 0; i < n_; i += 4 * h) {
        // Two butterflies at a time where the stage has an even number of them.
        if (h % 2 == 0) {
          for (std::size_t j = 0; j < h; j += 2) Butterfly<Two>(re + i, im + i, w, h, j);
        } else {
          for (std::size_t j = 0; j < h; ++j) Butterfly<double>(re + i, im + i, w, h, j);
        }
      }
      w += 6 * h;
    }
  }

 private:
  std::size_t n_;
  std::size_t first_;  // the half-size of the first radix-4 stage: 2 after a radix-2 stage
  std::vector<double> twiddles_;
  std::vector<std::size_t> reversed_;
};

// Values written before they are read: made without clearing them first.
class Buffer {
 public:
  void resize(std::size_t n) {
    if (n != size_) data_.reset(new double[n]);
    size_ = n;
  }
  double* data() { return data_.get(); }
  const double* data() const { return data_.get(); }
  double& operator[](std::size_t i) { return data_[i]; }
  double operator[](std::size_t i) const { return data_[i]; }

 private:
  std::unique_ptr<double[]> data_;
  std::size_t size_ = 0;
};

// Half a spectrum of a real signal, bins 0 to n / 2: what the sums below need, the other
// half being its conjugate.
struct Half {
  Buffer re, im;
};

// The spectra of two real signals from one transform of x + i y.
void TwoSpectra(const Fft& fft, std::vector<double>& re, std::vector<double>& im, Half& x, Half& y) {
  const std::size_t n = fft.Size();
  fft.Forward(re.data(), im.data());
  x.re.resize(n / 2 + 1);
  x.im.resize(n / 2 + 1);
  y.re.resize(n / 2 + 1);
  y.im.resize(n / 2 + 1);
  for (std::size_t f = 0; f <= n / 2; ++f) {
    const std::size_t g = (n - f) % n;  // Z(n - f), conjugated below
    x.re[f] = (re[f] + re[g]) / 2;
    x.im[f] = (im[f] - im[g]) / 2;
    y.re[f] = (im[f] + im[g]) / 2;
    y.im[f] = (re[g] - re[f]) / 2;
  }
}

// Sums over the cells m of `a` and n of `b` of a_m b_n k(n - m), row against row: each
// pair of rows' correlation in the frequency domain, summed over the rows of one offset,
// then against the kernel line of that offset. The transforms of one size and the kernels'
// spectra are kept for the next call.
class Correlator {
 public:
  // The images' columns counted from `x0`, which no image of the call lies left of, within
  // `span` columns; `n` is SizeFor(span, k.reach).
  Energy operator()(const LineImage& a, const LineImage& b, const KernelTable& k, int x0, std::size_t n) {
    if (a.width == 0 || b.width == 0 || a.height == 0 || b.height == 0) return {};
    const bool same = &a == &b;
    const std::vector<Half>& ra = RowsOf(a, x0, n);
    const std::vector<Half>& rb = same ? ra : RowsOf(b, x0, n);
    // The kernel as far as it reaches, or half the transform: at a size made by SizeFor,
    // either covers every offset between their cells and
    // leaves room for them not to wrap into each other. One reach for each size, and so one
    // spectrum of each kernel for all the lines of that size.
    const int reach = std::min(k.reach, static_cast<int>(n / 2) - 1);
    const std::size_t bins = n / 2 + 1;
    Energy e;
    std::vector<double> pr(bins), pi(k.even ? 0 : bins);
    // With a and b the same, the offset -dy gives the conjugate sum, against the same real
    // spectrum of an even kernel: dy >= 0 only, the others counted twice.
    for (int dy = same ? 0 : -k.rows; dy <= k.rows; ++dy) {
      // Row i of a is (i - a.top) rows below the baseline; b's row j lies dy rows lower.
      const int shift = dy + b.top - a.top;
      const int first = std::max(0, -shift), last = std::min(a.height, b.height - shift);
      if (first >= last) continue;
      // conj(fa) fb summed over the rows; against a real spectrum its real part alone counts.
      // The first row's products start the sums.
      for (int i = first; i < last; ++i) {
        const Half& fa = ra[static_cast<std::size_t>(i)];
        const Half& fb = rb[static_cast<std::size_t>(i + shift)];
        const double* ar = fa.re.data();
        const double* ai = fa.im.data();
        const double* br = fb.re.data();
        const double* bi = fb.im.data();
        double* p = pr.data();
        if (i == first) {
          for (std::size_t f = 0; f < bins; ++f) p[f] = ar[f] * br[f] + ai[f] * bi[f];
        } else {
          for (std::size_t f = 0; f < bins; ++f) p[f] += ar[f] * br[f] + ai[f] * bi[f];
        }
        if (!k.even) {
          double* q = pi.data();
          if (i == first) {
            for (std::size_t f = 0; f < bins; ++f) q[f] = ar[f] * bi[f] - ai[f] * br[f];
          } else {
            for (std::size_t f = 0; f < bins; ++f) q[f] += ar[f] * bi[f] - ai[f] * br[f];
          }
        }
      }
      const std::pair<Half, Half>& kernel = Spectrum(k, dy < 0 ? -dy : dy, n, reach);
      // Re(p conj(k)), the inner bins twice.
      double sl = pr[0] * kernel.first.re[0] + pr[bins - 1] * kernel.first.re[bins - 1];
      double sc = pr[0] * kernel.second.re[0] + pr[bins - 1] * kernel.second.re[bins - 1];
      double il = 0, ic = 0;
      for (std::size_t f = 1; f + 1 < bins; ++f) {
        il += pr[f] * kernel.first.re[f];
        ic += pr[f] * kernel.second.re[f];
      }
      sl += 2 * il;
      sc += 2 * ic;
      if (!k.even) {
        double jl = pi[0] * kernel.first.im[0] + pi[bins - 1] * kernel.first.im[bins - 1];
        double jc = pi[0] * kernel.second.im[0] + pi[bins - 1] * kernel.second.im[bins - 1];
        il = ic = 0;
        for (std::size_t f = 1; f + 1 < bins; ++f) {
          il += pi[f] * kernel.first.im[f];
          ic += pi[f] * kernel.second.im[f];
        }
        sl += jl + 2 * il;
        sc += jc + 2 * ic;
      }
      const double twice = same && dy != 0 ? 2 : 1;
      e.luminance += twice * sl / static_cast<double>(n);
      e.colour += twice * sc / static_cast<double>(n);
    }
    return e;
  }

 // Forgets the images' spectra: before the images of the next line.
  void ForgetRows() { rows_.clear(); }
  // The largest transform that sums with kernel `k` will use, a power of two.
  void Largest(const KernelTable& k, std::size_t n) { largest_[&k] = n; }

 private:
  const Fft& FftOf(std::size_t n) {
    auto& f = ffts_[n];
    if (!f) f = std::make_unique<Fft>(n);
    return *f;
  }
  // The spectra of a kernel's luminance and colour lines at row offset dy, from one
  // transform of l + i c. A kernel within half of the transform has the same spectrum at
  // every size, sampled more finely at a larger one: taken from the largest size that the
  // lines will use (Largest) wherever the reach is the same there.
  const std::pair<Half, Half>& Spectrum(const KernelTable& k, int dy, std::size_t n, int reach) {
    auto& s = spectra_[{&k, n, dy, reach}];
    if (s) return *s;
    const auto largest = largest_.find(&k);
    if (largest != largest_.end() && largest->second > n && largest->second % n == 0 &&
        std::min(k.reach, static_cast<int>(largest->second / 2) - 1) == reach) {
      const std::size_t big = largest->second, stride = big / n;
      const std::pair<Half, Half>& fine = Spectrum(k, dy, big, reach);
      auto coarse = std::make_unique<std::pair<Half, Half>>();
      for (auto [from, to] : {std::pair{&fine.first, &coarse->first}, std::pair{&fine.second, &coarse->second}}) {
        to->re.resize(n / 2 + 1);
        to->im.resize(n / 2 + 1);
        for (std::size_t f = 0; f <= n / 2; ++f) {
          to->re[f] = from->re[f * stride];
          to->im[f] = from->im[f * stride];
        }
      }
      // The map's nodes stay where they are: `s` still names this one.
      s = std::move(coarse);
      return *s;
    }
    {
      s = std::make_unique<std::pair<Half, Half>>();
      re_.assign(n, 0.0);
      im_.assign(n, 0.0);
      for (int v = -reach; v <= reach; ++v) {
        const std::size_t at = static_cast<std::size_t>((v + static_cast<int>(n)) % static_cast<int>(n));
        re_[at] = k.L(dy)[v + k.reach];
        im_[at] = k.C(dy)[v + k.reach];
      }
      TwoSpectra(FftOf(n), re_, im_, s->first, s->second);
    }
    return *s;
  }
  const std::vector<Half>& RowsOf(const LineImage& image, int x0, std::size_t n) {
    auto& r = rows_[{&image, n, x0}];
    if (!r) r = std::make_unique<std::vector<Half>>(Rows(image, x0, FftOf(n)));
    return *r;
  }
  std::vector<Half> Rows(const LineImage& image, int x0, const Fft& fft) {
    std::vector<Half> rows(static_cast<std::size_t>(image.height));
    const std::size_t n = fft.Size();
    for (int y = 0; y < image.height; y += 2) {
      re_.assign(n, 0.0);
      im_.assign(n, 0.0);
      for (int x = 0; x < image.width; ++x) {
        re_[static_cast<std::size_t>(image.left - x0 + x)] = image.At(x, y);
        if (y + 1 < image.height) im_[static_cast<std::size_t>(image.left - x0 + x)] = image.At(x, y + 1);
      }
      Half spare;
      TwoSpectra(fft, re_, im_, rows[static_cast<std::size_t>(y)], y + 1 < image.height ? rows[static_cast<std::size_t>(y + 1)] : spare);
    }
    return rows;
  }
  std::map<std::size_t, std::unique_ptr<Fft>> ffts_;
  std::map<std::tuple<const KernelTable*, std::size_t, int, int>, std::unique_ptr<std::pair<Half, Half>>> spectra_;
  std::map<std::tuple<const LineImage*, std::size_t, int>, std::unique_ptr<std::vector<Half>>> rows_;
  std::map<const KernelTable*, std::size_t> largest_;
  std::vector<double> re_, im_;
};

// The transform's size for a sum between images spanning `span` columns: the kernel's
// reach and the images' correlation do not wrap into each other.
std::size_t SizeFor(int span, int reach) {
  std::size_t n = 2;
  while (n < static_cast<std::size_t>(span + std::min(reach, span - 1) + 1)) n <<= 1;
  return n;
}

int Span(const LineImage& a, const LineImage& b) {
  return std::max(a.left + a.width, b.left + b.width) - std::min(a.left, b.left);
}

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
  // The first column of the residue, then every third.
  const int first = ((r - image.left) % 3 + 3) % 3;
  for (int y = 0; y < image.height; ++y) {
    for (int x = first; x < image.width; x += 3) out.At(FloorDiv3(image.left + x) - out.left, y) = image.At(x, y);
  }
  return out;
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
  // Without the rows that hold no ink: a shown glyph keeps every row of the cell.
  const auto empty = [&line](int y) {
    for (int x = 0; x < line.width; ++x) {
      if (line.At(x, y) != 0) return false;
    }
    return true;
  };
  int first = 0, last = line.height - 1;
  while (first <= last && empty(first)) ++first;
  while (last >= first && empty(last)) --last;
  if (first > last) return LineImage{};
  LineImage cropped{line.left, line.top - first, line.width, last - first + 1, {}};
  cropped.v.assign(line.v.begin() + static_cast<std::ptrdiff_t>(first) * line.width,
                   line.v.begin() + static_cast<std::ptrdiff_t>(last + 1) * line.width);
  return cropped;
}

namespace {

// The kernels of a model at its reach, and the transforms made with them, for many lines.
class LineScorer {
 public:
  explicit LineScorer(EyeModel& model) : model_(model) {}

  // The line whose images come next: its columns from `left` over `span`, sub-pixels,
  // which every image of it (shown, outline, plain) lies within.
  void BeginLine(int left, int span) {
    correlate_.ForgetRows();
    Kernels();
    x0_ = left;
    n_ = SizeFor(span, model_.ReachedColumns());
    pixelX0_ = FloorDiv3(left);
    pixelSpan_ = FloorDiv3(left + span - 1) - pixelX0_ + 1;
    pixelN_ = SizeFor(pixelSpan_, aa_.reach);
  }

  Energy Shown(const LineImage& shown, const LineImage& ideal) { return Sum(Own(ideal), Cross(shown, ideal), Self(shown)); }
  // Its three terms: the outline's own energy, the cross term and the shown line's own, over
  // the three phases.
  Energy Own(const LineImage& ideal) { return correlate_(ideal, ideal, ii_, x0_, n_); }
  Energy Cross(const LineImage& shown, const LineImage& ideal) { return correlate_(ideal, shown, meanIa_, x0_, n_); }
  Energy Self(const LineImage& shown) { return correlate_(shown, shown, meanAa_, x0_, n_); }

  Energy WholePixels(const LineImage& plain, const LineImage& ideal) {
    const Energy own = correlate_(ideal, ideal, ii_, x0_, n_);
    // Kept to the end of the line: the correlator knows the images by their place.
    pixels_ = Residue(plain, 0);
    const LineImage& pixels = pixels_;
    Energy cross;
    for (int r = 0; r < 3; ++r) {
      parts_[static_cast<std::size_t>(r)] = Residue(ideal, r);
      cross += correlate_(parts_[static_cast<std::size_t>(r)], pixels, ia_[static_cast<std::size_t>(r)], pixelX0_, pixelN_);
    }
    const Energy self = correlate_(pixels, pixels, aa_, pixelX0_, pixelN_);
    return Sum(own, cross, self);
  }

  // Every line to come lies within `span` columns: their kernels' spectra are made once, at
  // the largest size, for all of them.
  void Widest(int span) {
    Kernels();
    const std::size_t n = SizeFor(span, model_.ReachedColumns());
    const std::size_t pixels = SizeFor(span / 3 + 2, aa_.reach);
    for (const KernelTable* k : {&ii_, &meanIa_, &meanAa_}) correlate_.Largest(*k, n);
    for (const KernelTable* k : {&ia_[0], &ia_[1], &ia_[2], &aa_}) correlate_.Largest(*k, pixels);
  }

  // Grows the model to reach over `columns` and `rows`; the kernels follow.
  void Reach(int columns, int rows) {
    const int c = model_.ReachedColumns(), r = model_.ReachedRows();
    model_.Reach(columns, rows);
    if (model_.ReachedColumns() != c || model_.ReachedRows() != r) {
      built_ = false;
      correlate_ = Correlator{};
    }
  }

 private:
  void Kernels() {
    if (built_) return;
    ii_ = FromModel(model_, EyeModel::Kernel::II);
    meanIa_ = FromModel(model_, EyeModel::Kernel::MeanIA);
    meanAa_ = FromModel(model_, EyeModel::Kernel::MeanAA);
    for (int r = 0; r < 3; ++r) ia_[static_cast<std::size_t>(r)] = PixelKernel(model_, EyeModel::Kernel::IA, r, false);
    aa_ = PixelKernel(model_, EyeModel::Kernel::AA, 0, true);
    built_ = true;
  }

  EyeModel& model_;
  LineImage pixels_;
  std::array<LineImage, 3> parts_;
  int x0_ = 0, pixelX0_ = 0, pixelSpan_ = 1;
  std::size_t n_ = 2, pixelN_ = 2;
  bool built_ = false;
  KernelTable ii_, meanIa_, meanAa_, aa_;
  std::array<KernelTable, 3> ia_;
  Correlator correlate_;
};

void ReachFor(LineScorer& scorer, const LineImage& a, const LineImage& b) {
  const int left = std::min(a.left, b.left), right = std::max(a.left + a.width, b.left + b.width);
  const int top = std::max(a.top, b.top), bottom = std::min(a.top - a.height, b.top - b.height);
  scorer.Reach(right - left, top - bottom);
}

}  // namespace

Energy PhaseMeanLineEnergy(EyeModel& model, const LineImage& shown, const LineImage& ideal) {
  LineScorer scorer(model);
  ReachFor(scorer, shown, ideal);
  scorer.BeginLine(std::min(shown.left, ideal.left), Span(shown, ideal));
  return scorer.Shown(shown, ideal);
}

Energy WholePixelLineEnergy(EyeModel& model, const LineImage& plain, const LineImage& ideal) {
  LineScorer scorer(model);
  ReachFor(scorer, plain, ideal);
  scorer.BeginLine(std::min(plain.left, ideal.left), Span(plain, ideal));
  return scorer.WholePixels(plain, ideal);
}

std::vector<QualityScore> ScoreLines(const FontFacePtr& face, const Font& font, const std::vector<ShownFont>& shown,
                                     const std::vector<PlacedCode>& placed, const Panel& panel) {
  if (shown.empty()) return {};
  std::string codes;
  for (const PlacedCode& p : placed) {
    if (p.code >= 0 && p.code < 256) codes.push_back(static_cast<char>(p.code));
  }
  return ScoreLines(RenderReferences(face, font, *shown.front().record, codes), shown, placed, panel);
}

std::vector<ComposedLine> ComposeLines(const ReferenceGlyphs& references, const std::vector<ShownFont>& shown,
                                       const std::vector<PlacedCode>& placed) {
  std::vector<ComposedLine> composed;
  if (shown.empty()) return composed;
  const FontRecord& record = *shown.front().record;
  struct Images {
    std::vector<InkImage> shown;
    const InkImage* ideal;
    const InkImage* plain;
  };
  std::map<int, Images> images;
  int lines = 0;
  for (const PlacedCode& p : placed) {
    lines = std::max(lines, p.line + 1);
    if (images.count(p.code)) continue;
    const auto reference = references.find(p.code);
    if (reference == references.end()) continue;
    // Each shown image at the pen: the entry's image lies at its left bearing.
    Images& g = images[p.code];
    for (const ShownFont& f : shown) g.shown.push_back(ShownGlyph(*f.record, *f.strike, p.code));
    g.ideal = &reference->second.ideal;
    g.plain = &reference->second.plain;
  }
  for (int line = 0; line < lines; ++line) {
    std::vector<std::vector<std::pair<std::int64_t, const InkImage*>>> s(shown.size());
    std::vector<std::pair<std::int64_t, const InkImage*>> i, w, wi;
    std::int64_t wholePen = 0;  // plain text's pen, in whole pixels
    for (const PlacedCode& p : placed) {
      if (p.line != line) continue;
      const auto it = images.find(p.code);
      if (it != images.end()) {
        for (std::size_t k = 0; k < shown.size(); ++k) s[k].emplace_back(p.pen, &it->second.shown[k]);
        i.emplace_back(p.pen, it->second.ideal);
        w.emplace_back(wholePen, it->second.plain);
        wi.emplace_back(wholePen, it->second.ideal);
      }
      if (record.HasEntry(p.code)) {
        const GlyphEntry& e = record.Entry(p.code);
        const long advance = e.leftBearing + e.width + e.rightBearing;
        wholePen += 3 * ((advance + 1) / 3);
      }
    }
    if (i.empty()) continue;
    ComposedLine l{line, {}, ComposeLine(i), ComposeLine(w), ComposeLine(wi)};
    for (const auto& placedShown : s) l.shown.push_back(ComposeLine(placedShown));
    composed.push_back(std::move(l));
  }
  return composed;
}

std::vector<QualityScore> ScoreLines(const ReferenceGlyphs& references, const std::vector<ShownFont>& shown,
                                     const std::vector<PlacedCode>& placed, const Panel& panel) {
  std::vector<QualityScore> scores(shown.size());
  if (shown.empty()) return scores;
  using Line = ComposedLine;
  const std::vector<Line> composed = ComposeLines(references, shown, placed);
  // The kernels grown once, to the widest line's reach.
  EyeModel model(panel);
  LineScorer scorer(model);
  int columns = 0, rows = 0;
  for (const Line& l : composed) {
    for (const LineImage* image : {&l.ideal, &l.plain, &l.plainIdeal}) {
      columns = std::max(columns, image->width);
      rows = std::max(rows, image->height);
    }
    for (const LineImage& image : l.shown) {
      columns = std::max(columns, image.width);
      rows = std::max(rows, image.height);
    }
  }
  // Each line's columns: every image of it lies within them.
  std::vector<std::pair<int, int>> extents;  // left, span
  int widest = 0;
  for (const Line& l : composed) {
    int left = std::min(l.ideal.left, l.plainIdeal.left), right = std::max(l.ideal.left + l.ideal.width, l.plainIdeal.left + l.plainIdeal.width);
    for (const LineImage* image : {&l.plain}) {
      left = std::min(left, image->left);
      right = std::max(right, image->left + image->width);
    }
    for (const LineImage& image : l.shown) {
      left = std::min(left, image.left);
      right = std::max(right, image.left + image.width);
    }
    extents.emplace_back(left, right - left);
    widest = std::max(widest, right - left);
  }
  // A line's images share their rows, lying within the cell: the tallest is the reach down.
  scorer.Reach(columns, rows);
  scorer.Widest(widest);
  // The outline's own energy at the pens is the same for every rendering shown.
  Energy plain;
  std::vector<Energy> energies(shown.size());
  for (std::size_t at = 0; at < composed.size(); ++at) {
    const Line& l = composed[at];
    const auto [left, span] = extents[at];
    scorer.BeginLine(left, span);
    const Energy own = scorer.Own(l.ideal);
    for (std::size_t k = 0; k < shown.size(); ++k) energies[k] += Sum(own, scorer.Cross(l.shown[k], l.ideal), scorer.Self(l.shown[k]));
    plain += scorer.WholePixels(l.plain, l.plainIdeal);
  }
  if (plain.Total() <= 0) {
    for (QualityScore& score : scores) score.given = false;
    return scores;
  }
  const double unit = 100 / plain.Total();
  for (std::size_t k = 0; k < shown.size(); ++k) {
    scores[k] = {energies[k].Total() * unit, energies[k].luminance * unit, energies[k].colour * unit};
  }
  return scores;
}

}  // namespace trichrome::quality
