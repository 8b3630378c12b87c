#pragma once

namespace fw {

class RecordPool;

// Base of records handed out by RecordPool; Clear returns a record to its blank state.
// Assigning one record to another copies only the fields of the derived class: the pool's
// bookkeeping belongs to the object, so Clear may assign a blank record.
class PooledRecord {
public:
    PooledRecord() = default;
    PooledRecord(const PooledRecord&) = delete;
    PooledRecord& operator=(const PooledRecord&) { return *this; }
    virtual ~PooledRecord() = default;

    virtual void Clear() = 0;

private:
    friend class RecordPool;
    void* m_Bucket = nullptr;
    bool m_InUse = false;
};

}  // namespace fw
