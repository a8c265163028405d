#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "realtime/hub.hpp"
#include "realtime/ticket_store.hpp"
#include "storage/migrations.hpp"
#include "storage/sqlite_connection.hpp"
#include "temp_dir.hpp"

namespace mirtel::realtime {
namespace {

class RecordingSink : public SocketSink {
 public:
  void send(std::shared_ptr<const std::string> frame) override { frames.push_back(*frame); }
  void close() override { closed = true; }
  std::vector<std::string> frames;
  bool closed = false;
};

TEST(Hub, DeliversOnlyToTheAddressedUsers) {
  Hub hub;
  auto anna = std::make_shared<RecordingSink>();
  auto anna_second_window = std::make_shared<RecordingSink>();
  auto bruno = std::make_shared<RecordingSink>();
  hub.attach("anna", "s1", anna);
  const auto second = hub.attach("anna", "s2", anna_second_window);
  hub.attach("bruno", "s3", bruno);

  Event event{
      .id = hub.next_event_id(), .kind = "store.changed", .company_id = "c1", .created_at = 0};
  hub.publish(event, {"anna"});
  EXPECT_EQ(anna->frames.size(), 1U);
  EXPECT_EQ(anna_second_window->frames.size(), 1U);
  EXPECT_TRUE(bruno->frames.empty());

  const auto frame = nlohmann::json::parse(anna->frames.front());
  EXPECT_EQ(frame["type"], "event");
  EXPECT_EQ(frame["event"]["kind"], "store.changed");
  EXPECT_EQ(frame["event"]["audience"], "company");
  EXPECT_TRUE(frame["event"]["recipientUserId"].is_null());
  EXPECT_EQ(frame["event"]["createdAt"], "1970-01-01T00:00:00.000Z");

  hub.detach(second);
  hub.publish(event, {"anna", "bruno"});
  EXPECT_EQ(anna->frames.size(), 2U);
  EXPECT_EQ(anna_second_window->frames.size(), 1U);
  EXPECT_EQ(bruno->frames.size(), 1U);

  hub.close_sessions({"s1"});
  EXPECT_TRUE(anna->closed);
  EXPECT_FALSE(bruno->closed);
}

TEST(Hub, ForgetsSocketsThatAreGone) {
  Hub hub;
  auto sink = std::make_shared<RecordingSink>();
  hub.attach("anna", "s1", sink);
  sink.reset();
  hub.publish({.kind = "news.changed", .company_id = "c1"}, {"anna"});  // must not crash
  EXPECT_EQ(hub.socket_count(), 1U);
  EXPECT_GT(hub.next_event_id(), 0);
}

TEST(TicketStore, TicketsAreSingleUseAndExpire) {
  Clock clock;
  std::array<unsigned char, security::TokenKeyring::kKeySize> key{};
  const security::TokenKeyring keyring(key);
  const TicketStore tickets(clock, keyring);
  testing::TempDir dir;
  storage::SqliteConnection db(dir.path() / "server.db");
  storage::migrate(db, storage::embedded_migrations());

  const auto ticket = tickets.issue(db, {"anna", "s1"});
  const auto identity = tickets.redeem(db, ticket);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->user_id, "anna");
  EXPECT_EQ(identity->session_id, "s1");
  EXPECT_FALSE(tickets.redeem(db, ticket));
  EXPECT_FALSE(tickets.redeem(db, "made-up"));

  const auto late = tickets.issue(db, {"anna", "s1"});
  clock.advance(TicketStore::kLifetime);
  EXPECT_FALSE(tickets.redeem(db, late));

  const auto fresh = tickets.issue(db, {"bruno", "s2"});
  clock.advance(TicketStore::kLifetime - kSecond);
  EXPECT_TRUE(tickets.redeem(db, fresh));
}

}  // namespace
}  // namespace mirtel::realtime
