#pragma once
#include "hexmap/CellSet.h"

namespace GameMain::Runtime {

// The cells lying in at least one, two and three rings of a family of rings. With it the
// union of all rings but two is a few word operations instead of a pass over the family.
struct RingCover {
    CellSet once, twice, thrice;

    void Add(CellSet ring) {
        thrice |= twice & ring;
        twice |= once & ring;
        once |= ring;
    }
    // Cells in a ring of the family other than a and b, two distinct members of it.
    CellSet Others(CellSet a, CellSet b) const {
        const CellSet both = a & b;
        const CellSet either = a | b;
        return (once & ~either) | (twice & either & ~both) | (thrice & both);
    }
};

}  // namespace GameMain::Runtime
