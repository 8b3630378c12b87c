-- 64-bit integers beyond 2^53 as LuaJIT cdata; smaller ones stay plain numbers.
local ffi = require("ffi")
local bit = require("bit")

local TWO32 = 4294967296

int64 = {}

-- hi and lo are the unsigned upper and lower 32 bits.
function int64.fromparts(hi, lo, isUnsigned)
    local v = ffi.new("uint64_t", hi) * TWO32 + lo
    if isUnsigned then return v end
    return ffi.cast("int64_t", v)
end

-- The unsigned upper and lower 32 bits of an int64 or uint64 cdata, else nil.
function int64.toparts(v)
    if type(v) ~= "cdata" or not (ffi.istype("int64_t", v) or ffi.istype("uint64_t", v)) then
        return nil
    end
    local u = ffi.cast("uint64_t", v)
    return tonumber(u / TWO32), tonumber(u % TWO32)
end

function int64.new(n)
    return ffi.new("int64_t", n)
end

function int64.isint64(v)
    return type(v) == "cdata" and (ffi.istype("int64_t", v) or ffi.istype("uint64_t", v))
end

-- A plain number when it is exact, else the cdata unchanged.
function int64.tonumber(v)
    if not int64.isint64(v) then return tonumber(v) end
    local n = tonumber(v)
    if n >= -9007199254740992 and n <= 9007199254740992 then return n end
    return v
end

-- Decimal text without the LL suffix.
function int64.tostring(v)
    if not int64.isint64(v) then return tostring(v) end
    return (tostring(v):gsub("U?LL$", ""))
end

int64.band, int64.bor, int64.bxor = bit.band, bit.bor, bit.bxor
int64.lshift, int64.rshift = bit.lshift, bit.rshift
