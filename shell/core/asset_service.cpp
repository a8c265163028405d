/*
 * Resolves a request path through the asset table and takes the content type from the asset's own
 * path. The body is either expanded by the expander or passed on as the stored Brotli bytes with a
 * br encoding, and only text/html answers carry the security policy.
 */
#include "core/asset_service.hpp"

#include "core/content_type.hpp"

namespace mirtel::shell {

std::optional<AssetResponse> AssetService::serve(std::string_view path) const {
  const Asset* asset = table_.resolve(path);
  if (asset == nullptr) return std::nullopt;
  AssetResponse response{.body = {},
                         .content_type = content_type_for(asset->path),
                         .content_encoding = std::nullopt,
                         .security_policy = std::nullopt};
  if (expander_ != nullptr) {
    response.body = expander_(*asset);
  } else {
    response.body.assign(asset->compressed.begin(), asset->compressed.end());
    response.content_encoding = "br";
  }
  if (response.content_type == "text/html") response.security_policy = security_policy_;
  return response;
}

}  // namespace mirtel::shell
