#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/framework/PooledRecord.h"

namespace fw {

// Recycles records per class so that events and user data are not reallocated every frame.
class RecordPool {
public:
    struct Info {
        int unused = 0;
        int inUse = 0;
        int acquired = 0;
        int released = 0;
        int created = 0;
    };

    template <typename T>
    static T* Acquire() {
        Bucket& bucket = BucketOf<T>();
        if (bucket.free.empty()) {
            auto record = std::make_unique<T>();
            record->m_Bucket = &bucket;
            bucket.free.push_back(record.get());
            bucket.owned.push_back(std::move(record));
            ++bucket.info.created;
        }
        PooledRecord* record = bucket.free.back();
        bucket.free.pop_back();
        record->m_InUse = true;
        ++bucket.info.acquired;
        return static_cast<T*>(record);
    }

    // Clears the record and keeps it for the next Acquire. A null record, one not from the
    // pool or one already released is logged and ignored.
    static void Release(PooledRecord* record);

    template <typename T>
    static Info GetInfo() {
        Bucket& bucket = BucketOf<T>();
        Info info = bucket.info;
        info.unused = static_cast<int>(bucket.free.size());
        info.inUse = info.created - info.unused;
        return info;
    }

    static bool IsInUse(const PooledRecord* record) { return record && record->m_InUse; }

private:
    struct Bucket {
        std::vector<std::unique_ptr<PooledRecord>> owned;
        std::vector<PooledRecord*> free;
        Info info;
    };

    template <typename T>
    static Bucket& BucketOf() {
        static Bucket bucket;
        return bucket;
    }
};

}  // namespace fw
