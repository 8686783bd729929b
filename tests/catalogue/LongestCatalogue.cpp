// A made-up catalogue for the fitting tests: each text in the longest of its translations, so
// that a menu, box or line composed from several texts holds the worst of every language at once.
//   kravelon-longest-catalogue OUT.mo IN.mo...
// The header (with its plural rule) is the first input's; a plural text's form k is the longest
// of every input's form k, or of its last form when it has fewer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TCatalogue = std::map<std::string, std::string>;  // key (with its plural) → translation

std::uint32_t Word(const std::vector<char>& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) throw std::runtime_error("cut short");
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string At(const std::vector<char>& bytes, std::size_t table, std::uint32_t index) {
  const std::uint32_t length = Word(bytes, table + 8 * index);
  const std::uint32_t offset = Word(bytes, table + 8 * index + 4);
  if (std::size_t{offset} + length > bytes.size()) throw std::runtime_error("string outside");
  return std::string(bytes.data() + offset, length);
}

TCatalogue Read(const char* file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (Word(bytes, 0) != 0x950412de) throw std::runtime_error(std::string(file) + ": not a .mo");
  TCatalogue catalogue;
  const std::uint32_t count = Word(bytes, 8);
  for (std::uint32_t i = 0; i < count; ++i)
    catalogue[At(bytes, Word(bytes, 12), i)] = At(bytes, Word(bytes, 16), i);
  return catalogue;
}

std::vector<std::string> Forms(const std::string& text) {
  std::vector<std::string> forms;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\0', start);
    forms.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return forms;
    start = end + 1;
  }
}

std::size_t Letters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void Put(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.mo IN.mo...\n", argv[0]);
    return 2;
  }
  std::vector<TCatalogue> inputs;
  for (int i = 2; i < argc; ++i) inputs.push_back(Read(argv[i]));

  TCatalogue longest;
  for (const auto& [key, first] : inputs.front()) {
    if (key.empty()) {
      longest[key] = first;
      continue;
    }
    std::vector<std::string> forms(Forms(first).size());
    for (const TCatalogue& input : inputs) {
      const auto it = input.find(key);
      if (it == input.end()) continue;
      const std::vector<std::string> theirs = Forms(it->second);
      for (std::size_t k = 0; k < forms.size(); ++k) {
        const std::string& form = theirs[std::min(k, theirs.size() - 1)];
        if (Letters(form) > Letters(forms[k])) forms[k] = form;
      }
    }
    std::string joined;
    for (std::size_t k = 0; k < forms.size(); ++k) joined += (k ? std::string(1, '\0') : "") + forms[k];
    longest[key] = joined;
  }

  // gettext searches the keys in strcmp order when there is no hash table; a plural key's
  // second half comes after a NUL, so the first half orders it.
  std::vector<std::pair<std::string, std::string>> entries(longest.begin(), longest.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return std::string(a.first.c_str()) < std::string(b.first.c_str());
  });
  const auto count = static_cast<std::uint32_t>(entries.size());
  std::string out;
  Put(out, 0x950412de);
  Put(out, 0);
  Put(out, count);
  Put(out, 28);
  Put(out, 28 + 8 * count);
  Put(out, 0);
  Put(out, 28 + 16 * count);
  std::string strings;
  const std::uint32_t base = 28 + 16 * count;
  std::string keys, values;
  for (const auto& [key, value] : entries) {
    Put(keys, static_cast<std::uint32_t>(key.size()));
    Put(keys, base + static_cast<std::uint32_t>(strings.size()));
    strings += key + std::string(1, '\0');
  }
  for (const auto& [key, value] : entries) {
    Put(values, static_cast<std::uint32_t>(value.size()));
    Put(values, base + static_cast<std::uint32_t>(strings.size()));
    strings += value + std::string(1, '\0');
  }
  out += keys + values + strings;
  std::ofstream(argv[1], std::ios::binary) << out;
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
  return 1;
}
