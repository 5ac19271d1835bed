// Entries binned by the top-left corner of their box, for the pair walks
// that look for overlapping boxes among hundreds of them. A query gathers
// every entry whose corner may lie in a rectangle, and the caller visits the
// gathered entries in index order, so a walk that skips the rest visits the
// pairs that can meet in the order a walk over every pair would.
//
// Corners that are not finite or lie beyond kFar are not binned: such an
// entry is "loose", a candidate of every query. Entries outside the laid
// area fall into its edge bins.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vemi {

class CornerBins {
public:
    static constexpr double kCell = 32;
    static constexpr double kFar = 1 << 30;

    // Empties the bins, lays them over [0, width) x [0, height) and makes
    // room for entries 0..count-1, none placed. Storage grows only when a
    // larger area or count is asked for.
    void Reset(double width, double height, int count) {
        cols_ = Span(width);
        rows_ = Span(height);
        head_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), -1);
        next_.assign(static_cast<size_t>(count), -1);
        prev_.assign(static_cast<size_t>(count), -1);
        bin_.assign(static_cast<size_t>(count), kNone);
        const size_t words = (static_cast<size_t>(count) + 63) / 64;
        marks_.assign(words, 0);
        loose_.assign(words, 0);
        looseCount_ = 0;
    }

    // The entries made room for by the last Reset.
    int Count() const { return static_cast<int>(bin_.size()); }

    // Bins entry i by its corner (x, y), taking it out of where it was.
    void Place(int i, double x, double y) {
        if (!Near(x) || !Near(y)) {
            MakeLoose(i);
            return;
        }
        const int b = Row(y) * cols_ + Col(x);
        if (bin_[Index(i)] == b) return;
        Remove(i);
        const int h = head_[static_cast<size_t>(b)];
        next_[Index(i)] = h;
        prev_[Index(i)] = -1;
        if (h >= 0) prev_[Index(h)] = i;
        head_[static_cast<size_t>(b)] = i;
        bin_[Index(i)] = b;
    }

    // Makes entry i a candidate of every query.
    void MakeLoose(int i) {
        if (bin_[Index(i)] == kLoose) return;
        Remove(i);
        bin_[Index(i)] = kLoose;
        loose_[Index(i) / 64] |= Bit(i);
        ++looseCount_;
    }

    // Takes entry i out: no query gathers it.
    void Remove(int i) {
        const int b = bin_[Index(i)];
        if (b == kNone) return;
        if (b == kLoose) {
            loose_[Index(i) / 64] &= ~Bit(i);
            --looseCount_;
        } else {
            const int n = next_[Index(i)];
            const int p = prev_[Index(i)];
            if (p >= 0) {
                next_[Index(p)] = n;
            } else {
                head_[static_cast<size_t>(b)] = n;
            }
            if (n >= 0) prev_[Index(n)] = p;
        }
        bin_[Index(i)] = kNone;
    }

    // Marks every binned entry whose corner may lie in [x0, x1] x [y0, y1].
    // Bounds that are not finite or lie beyond kFar mark nothing and answer
    // false: the caller must then look at every entry itself.
    bool Gather(double x0, double x1, double y0, double y1) {
        if (!Near(x0) || !Near(x1) || !Near(y0) || !Near(y1)) return false;
        // The bin of a coordinate never decreases as the coordinate grows, so
        // a corner inside the bounds lies in a bin between theirs.
        const int c0 = Col(x0), c1 = Col(x1), r0 = Row(y0), r1 = Row(y1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (int k = head_[static_cast<size_t>(r * cols_ + c)]; k >= 0; k = next_[Index(k)]) {
                    marks_[Index(k) / 64] |= Bit(k);
                }
            }
        }
        return true;
    }

    // What GatherMeeting leaves for the rounding of the sums that make its
    // bounds.
    static constexpr double kSlack = 1;

    // Marks every binned entry whose box, at most maxWidth x maxHeight from
    // its corner, may meet [x0, x1] x [y0, y1]: its corner lies left of and
    // above the far sides and within its size of the near ones, with kSlack
    // to spare. Answers as Gather does.
    bool GatherMeeting(double x0, double x1, double y0, double y1, double maxWidth, double maxHeight) {
        return Gather(x0 - (maxWidth + kSlack), x1 + kSlack, y0 - (maxHeight + kSlack), y1 + kSlack);
    }

    // Calls visit(i) in ascending order for every i in from..to that the last
    // Gather marked or that is loose, then clears every mark. Visit must not
    // place, remove or gather.
    template <class Visit>
    void VisitMarked(int from, int to, Visit&& visit) {
        const int last = std::min(to, static_cast<int>(bin_.size()) - 1);
        const int first = std::max(from, 0);
        if (first <= last) {
            const size_t w0 = Index(first) / 64;
            const size_t w1 = Index(last) / 64;
            for (size_t w = w0; w <= w1; ++w) {
                uint64_t bits = marks_[w];
                if (looseCount_ > 0) bits |= loose_[w];
                if (w == w0) bits &= ~uint64_t{0} << (first % 64);
                if (w == w1 && last % 64 != 63) bits &= (uint64_t{1} << (last % 64 + 1)) - 1;
                while (bits != 0) {
                    visit(static_cast<int>(w * 64) + std::countr_zero(bits));
                    bits &= bits - 1;
                }
            }
        }
        std::fill(marks_.begin(), marks_.end(), 0);
    }

private:
    static constexpr int kNone = -1;
    static constexpr int kLoose = -2;
    static constexpr int kMaxSpan = 4096;

    static bool Near(double v) { return v > -kFar && v < kFar; }  // false for NaN too
    static size_t Index(int i) { return static_cast<size_t>(i); }
    static uint64_t Bit(int i) { return uint64_t{1} << (i % 64); }
    static int Span(double length) {
        return Near(length) && length > 0 ? std::min(static_cast<int>(length / kCell) + 1, kMaxSpan) : 1;
    }
    // floor(v / kCell) held to the laid bins; a multiplication by a power of
    // two is exact, so equal coordinates always share a bin.
    static int Bin(double v, int span) {
        const double b = std::floor(v * (1 / kCell));
        return b <= 0 ? 0 : b >= span - 1 ? span - 1 : static_cast<int>(b);
    }
    int Col(double x) const { return Bin(x, cols_); }
    int Row(double y) const { return Bin(y, rows_); }

    int cols_ = 1;
    int rows_ = 1;
    std::vector<int> head_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<int> bin_;
    std::vector<uint64_t> marks_;
    std::vector<uint64_t> loose_;
    int looseCount_ = 0;
};

}  // namespace vemi
