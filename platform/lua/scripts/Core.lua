local core = require("luab.core")

-- Host maps enumerate in their own order through __pairs, which Lua 5.1's pairs ignores.
local rawpairs = pairs
function pairs(t)
    local mt = getmetatable(t)
    local walk = type(mt) == "table" and rawget(mt, "__pairs")
    if walk then return walk(t) end
    return rawpairs(t)
end

-- True for nil and for an engine object that has been destroyed.
function IsNull(o)
    if o == nil then return true end
    if type(o) == "userdata" then return core.IsDestroyed(o) end
    return false
end

local function join(...)
    local n = select("#", ...)
    local parts = {}
    for i = 1, n do parts[i] = tostring((select(i, ...))) end
    return table.concat(parts, " ")
end

-- Writes to the engine log.
ScriptLog = {
    Log = function(...) core.Log(0, join(...)) end,
    Warning = function(...) core.Log(1, join(...)) end,
    Error = function(...) core.Log(2, join(...)) end,
}
