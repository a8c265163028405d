/*
 * Finds compiled-in assets by request path with a binary search over the table, and picks the
 * asset that answers a request.
 */
#include "core/asset_table.hpp"

#include <algorithm>
#include <string>

namespace mirtel::shell {

const Asset* AssetTable::find(std::string_view path) const {
  // lower_bound is only correct while assets_ stays sorted by path; it stops at the first entry
  // not less than path.
  const auto it = std::lower_bound(assets_.begin(), assets_.end(), path,
                                   [](const Asset& a, std::string_view p) { return a.path < p; });
  if (it == assets_.end() || it->path != path) return nullptr;
  return &*it;
}

const Asset* AssetTable::resolve(std::string_view path) const {
  if (const Asset* exact = find(path)) return exact;
  // For example, "/orders" is tried as "/orders" and then as "/orders.html", and only after both
  // miss does it fall back to the start page.
  if (const Asset* page = find(std::string(path) + ".html")) return page;
  return find(kStartPage);
}

}  // namespace mirtel::shell
