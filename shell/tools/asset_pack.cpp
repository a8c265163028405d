// Builds the shell's asset table from the client's build output: every file
// under the given folder becomes one Brotli-compressed entry of a generated
// C++ source. The bytes are emitted as arrays of numbers, not string
// literals: some compilers cap the length of one literal (about 64 KB), and a
// bundled script is larger than that. Compressed streams are cached by
// content, and the output is only rewritten when it changes, so an unchanged
// client build costs no recompilation.
//
// Usage: mirtel-asset-pack <client-dist> <output.cpp> <cache-folder>

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string path;  // request path, "/assets/…"
  fs::path source;
  std::string compressed;
  std::size_t size = 0;
};

std::optional<std::string> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& file, const std::string& bytes) {
  const fs::path temp = file.string() + "." + std::to_string(::getpid()) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
  }
  fs::rename(temp, file);
}

bool hidden(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part.string().starts_with('.'); });
}

std::vector<Entry> scan(const fs::path& dist) {
  std::vector<Entry> entries;
  for (const auto& item : fs::recursive_directory_iterator(dist)) {
    if (!item.is_regular_file()) continue;
    const auto relative = fs::relative(item.path(), dist);
    if (hidden(relative)) continue;
    entries.push_back({.path = "/" + relative.generic_string(), .source = item.path()});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return entries;
}

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

BrotliEncoderMode mode_for(const std::string& path) {
  if (path.ends_with(".woff2") || path.ends_with(".woff")) return BROTLI_MODE_FONT;
  if (path.ends_with(".html") || path.ends_with(".js") || path.ends_with(".css") ||
      path.ends_with(".json") || path.ends_with(".svg")) {
    return BROTLI_MODE_TEXT;
  }
  return BROTLI_MODE_GENERIC;
}

bool expands_to(const std::string& compressed, const std::string& original) {
  std::string out(original.size(), '\0');
  std::size_t out_size = out.size();
  const auto status = BrotliDecoderDecompress(
      compressed.size(), reinterpret_cast<const std::uint8_t*>(compressed.data()), &out_size,
      reinterpret_cast<std::uint8_t*>(out.data()));
  return status == BROTLI_DECODER_RESULT_SUCCESS && out_size == original.size() && out == original;
}

// The smallest window that holds the whole file: the decoder sizes its ring
// buffer by the window, so small assets expand with small buffers.
int window_bits_for(std::size_t size) {
  int bits = BROTLI_MIN_WINDOW_BITS;
  while (bits < BROTLI_MAX_WINDOW_BITS && (std::size_t{1} << bits) - 16 < size) ++bits;
  return bits;
}

std::string compress(const std::string& path, const std::string& bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
  std::size_t out_size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, window_bits_for(bytes.size()), mode_for(path),
                             bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             &out_size, reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("cannot compress " + path);
  }
  out.resize(out_size);
  return out;
}

// The compressed stream of `entry`, from the cache when the same content was
// compressed before.
void pack(Entry& entry, const fs::path& cache) {
  const auto bytes = read_file(entry.source);
  if (!bytes) throw std::runtime_error("cannot read " + entry.source.string());
  entry.size = bytes->size();
  std::array<char, 48> name{};
  std::snprintf(name.data(), name.size(), "%016llx-%zu-w.br",
                static_cast<unsigned long long>(fnv1a(*bytes)), bytes->size());
  const auto cached_file = cache / name.data();
  if (auto cached = read_file(cached_file); cached && expands_to(*cached, *bytes)) {
    entry.compressed = std::move(*cached);
    return;
  }
  entry.compressed = compress(entry.path, *bytes);
  write_file(cached_file, entry.compressed);
}

// A C++ string literal body for a request path. Octal escapes always use
// three digits so a following digit cannot extend them.
void append_escaped(std::string& out, std::string_view bytes) {
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      out += '\\';
      out += static_cast<char>('0' + (c >> 6));
      out += static_cast<char>('0' + ((c >> 3) & 7));
      out += static_cast<char>('0' + (c & 7));
    }
  }
}

// The bytes as a braced list of decimal numbers, a few dozen a line.
void append_numbers(std::string& out, std::string_view bytes) {
  constexpr std::size_t kBytesPerLine = 32;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    out += at % kBytesPerLine == 0 ? "\n    " : "";
    out += std::to_string(static_cast<unsigned char>(bytes[at]));
    out += ',';
  }
}

std::string generate(const std::vector<Entry>& entries) {
  std::string out =
      "// Generated by mirtel-asset-pack from the client build output. Do not edit.\n"
      "#include \"core/asset_table.hpp\"\n\n"
      "namespace mirtel::shell {\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view data = entries[i].compressed;
    out += "// " + entries[i].path + "\n";
    // An array cannot be empty; an empty stream keeps one unused byte.
    out += "constexpr unsigned char kAsset" + std::to_string(i) + "[" +
           std::to_string(std::max<std::size_t>(data.size(), 1)) + "] = {";
    append_numbers(out, data);
    out += "};\n";
  }
  out += "\nconstexpr Asset kAssets[] = {\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += "    {\"";
    append_escaped(out, entries[i].path);
    out += "\", {kAsset" + std::to_string(i) + ", " + std::to_string(entries[i].compressed.size()) +
           "}, " + std::to_string(entries[i].size) + "},\n";
  }
  out +=
      "};\n\n}  // namespace\n\n"
      "AssetTable compiled_assets() { return AssetTable(kAssets); }\n\n"
      "}  // namespace mirtel::shell\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mirtel-asset-pack <client-dist> <output.cpp> <cache-folder>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path output = argv[2];
  const fs::path cache = argv[3];
  try {
    if (!fs::is_regular_file(dist / "index.html")) {
      std::cerr << "mirtel-asset-pack: the client build output " << dist.string()
                << " has no index.html. Build the client first, or point MIRTEL_CLIENT_DIST at "
                   "its build output.\n";
      return 1;
    }
    fs::create_directories(cache);
    fs::create_directories(output.parent_path());
    auto entries = scan(dist);
    std::size_t expanded = 0;
    std::size_t compressed = 0;
    for (auto& entry : entries) {
      pack(entry, cache);
      expanded += entry.size;
      compressed += entry.compressed.size();
    }
    const auto text = generate(entries);
    if (read_file(output) == text) return 0;
    write_file(output, text);
    std::cout << "mirtel-asset-pack: " << entries.size() << " assets, " << expanded << " bytes, "
              << compressed << " compressed\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "mirtel-asset-pack: " << error.what() << '\n';
    return 1;
  }
}
