#include "platform/audiodev/SampleBuffer.hpp"

#include <new>

SampleBuffer::SampleBuffer(std::size_t size, std::unique_ptr<unsigned char[]> bytes)
    : m_bytes(std::move(bytes)), m_size(size) {}

SampleBuffer* SampleBuffer::create(std::size_t size) {
    // Spare bytes so that a 16-bit read of an odd length and the mixer's 32-bit reads of a
    // sample and its neighbour stay inside the block.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size + 4]());
    if (!bytes) return nullptr;
    return new (std::nothrow) SampleBuffer(size, std::move(bytes));
}

void SampleBuffer::release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}
