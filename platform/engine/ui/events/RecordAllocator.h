#pragma once
#include <cstddef>
#include <new>

namespace eng {

// Memory for the copies of event records that scripts are handed: a copy per event, freed
// when the script collector gets to it. A freed block goes on a list (per thread and block
// size) for the next copy instead of back to the heap, so a warm UI pass allocates nothing;
// the lists hold at most as many blocks as copies were ever alive at once.
template <typename T>
class RecordAllocator {
public:
    using value_type = T;

    RecordAllocator() = default;
    template <typename U>
    RecordAllocator(const RecordAllocator<U>&) {}

    T* allocate(std::size_t n) {
        static_assert(sizeof(T) >= sizeof(Block) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n == 1 && !s_Closed && s_Free.head) {
            Block* block = s_Free.head;
            s_Free.head = block->next;
            return reinterpret_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1 || s_Closed) {
            ::operator delete(p);
            return;
        }
        s_Free.head = new (p) Block{s_Free.head};
    }

    friend bool operator==(const RecordAllocator&, const RecordAllocator&) { return true; }

private:
    struct Block {
        Block* next;
    };
    struct FreeList {
        Block* head = nullptr;
        ~FreeList() {
            s_Closed = true;  // copies freed later (by statics at exit) go straight back
            while (Block* block = head) {
                head = block->next;
                ::operator delete(block);
            }
        }
    };
    static thread_local FreeList s_Free;
    static thread_local bool s_Closed;
};

template <typename T>
thread_local typename RecordAllocator<T>::FreeList RecordAllocator<T>::s_Free;
template <typename T>
thread_local bool RecordAllocator<T>::s_Closed = false;

}  // namespace eng
