// Decodes arbitrary bytes as one of the test messages under arbitrary options, then encodes
// and decodes the result again, which must succeed.
#include "fuzz/pb/FuzzState.h"

namespace {

// The second byte is split so that each option group gets its own choice. For 31: 31 % 2 = 1 gives
// enum_as_value, 15 % 3 = 0 int64_as_number, 5 % 4 = 1 no_default_values, 1
// no_decode_default_array, 0 encode_default_values. Options persist in the state, so each input
// sets all five groups anew. Only the first decode is under pcall: a failing re-encode or second
// decode escapes and aborts.
const char* kSetup = R"lua(
local pb = require "pb"
local slice = require "pb.slice"
assert(pb.loadfile(os.getenv("PB_FUZZ_DESC")))
local types = { ".t3.All", ".t2.Old", ".t3.Node", ".t3.Inner", ".common.Stamp" }
local enums = { "enum_as_name", "enum_as_value" }
local ints = { "int64_as_number", "int64_as_string", "int64_as_hexstring" }
local defaults = { "auto_default_values", "no_default_values", "use_default_values", "use_default_metatable" }
return function(input)
  if #input < 2 then return end
  local a, b = input:byte(1, 2)
  local name = types[a % #types + 1]
  pb.option(enums[b % 2 + 1])
  pb.option(ints[math.floor(b / 2) % 3 + 1])
  pb.option(defaults[math.floor(b / 6) % 4 + 1])
  pb.option(math.floor(b / 24) % 2 == 0 and "decode_default_array" or "no_decode_default_array")
  pb.option(math.floor(b / 48) % 2 == 0 and "encode_default_values" or "no_encode_default_values")
  local data = input:sub(3)
  local ok, t = pcall(pb.decode, name, data)
  if ok then
    local again = pb.encode(name, t)
    pb.decode(name, again)
  end
  local s = slice.new(data)
  pcall(s.unpack, s, "vdqsbfFijuxyIJUXY@")
  pcall(s.enter, s)
end
)lua";

lua_State* g_L = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    // One state serves the whole run, so the descriptor file is loaded once.
    if (!g_L) g_L = NewFuzzState(kSetup);
    RunFuzzInput(g_L, data, size);
    return 0;
}
