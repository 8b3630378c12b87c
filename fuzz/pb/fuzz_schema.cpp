// Loads arbitrary bytes as a FileDescriptorSet; whatever loads is queried, encoded and decoded.
#include "fuzz/pb/FuzzState.h"

namespace {

const char* kSetup = R"lua(
local pb = require "pb"
return function(input)
  pb.clear()
  local ok = pb.load(input)
  if not ok then return end
  for name, _, kind in pb.types() do
    if kind ~= "enum" then
      for _ in pb.fields(name) do end
      pb.defaults(name)
      local msg = pb.decode(name, "")
      pcall(pb.encode, name, msg)
      pcall(pb.decode, name, input)
    end
  end
end
)lua";

lua_State* g_L = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (!g_L) g_L = NewFuzzState(kSetup);
    RunFuzzInput(g_L, data, size);
    return 0;
}
