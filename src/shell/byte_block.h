#pragma once
// A growable block of bytes written in place through a pointer: the bytes past its end are never
// initialised, so a writer that asks for room ahead pays only for what it writes.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace vellumar::shell {

class ByteBlock {
 public:
  std::size_t size() const { return m_size; }
  const char* data() const { return m_bytes.get(); }
  std::string_view view() const { return {m_bytes.get(), m_size}; }
  // Empty again; the memory stays for the next use.
  void clear() { m_size = 0; }

  // Where the next bytes go, with at least `room` bytes writable from there.
  char* end(std::size_t room) {
    if (m_capacity - m_size < room) grow(room);
    return m_bytes.get() + m_size;
  }
  // The bytes up to `end` (within the room last asked for) now belong to the block.
  void setEnd(const char* end) { m_size = static_cast<std::size_t>(end - m_bytes.get()); }
  void append(std::string_view text) {
    char* at = end(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    m_size += text.size();
  }

 private:
  void grow(std::size_t room) {
    const std::size_t capacity = std::max(m_size + room, m_capacity * 2);
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (m_size != 0) std::memcpy(bytes.get(), m_bytes.get(), m_size);
    m_bytes = std::move(bytes);
    m_capacity = capacity;
  }

  std::unique_ptr<char[]> m_bytes;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace vellumar::shell
