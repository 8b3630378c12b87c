#pragma once
#include <cstdint>

namespace eng {

// UI events, numbered in the order of event-trigger entries.
enum class UiEventKind {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};
constexpr int kUiEventKindCount = 17;

// The bit of a kind in IUiHandler::HandledKinds().
constexpr uint32_t UiKindBit(UiEventKind kind) { return 1u << static_cast<int>(kind); }

}  // namespace eng
