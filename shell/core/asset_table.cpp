#include "core/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mirtel::shell {

const Asset* AssetTable::find(std::string_view path) const {
  const auto it = std::lower_bound(assets_.begin(), assets_.end(), path,
                                   [](const Asset& a, std::string_view p) { return a.path < p; });
  if (it == assets_.end() || it->path != path) return nullptr;
  return &*it;
}

const Asset* AssetTable::resolve(std::string_view path) const {
  if (const Asset* exact = find(path)) return exact;
  if (const Asset* page = find(std::string(path) + ".html")) return page;
  return find(kStartPage);
}

std::string expand(const Asset& asset) {
  std::string out(asset.size, '\0');
  std::size_t out_size = out.size();
  const auto status = BrotliDecoderDecompress(
      asset.compressed.size(), reinterpret_cast<const std::uint8_t*>(asset.compressed.data()),
      &out_size, reinterpret_cast<std::uint8_t*>(out.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || out_size != asset.size) {
    throw std::runtime_error("corrupt asset " + std::string(asset.path));
  }
  return out;
}

}  // namespace mirtel::shell
