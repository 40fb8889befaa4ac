#pragma once
// Many short lines kept in a few large blocks: a listing of millions of lines costs one
// allocation per block instead of one per line, and about half the memory.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::shell {

class LineStore {
 public:
  using value_type = std::string_view;
  using const_iterator = std::vector<std::string_view>::const_iterator;

  LineStore() = default;
  LineStore(std::initializer_list<std::string_view> lines);
  LineStore(const LineStore& other);
  LineStore& operator=(const LineStore& other);
  // A store moved from is empty and can be filled again.
  LineStore(LineStore&& other) noexcept;
  LineStore& operator=(LineStore&& other) noexcept;

  std::size_t size() const { return m_lines.size(); }
  bool empty() const { return m_lines.empty(); }
  std::string_view operator[](std::size_t index) const { return m_lines[index]; }
  std::string_view at(std::size_t index) const { return m_lines.at(index); }
  std::string_view front() const { return m_lines.front(); }
  std::string_view back() const { return m_lines.back(); }
  const_iterator begin() const { return m_lines.begin(); }
  const_iterator end() const { return m_lines.end(); }

  void reserve(std::size_t lines) { m_lines.reserve(lines); }
  void push_back(std::string_view line) { m_lines.push_back(keep(line)); }
  // Line `index` reads `line` from now on (the old text stays in its block until clear).
  void replace(std::size_t index, std::string_view line) { m_lines[index] = keep(line); }
  // Empty lines up to `lines`; never shrinks.
  void growTo(std::size_t lines);
  // The lines of `later` after these; its blocks move over, so nothing is copied but the views.
  void append(LineStore&& later);
  void clear();

  std::vector<std::string> toStrings() const { return {m_lines.begin(), m_lines.end()}; }

  friend bool operator==(const LineStore& a, const LineStore& b) { return a.m_lines == b.m_lines; }
  friend bool operator==(const LineStore& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // A copy of `line` in the current block, starting a larger block when it does not fit.
  std::string_view keep(std::string_view line);

  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_free = nullptr;  // the unused end of the last block
  std::size_t m_freeBytes = 0;
  std::size_t m_nextBlockBytes = 0;
  std::vector<std::string_view> m_lines;
};

}  // namespace vellumar::shell
