/*
 * Takes a record back into the bucket it was acquired from, which the record itself remembers in
 * m_Bucket.
 */
#include "platform/framework/RecordPool.h"

#include "platform/framework/Log.h"

namespace fw {

void RecordPool::Release(PooledRecord* record) {
    if (!record) {
        Log::Error("A null record can not go back to the pool.");
        return;
    }
    if (!record->m_Bucket) {
        Log::Error("Record '{0}' does not come from the record pool.", typeid(*record).name());
        return;
    }
    if (!record->m_InUse) {
        Log::Error("Record '{0}' is back in the pool already.", typeid(*record).name());
        return;
    }
    // Clearing comes before the record joins the free list, so Acquire can hand it out without
    // clearing it.
    record->Clear();
    record->m_InUse = false;
    auto* bucket = static_cast<Bucket*>(record->m_Bucket);
    bucket->free.push_back(record);
    ++bucket->info.released;
}

}  // namespace fw
