#pragma once
#include <cstdint>

namespace GameMain::Runtime {

// A set of cell numbers below 128 in two words. The generator keeps its pass flags, rings
// and search frontiers of the 121-cell grid in these, so that opening and closing a ring or
// one breadth-first layer is a handful of word operations.
struct CellSet {
    uint64_t lo = 0;  // cells 0 to 63
    uint64_t hi = 0;  // cells 64 to 127

    static constexpr CellSet Of(int cell) {
        CellSet s;
        s.Add(cell);
        return s;
    }
    template <typename List>
    static CellSet OfList(const List& cells) {
        CellSet s;
        for (int c : cells) s.Add(c);
        return s;
    }
    // Cells 0 to count - 1.
    static constexpr CellSet FirstN(int count) {
        return count <= 64 ? CellSet{count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1, 0}
                           : CellSet{~uint64_t{0}, count == 128 ? ~uint64_t{0} : (uint64_t{1} << (count - 64)) - 1};
    }

    constexpr void Add(int cell) { (cell < 64 ? lo : hi) |= uint64_t{1} << (cell & 63); }
    constexpr void Remove(int cell) { (cell < 64 ? lo : hi) &= ~(uint64_t{1} << (cell & 63)); }
    constexpr void Set(int cell, bool in) { in ? Add(cell) : Remove(cell); }
    constexpr bool Has(int cell) const { return (((cell < 64 ? lo : hi) >> (cell & 63)) & 1) != 0; }
    constexpr bool Any() const { return (lo | hi) != 0; }

    constexpr CellSet operator|(CellSet o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr CellSet operator&(CellSet o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellSet operator~() const { return {~lo, ~hi}; }
    constexpr CellSet& operator|=(CellSet o) { return *this = *this | o; }
    constexpr CellSet& operator&=(CellSet o) { return *this = *this & o; }
    constexpr bool operator==(const CellSet&) const = default;
    // Every cell number moved up or down by k, 0 < k < 64; cells pushed past either end drop.
    constexpr CellSet Up(int k) const { return {lo << k, (hi << k) | (lo >> (64 - k))}; }
    constexpr CellSet Down(int k) const { return {(lo >> k) | (hi << (64 - k)), hi >> k}; }
};

}  // namespace GameMain::Runtime
