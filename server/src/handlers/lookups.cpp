/*
 * Answers every lookup list with its items nested inside. All items are read first in one query
 * and grouped by list_id in a map. Each list row then picks up its group, so two queries serve any
 * number of lists.
 */
#include "handlers/lookups.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "common/json_values.hpp"

namespace mirtel::handlers {

http::Response list_lookups(app::RequestContext& context) {
  std::unordered_map<std::string, nlohmann::json> items;
  auto item_query = context.db().prepare(
      "SELECT list_id, id, label, is_active FROM lookup_items ORDER BY list_id, position, id");
  while (item_query.step()) {
    // The first item of a list id creates its empty array, and later items append to it. The ORDER
    // BY keeps each list's items in position order.
    auto [entry, added] = items.try_emplace(item_query.text(0), nlohmann::json::array());
    entry->second.push_back({{"id", item_query.text(1)},
                             {"label", item_query.text(2)},
                             {"isActive", item_query.boolean(3)}});
  }
  auto lists = nlohmann::json::array();
  auto query = context.db().prepare(
      "SELECT id, code, name, description, is_system FROM lookup_lists "
      "ORDER BY lower(name), id");
  while (query.step()) {
    auto id = query.text(0);
    // Each list id is read once, so its items can be moved out. A list with no items gets an empty
    // array.
    auto found = items.find(id);
    lists.push_back(
        {{"id", std::move(id)},
         {"code", query.text(1)},
         {"name", query.text(2)},
         {"description", text_or_null(query.optional_text(3))},
         {"isSystem", query.boolean(4)},
         {"items", found != items.end() ? std::move(found->second) : nlohmann::json::array()}});
  }
  return http::json_response(200, lists);
}

}  // namespace mirtel::handlers
