// Reads the fields of a fuzz input from its front; past the end every field is 0 or empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace veldrask::fuzz {

class FuzzInput {
  public:
    explicit FuzzInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t Byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }

    // The next `length` bytes, or as many as are left.
    std::string Bytes(std::size_t length) {
        length = std::min(length, bytes_.size() - pos_);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return text;
    }

    // Everything not read yet.
    std::span<const uint8_t> Rest() const { return bytes_.subspan(pos_); }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace veldrask::fuzz
