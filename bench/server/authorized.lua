-- wrk script: every request carries the session token from MIRTEL_TOKEN.
local token = os.getenv("MIRTEL_TOKEN")
if token == nil or token == "" then
  error("MIRTEL_TOKEN is not set")
end
wrk.headers["Authorization"] = "Bearer " .. token
wrk.headers["Accept"] = "application/json"
