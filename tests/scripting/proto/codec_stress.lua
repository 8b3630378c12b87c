-- Generates COUNT messages of the rich schema from SEED, and in this one state encodes each,
-- decodes it, encodes the decoded table again and decodes that, stepping the collector between
-- calls. Every decoded table must hold exactly the generated one, and every traversal must end
-- with the table's own key count. Returns "ok", or the first faults found.
local pb = require "pb"
assert(pb.loadfile(DESC), "cannot load " .. DESC)
pb.option("int64_as_string")
pb.option(ENUM_OPTION)

local state = SEED
local function rand(n)
  state = (state * 1103515245 + 12345) % 2147483648
  return math.floor(state / 65536) % n
end
local function pick(list) return list[rand(#list) + 1] end
local function chance(percent) return rand(100) < percent end

local huge = math.huge
local ints32 = { 0, 1, -1, 127, 128, 300, 2147483647, -2147483648, 65535 }
local uints32 = { 0, 1, 255, 4294967295, 2147483648, 16384 }
local ints64 = { "0", "1", "-1", "9223372036854775807", "-9223372036854775808", "4294967296", "-9007199254740993" }
local uints64 = { "0", "1", "18446744073709551615", "9223372036854775808", "4294967296" }
local floats = { 0, 1.5, -2.25, huge, -huge, 0 / 0, 2 ^ -149, 3.4028234663852886e38, 1024 }
local doubles = { 0, 0.1, -1e308, 5e-324, huge, -huge, 0 / 0, 2 ^ 53, -0.5 }
local texts = { "", "a", "\0\1\255", "中文", string.rep("x", 300), "tab\there" }
local tones = { { "TONE_NONE", 0 }, { "WARM", 1 }, { "COLD", -2 }, { "LOUD", 2147483647 } }
local grades = { { "LOW", 1 }, { "MID", 5 }, { "NEG", -1 } }
local byName = ENUM_OPTION == "enum_as_name"
local function enum(list) local e = pick(list) return byName and e[1] or e[2] end
local function list(make, max)
  local out = {}
  for i = 1, rand(max) + 1 do out[i] = make() end
  return out
end

local function leaf(depth)
  local t = { id = pick(ints32), label = pick(texts), tone = enum(tones) }
  if depth < 3 and chance(40) then t.leaves = list(function() return leaf(depth + 1) end, 3) end
  return t
end

local function scalars()
  local all = {
    v_int32 = pick(ints32), v_int64 = pick(ints64), v_uint32 = pick(uints32), v_uint64 = pick(uints64),
    v_sint32 = pick(ints32), v_sint64 = pick(ints64), v_fixed32 = pick(uints32), v_fixed64 = pick(uints64),
    v_sfixed32 = pick(ints32), v_sfixed64 = pick(ints64), v_float = pick(floats), v_double = pick(doubles),
    v_bool = chance(50), v_string = pick(texts), v_bytes = pick(texts), v_tone = enum(tones),
  }
  -- Some fields stay away from the wire; decoding gives them their zero values.
  local t = {}
  for name, v in pairs(all) do
    if chance(60) then t[name] = v end
  end
  return t
end

local function lists()
  local t = {}
  local makers = {
    l_int32 = function() return pick(ints32) end, l_sint64 = function() return pick(ints64) end,
    l_fixed64 = function() return pick(uints64) end, l_double = function() return pick(doubles) end,
    l_float = function() return pick(floats) end, l_bool = function() return chance(50) end,
    l_string = function() return pick(texts) end, l_tone = function() return enum(tones) end,
    u_uint32 = function() return pick(uints32) end, u_double = function() return pick(doubles) end,
    u_tone = function() return enum(tones) end,
  }
  for name, make in pairs(makers) do
    if chance(60) then t[name] = list(make, 8) end
  end
  return t
end

local function map(makeKey, makeValue)
  local t = {}
  for _ = 1, rand(4) + 1 do t[makeKey()] = makeValue() end
  return t
end

local function root3()
  local t = {}
  if chance(80) then t.s = scalars() end
  if chance(60) then t.lists = lists() end
  if chance(50) then t.leaf = leaf(0) end
  if chance(50) then t.leaves = list(function() return leaf(1) end, 4) end
  if chance(50) then t.m_counts = map(function() return pick(texts) end, function() return pick(ints32) end) end
  if chance(40) then t.m_leaves = map(function() return pick(ints64) end, function() return leaf(2) end) end
  if chance(40) then t.m_flags = map(function() return chance(50) end, function() return pick(texts) end) end
  if chance(40) then t.m_tones = map(function() return pick(uints64) end, function() return enum(tones) end) end
  if chance(40) then t.m_weights = map(function() return pick(ints32) end, function() return pick(doubles) end) end
  local choice = rand(5)
  if choice == 1 then t.p_int = pick(ints32)
  elseif choice == 2 then t.p_text = pick(texts)
  elseif choice == 3 then t.p_leaf = leaf(2)
  elseif choice == 4 then t.p_real = pick(doubles) end
  if chance(30) then t.maybe = pick(ints32) end
  return t
end

local function root2()
  local t = { req = pick(ints32) }
  if chance(70) then
    local d = {}
    local makers = {
      d_int32 = function() return pick(ints32) end, d_int64 = function() return pick(ints64) end,
      d_uint64 = function() return pick(uints64) end, d_double = function() return pick(doubles) end,
      d_float = function() return pick(floats) end, d_bool = function() return chance(50) end,
      d_string = function() return pick(texts) end, d_bytes = function() return pick(texts) end,
      d_grade = function() return enum(grades) end, d_plain = function() return pick(ints32) end,
    }
    for name, make in pairs(makers) do
      if chance(50) then d[name] = make() end
    end
    t.d = d
  end
  if chance(50) then t.r_unpacked = list(function() return pick(ints32) end, 6) end
  if chance(50) then t.r_packed = list(function() return pick(ints32) end, 6) end
  if chance(50) then t.r_grades = list(function() return enum(grades) end, 6) end
  if chance(40) then t.m_leaves = map(function() return pick(texts) end, function() return leaf(1) end) end
  if chance(40) then t.inner = root3() end
  return t
end

-- Proto3 scalars that are absent decode as zero values; the generator writes them out so that
-- the generated table is exactly what decoding must give.
local zero = { v_int32 = 0, v_int64 = "0", v_uint32 = 0, v_uint64 = "0", v_sint32 = 0, v_sint64 = "0",
               v_fixed32 = 0, v_fixed64 = "0", v_sfixed32 = 0, v_sfixed64 = "0", v_float = 0, v_double = 0,
               v_bool = false, v_string = "", v_bytes = "", v_tone = byName and "TONE_NONE" or 0 }
local leafZero = { id = 0, label = "", tone = byName and "TONE_NONE" or 0 }
local function withZeros(t, zeros)
  for k, v in pairs(zeros) do if t[k] == nil then t[k] = v end end
end

local faults = {}
local function fault(text) if #faults < 5 then faults[#faults + 1] = text end end

-- Counts keys with a bound, so that a traversal that never ends is reported instead of hanging.
local function keys(t)
  local n = 0
  for _ in pairs(t) do
    n = n + 1
    if n > 100000 then return -1 end
  end
  return n
end

local function same(a, b, path)
  if type(a) ~= "table" or type(b) ~= "table" then
    if a == b or (a ~= a and b ~= b) then return true end
    fault(path .. ": " .. tostring(a) .. " ~= " .. tostring(b))
    return false
  end
  local na, nb = keys(a), keys(b)
  if na ~= nb then
    fault(path .. ": " .. na .. " keys where " .. nb .. " are expected")
    return false
  end
  for k, v in pairs(b) do
    if not same(rawget(a, k), v, path .. "." .. tostring(k)) then return false end
  end
  return true
end

-- The sorted text form of a value, as a log line would show it.
local function hex(s) return (s:gsub(".", function(c) return string.format("%02x", c:byte()) end)) end
local function atom(v)
  if type(v) == "number" then
    if v ~= v then return "n:nan" end
    return "n:" .. string.format("%.17g", v)
  elseif type(v) == "string" then return "s:" .. hex(v) end
  return "b:" .. tostring(v)
end
local function text(v)
  if type(v) ~= "table" then return atom(v) end
  local parts = {}
  for k, x in pairs(v) do
    parts[#parts + 1] = atom(k) .. "=" .. text(x)
    if #parts > 100000 then return "a traversal that does not end" end
  end
  table.sort(parts)
  return "{" .. table.concat(parts, ",") .. "}"
end

-- The generated tables get their zero values before they are compared.
local function expectLeaf(l)
  withZeros(l, leafZero)
  for _, c in ipairs(l.leaves or {}) do expectLeaf(c) end
end
local function expect3(t)
  if t.s then withZeros(t.s, zero) end
  if t.leaf then expectLeaf(t.leaf) end
  for _, l in ipairs(t.leaves or {}) do expectLeaf(l) end
  for _, l in pairs(t.m_leaves or {}) do expectLeaf(l) end
  if t.p_leaf then expectLeaf(t.p_leaf) end
end

for i = 1, COUNT do
  local proto3 = i % 3 ~= 0
  local tname = proto3 and "rich3.Root" or "rich2.Root"
  local generated = proto3 and root3() or root2()
  local data = pb.encode(tname, generated)
  collectgarbage("step")
  if proto3 then expect3(generated)
  else
    for _, l in pairs(generated.m_leaves or {}) do expectLeaf(l) end
    if generated.inner then expect3(generated.inner) end
  end
  local decoded = pb.decode(tname, data)
  collectgarbage("step")
  if text(decoded) ~= text(generated) then fault("message " .. i .. " logs differently") end
  same(decoded, generated, "message " .. i)
  local again = pb.decode(tname, pb.encode(tname, decoded))
  collectgarbage("step")
  same(again, generated, "message " .. i .. " encoded again")
  if #faults >= 5 then break end
end
return #faults == 0 and "ok" or table.concat(faults, "\n")
