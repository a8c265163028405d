/*
 * Drives Api::handle without a network, against a SQLite database in a temporary directory. The
 * database holds two companies and one member who is a viewer of c1 only, and a session token is
 * issued for that member. SetUp registers one route that writes, emits an event and then fails,
 * refuses or succeeds as its body asks, plus one route limited to administrators. A RecordingSink
 * attached to the hub captures every published frame, and company_name reads back what was
 * committed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/api.hpp"
#include "auth/memberships.hpp"
#include "auth/sessions.hpp"
#include "auth/users.hpp"
#include "http/api_error.hpp"
#include "storage/database.hpp"
#include "storage/migrations.hpp"
#include "temp_dir.hpp"

namespace mirtel::app {
namespace {

// Keeps a copy of each frame the hub sends, so tests can count published events.
class RecordingSink : public realtime::SocketSink {
 public:
  void send(std::shared_ptr<const std::string> frame) override { frames.push_back(*frame); }
  void close() override {}
  std::vector<std::string> frames;
};

// The dispatcher without a network: authentication, the company check, one
// transaction per request, effects only after commit.
class ApiPipelineTest : public ::testing::Test {
 protected:
  // A pool of two connections, so company_name can read on its own connection while the Api holds
  // another.
  ApiPipelineTest()
      : services(true, {}),
        pool(storage::connection_factory(
                 {storage::Engine::kSqlite, (dir.path() / "server.db").string()}),
             2) {
    auto db = pool.acquire();
    storage::migrate(*db, storage::embedded_migrations());
    db->execute_fixed(
        "INSERT INTO companies (id, slug, name, created_at) VALUES ('c1', 'one', 'One', 0), ('c2', "
        "'two', 'Two', 0)");
    member_id =
        auth::create_user(*db, {.email = "m@x.test", .display_name = "M", .password_hash = "-"}, 0);
    // Viewer of c1 only: c2 tests membership and the admin-only route tests role.
    auth::add_membership(*db, member_id, "c1", "viewer", 0);
    token = auth::create_session(*db, services.keyring(), member_id, std::nullopt,
                                 services.clock().now())
                .token;
  }

  void SetUp() override {
    RouteTable routes;
    // The write and the emit happen before the flags are checked, so the tests show what a throw
    // or a refusal does to work already done.
    routes.post("/companies/{companyId}/things", [](RequestContext& context) -> http::Response {
      context.db()
          .prepare("UPDATE companies SET name = 'changed' WHERE id = ?1")
          .bind(1, context.company().id)
          .execute();
      context.emit({.kind = "store.changed", .company_id = context.company().id});
      if (context.body().flag("fail", false)) throw http::conflict("Conflitto.");
      if (context.body().flag("refuse", false)) return http::error_response(422, "Rifiutato.");
      return http::no_content();
    });
    // Requires kAdmin, above the member's viewer role, so the viewer gets 403 here.
    routes.add({.method = http::Method::kPost,
                .pattern = "/companies/{companyId}/admin-only",
                .handler = [](RequestContext&) { return http::no_content(); },
                .min_role = auth::RoleRank::kAdmin});
    api.emplace(services, pool, std::move(routes), http::CorsPolicy({"app://localhost"}),
                std::nullopt, http::HostPolicy("127.0.0.1", {}), Api::Workers{});
    // The member is attached under session "any", so any event this member should receive lands in
    // sink.
    services.hub().attach(member_id, "any", sink);
  }

  http::Response call(http::Method method, const std::string& target, const std::string& body = "",
                      bool signed_in = true, const std::string& origin = "") {
    http::Request request;
    request.method = method;
    request.target = target;
    request.body = body;
    request.local_port = 8080;
    request.headers.add("Host", "127.0.0.1:8080");
    if (signed_in) request.headers.add("Authorization", "Bearer " + token);
    if (!origin.empty()) request.headers.add("Origin", origin);
    return api->handle(request);
  }

  // Reads on a separate pooled connection, so it sees only committed changes.
  std::string company_name(const std::string& id) {
    auto db = pool.acquire();
    auto query = db->prepare("SELECT name FROM companies WHERE id = ?1");
    query.bind(1, id).step();
    return query.text(0);
  }

  testing::TempDir dir;
  Services services;
  storage::ConnectionPool pool;
  std::string member_id;
  std::string token;
  std::optional<Api> api;
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(ApiPipelineTest, CommitsAndPublishesOnlyWhenTheHandlerSucceeds) {
  // A thrown conflict becomes 409, rolls back the rename and publishes nothing.
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/c1/things", R"({"fail": true})").status,
            409);
  EXPECT_EQ(company_name("c1"), "One");
  EXPECT_TRUE(sink->frames.empty());

  // A refusal the handler returns (instead of throwing) keeps its writes.
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/c1/things", R"({"refuse": true})").status,
            422);
  // The refusal returned as 422 still commits the rename and publishes the one emitted event.
  EXPECT_EQ(company_name("c1"), "changed");
  EXPECT_EQ(sink->frames.size(), 1U);
}

TEST_F(ApiPipelineTest, ChecksSessionMembershipAndRoleBeforeTheHandler) {
  // Without a token the answer is 401 before any handler runs.
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/c1/things", "{}", false).status, 401);
  const auto outsider = call(http::Method::kPost, "/api/v1/companies/c2/things", "{}");
  EXPECT_EQ(outsider.status, 403);
  EXPECT_EQ(nlohmann::json::parse(outsider.body),
            (nlohmann::json{{"message", "Non hai accesso a questa società."}}));
  // An unknown company gets the same 403 as one the member does not belong to.
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/missing/things", "{}").status, 403);
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/c1/admin-only", "{}").status, 403);
  // None of the refused calls reached the handler, so c2 keeps its name.
  EXPECT_EQ(company_name("c2"), "Two");

  token = "forged";
  EXPECT_EQ(call(http::Method::kPost, "/api/v1/companies/c1/things", "{}").status, 401);
}

TEST_F(ApiPipelineTest, AnswersUnknownPathsMethodsAndOversizedBodiesInJson) {
  struct Case {
    http::Method method;
    std::string target;
    std::string body;
    int status;
  };
  // /api/v1x and /api/v2 are not under /api/v1, so both get 404. A GET on a POST-only route gets
  // 405, a cut-off JSON body 400, and kJsonBodyLimit + 1 bytes 413.
  const Case cases[] = {
      {http::Method::kGet, "/api/v1/nothing", "", 404},
      {http::Method::kGet, "/api/v2/companies/c1/things", "", 404},
      {http::Method::kGet, "/api/v1x", "", 404},
      {http::Method::kGet, "/somewhere", "", 404},
      {http::Method::kGet, "/api/v1/companies/c1/things", "", 405},
      {http::Method::kPost, "/api/v1/companies/c1/things", "{\"fail\":", 400},
      {http::Method::kPost, "/api/v1/companies/c1/things", std::string(kJsonBodyLimit + 1, ' '),
       413},
  };
  for (const auto& c : cases) {
    const auto response = call(c.method, c.target, c.body);
    EXPECT_EQ(response.status, c.status) << c.target;
    EXPECT_TRUE(nlohmann::json::parse(response.body).contains("message")) << c.target;
  }
  // The 405 lists the methods the path accepts.
  EXPECT_EQ(call(http::Method::kGet, "/api/v1/companies/c1/things").headers.find("Allow"), "POST");
}

TEST_F(ApiPipelineTest, AllowsCredentialedCallsFromConfiguredOriginsOnly) {
  const auto allowed =
      call(http::Method::kPost, "/api/v1/companies/c1/things", "{}", true, "app://localhost");
  // An allowed origin is echoed back with credentials allowed.
  EXPECT_EQ(allowed.headers.find("Access-Control-Allow-Origin"), "app://localhost");
  EXPECT_EQ(allowed.headers.find("Access-Control-Allow-Credentials"), "true");

  const auto other =
      call(http::Method::kPost, "/api/v1/companies/c1/things", "{}", true, "https://evil.test");
  // Any other origin gets no Access-Control-Allow-Origin header.
  EXPECT_EQ(other.headers.find("Access-Control-Allow-Origin"), std::nullopt);

  // A preflight needs no sign-in: 204 for the allowed origin, 403 for any other.
  EXPECT_EQ(call(http::Method::kOptions, "/api/v1/me", "", false, "app://localhost").status, 204);
  EXPECT_EQ(call(http::Method::kOptions, "/api/v1/me", "", false, "https://evil.test").status, 403);
}

}  // namespace
}  // namespace mirtel::app
