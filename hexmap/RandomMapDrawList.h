#pragma once
#include <cstdint>

namespace GameMain::Runtime {

// The list of cells that scripts hand to DrawMap, read one element at a time, so that the
// drawing does not depend on where the list lives (a script table, plain data in tests).
class RandomMapDrawList {
public:
    // One element: the cell (column, row) and what it shows.
    struct Cell {
        float posx = 0;
        float posy = 0;
        int32_t gridType = 0;
        int32_t showFog = 0;
        int32_t sprite = 0;
    };

    virtual ~RandomMapDrawList() = default;
    virtual int Count() const = 0;
    // Element i, from 0; false for an element that is no cell description at all (skipped).
    virtual bool Read(int i, Cell& cell) const = 0;
};

}  // namespace GameMain::Runtime
