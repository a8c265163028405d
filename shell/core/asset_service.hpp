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
  // Set on documents: the content security policy they are delivered with.
  std::optional<std::string_view> security_policy;
};

// Answers requests of the page origin from the asset table.
class AssetService {
 public:
  AssetService(AssetTable table, std::string security_policy)
      : table_(table), security_policy_(std::move(security_policy)) {}

  // The asset for a request path (see AssetTable::resolve); nullopt only when
  // the table has no start page.
  [[nodiscard]] std::optional<AssetResponse> serve(std::string_view path) const;

 private:
  AssetTable table_;
  std::string security_policy_;
};

}  // namespace mirtel::shell
