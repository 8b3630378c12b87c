#pragma once
#include <memory>

namespace eng {

// What every UI event carries; a handler may mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }
    // A copy of the whole record, of its own class (scripts are handed copies).
    virtual std::shared_ptr<BaseEventData> Clone() const { return std::make_shared<BaseEventData>(*this); }

private:
    bool m_Used = false;
};

}  // namespace eng
