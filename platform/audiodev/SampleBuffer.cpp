#include "platform/audiodev/SampleBuffer.hpp"

#include <new>

#include "platform/audiodev/AudioDevice.hpp"

SampleBuffer::SampleBuffer(std::size_t size, std::unique_ptr<unsigned char[]> bytes)
    : m_bytes(std::move(bytes)), m_size(size) {}

namespace {
std::atomic<int> failingAllocations{0};
std::atomic<int> passingAllocations{0};

bool takeOne(std::atomic<int>& counter) {
    int left = counter.load();
    while (left > 0)
        if (counter.compare_exchange_weak(left, left - 1)) return true;
    return false;
}
}  // namespace

void audioFailNextAllocations(int count, int skip) {
    passingAllocations.store(skip);
    failingAllocations.store(count);
}

SampleBuffer* SampleBuffer::create(std::size_t size) {
    if (failingAllocations.load() > 0 && !takeOne(passingAllocations) &&
        takeOne(failingAllocations))
        return nullptr;
    // Spare bytes so that a 16-bit read of an odd length and the mixer's 32-bit reads of a
    // sample and its neighbour stay inside the block.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size + 4]());
    if (!bytes) return nullptr;
    return new (std::nothrow) SampleBuffer(size, std::move(bytes));
}

void SampleBuffer::release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}
