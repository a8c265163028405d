#include <array>
#include <string_view>

#include "common/ids.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

constexpr std::array<std::string_view, 4> kUniformSizes{"Taglia S", "Taglia M", "Taglia L",
                                                        "Taglia XL"};

}  // namespace

// The built-in job-title list comes with the schema. The demo switches one
// title off (an employee still holds it) and adds a list of its own.
void seed_lookups(DemoContext& context) {
  context.db
      .prepare(
          "UPDATE lookup_items SET is_active = 0 WHERE label = 'Lavapiatti' AND list_id = "
          "(SELECT id FROM lookup_lists WHERE code = 'job_titles')")
      .execute();
  const auto list_id = new_id();
  context.db
      .prepare(
          "INSERT INTO lookup_lists (id, code, name, description, is_system, created_at) "
          "VALUES (?1, 'taglie_divise', 'Taglie divise', 'Taglie delle divise del personale.', 0, "
          "?2)")
      .bind(1, list_id)
      .bind(2, context.now)
      .execute();
  int position = 0;
  for (const auto label : kUniformSizes) {
    context.db
        .prepare(
            "INSERT INTO lookup_items (id, list_id, label, is_active, position, created_at) "
            "VALUES (?1, ?2, ?3, 1, ?4, ?5)")
        .bind(1, new_id())
        .bind(2, list_id)
        .bind(3, label)
        .bind(4, ++position)
        .bind(5, context.now)
        .execute();
  }
}

}  // namespace mirtel::demo
