#pragma once

namespace eng {

// What every UI event carries; a handler may mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

private:
    bool m_Used = false;
};

}  // namespace eng
