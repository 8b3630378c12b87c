#pragma once

namespace fw {

class RecordPool;

// Base of records handed out by RecordPool; Clear returns a record to its blank state.
class PooledRecord {
public:
    PooledRecord() = default;
    PooledRecord(const PooledRecord&) = delete;
    PooledRecord& operator=(const PooledRecord&) = delete;
    virtual ~PooledRecord() = default;

    virtual void Clear() = 0;

private:
    friend class RecordPool;
    void* m_Bucket = nullptr;
    bool m_InUse = false;
};

}  // namespace fw
