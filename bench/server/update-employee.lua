-- wrk script: PATCH of one employee (a write with its realtime event), with
-- the session token from MIRTEL_TOKEN; the phone number changes every time.
local token = os.getenv("MIRTEL_TOKEN")
if token == nil or token == "" then
  error("MIRTEL_TOKEN is not set")
end
local counter = 0
request = function()
  counter = counter + 1
  local body = string.format('{"phone":"+39 051 %07d"}', counter)
  return wrk.format("PATCH", nil, {
    ["Authorization"] = "Bearer " .. token,
    ["Content-Type"] = "application/json",
    ["Accept"] = "application/json",
  }, body)
end
