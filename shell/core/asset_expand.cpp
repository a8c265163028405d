/*
 * Decodes an asset's stored Brotli stream in one call into a buffer of its recorded size, and
 * throws a runtime_error naming the asset's path unless decoding succeeds and fills exactly that
 * size.
 */
#include <brotli/decode.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/asset_table.hpp"

namespace mirtel::shell {

std::string expand(const Asset& asset) {
  std::string out(asset.size, '\0');
  std::size_t out_size = out.size();
  const auto status =
      BrotliDecoderDecompress(asset.compressed.size(), asset.compressed.data(), &out_size,
                              reinterpret_cast<std::uint8_t*>(out.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || out_size != asset.size) {
    throw std::runtime_error("corrupt asset " + std::string(asset.path));
  }
  return out;
}

}  // namespace mirtel::shell
