#include "shell/line_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace vellumar::shell {
namespace {

// Blocks start small, so that the many one-line listings of a file of many sets stay small, and
// double up to a size where one allocation per block costs nothing next to filling it.
constexpr std::size_t kFirstBlockBytes = 256;
constexpr std::size_t kLargestBlockBytes = std::size_t{1} << 20;

}  // namespace

LineStore::LineStore(std::initializer_list<std::string_view> lines) {
  m_lines.reserve(lines.size());
  for (std::string_view line : lines) push_back(line);
}

LineStore::LineStore(const LineStore& other) {
  m_lines.reserve(other.size());
  for (std::string_view line : other) push_back(line);
}

LineStore& LineStore::operator=(const LineStore& other) {
  if (this != &other) *this = LineStore(other);
  return *this;
}

LineStore::LineStore(LineStore&& other) noexcept
    : m_blocks(std::move(other.m_blocks)),
      m_free(std::exchange(other.m_free, nullptr)),
      m_freeBytes(std::exchange(other.m_freeBytes, 0)),
      m_nextBlockBytes(std::exchange(other.m_nextBlockBytes, 0)),
      m_lines(std::move(other.m_lines)) {
  other.m_blocks.clear();
  other.m_lines.clear();
}

LineStore& LineStore::operator=(LineStore&& other) noexcept {
  if (this != &other) {
    m_blocks = std::move(other.m_blocks);
    m_free = std::exchange(other.m_free, nullptr);
    m_freeBytes = std::exchange(other.m_freeBytes, 0);
    m_nextBlockBytes = std::exchange(other.m_nextBlockBytes, 0);
    m_lines = std::move(other.m_lines);
    other.m_blocks.clear();
    other.m_lines.clear();
  }
  return *this;
}

void LineStore::growTo(std::size_t lines) {
  if (m_lines.size() < lines) m_lines.resize(lines);
}

void LineStore::append(LineStore&& later) {
  m_lines.insert(m_lines.end(), later.m_lines.begin(), later.m_lines.end());
  // These lines' free space stays in use; later's last block is simply not filled further.
  std::move(later.m_blocks.begin(), later.m_blocks.end(), std::back_inserter(m_blocks));
  later = LineStore();
}

void LineStore::clear() {
  *this = LineStore();
}

std::string_view LineStore::keep(std::string_view line) {
  if (line.empty()) return {};
  if (line.size() > m_freeBytes) {
    m_nextBlockBytes = std::clamp(m_nextBlockBytes * 2, kFirstBlockBytes, kLargestBlockBytes);
    const std::size_t bytes = std::max(line.size(), m_nextBlockBytes);
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    m_free = m_blocks.back().get();
    m_freeBytes = bytes;
  }
  std::memcpy(m_free, line.data(), line.size());
  const std::string_view kept(m_free, line.size());
  m_free += line.size();
  m_freeBytes -= line.size();
  return kept;
}

}  // namespace vellumar::shell
