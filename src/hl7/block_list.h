#pragma once
// A list that grows in fixed blocks: never copied as it grows, so its peak is its size (a
// doubling vector of tens of millions of entries briefly holds one and a half times as much).

#include <cstddef>
#include <memory>
#include <vector>

namespace vellumar::hl7 {

template <typename T>
class BlockList {
 public:
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T operator[](std::size_t k) const { return m_blocks[k >> kBlockBits][k & kInBlock]; }
  T back() const { return (*this)[m_size - 1]; }
  void push_back(T value) {
    if ((m_size & kInBlock) == 0)
      m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kInBlock + 1));
    m_blocks.back()[m_size & kInBlock] = value;
    ++m_size;
  }
  void pop_back() {
    --m_size;
    if ((m_size & kInBlock) == 0) m_blocks.pop_back();
  }

 private:
  static constexpr std::size_t kBlockBits = 14;
  static constexpr std::size_t kInBlock = (std::size_t{1} << kBlockBits) - 1;
  std::vector<std::unique_ptr<T[]>> m_blocks;
  std::size_t m_size = 0;
};

}  // namespace vellumar::hl7
