#pragma once
#include <memory>

#include "platform/engine/ui/events/RecordAllocator.h"

namespace eng {

// What every UI event carries; a handler may mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }
    // A copy of the whole record, of its own class (scripts are handed copies).
    virtual std::shared_ptr<BaseEventData> Clone() const {
        return std::allocate_shared<BaseEventData>(RecordAllocator<BaseEventData>(), *this);
    }

private:
    bool m_Used = false;
};

}  // namespace eng
