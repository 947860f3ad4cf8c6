// Memory for scrypt's scratch: mapped by us, with transparent huge pages asked for before the
// first touch (faulting in 256 MiB of 4 KiB pages costs more than the mixing itself), kept out of
// core dumps, and wiped before it is returned to the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvella::encryption::age {

class ScratchMemory {
  public:
    // Nothing when the system will not map that much.
    static std::optional<ScratchMemory> map(std::size_t size);

    ScratchMemory(ScratchMemory&& other) noexcept;
    ScratchMemory& operator=(ScratchMemory&&) = delete;
    ScratchMemory(const ScratchMemory&) = delete;
    ScratchMemory& operator=(const ScratchMemory&) = delete;
    ~ScratchMemory();

    // The usable bytes, aligned to a huge page.
    std::span<std::uint8_t> bytes() noexcept { return {start_, size_}; }

  private:
    ScratchMemory(void* mapping, std::size_t mapped, std::uint8_t* start, std::size_t size)
        : mapping_(mapping), mapped_(mapped), start_(start), size_(size) {}

    void* mapping_;
    std::size_t mapped_;
    std::uint8_t* start_;
    std::size_t size_;
};

}  // namespace orvella::encryption::age
