#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/asset_table.hpp"

namespace mirtel::shell {

// One answer of the asset service.
struct AssetResponse {
  std::string body;
  std::string_view content_type;
  // Set when the body is still encoded: the Content-Encoding it carries.
  std::optional<std::string_view> content_encoding;
  // Set on documents: the content security policy they are delivered with.
  std::optional<std::string_view> security_policy;
};

// Turns an asset's stored stream into its bytes (`expand`).
using Expander = std::string (*)(const Asset&);

// Answers requests of the page origin from the asset table.
class AssetService {
 public:
  // With an `expander`, answers carry the expanded bytes. Without one they
  // carry the stored Brotli stream with "Content-Encoding: br", for a web view
  // that decodes it itself (so the program needs no decoder of its own).
  AssetService(AssetTable table, std::string security_policy, Expander expander)
      : table_(table), security_policy_(std::move(security_policy)), expander_(expander) {}

  // The asset for a request path (see AssetTable::resolve); nullopt only when
  // the table has no start page.
  [[nodiscard]] std::optional<AssetResponse> serve(std::string_view path) const;

 private:
  AssetTable table_;
  std::string security_policy_;
  Expander expander_;
};

}  // namespace mirtel::shell
