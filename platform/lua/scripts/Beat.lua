-- A per-frame event: handlers run in the order added. Adding or removing while it runs
-- takes effect from the next run. A failing handler does not stop the others; the run
-- raises afterwards with every failure, so the host logs it.
local xpcall, traceback, tinsert, tremove, concat = xpcall, debug.traceback, table.insert, table.remove, table.concat

Beat = {}
Beat.__index = Beat

function Beat.New(name)
    return setmetatable({name = name, handlers = {}}, Beat)
end

function Beat:Add(fn, self_)
    assert(type(fn) == "function", "Beat:Add expects a function")
    local copy = {}
    for i, h in ipairs(self.handlers) do copy[i] = h end
    tinsert(copy, {fn = fn, self = self_})
    self.handlers = copy
end

-- Removes the last handler added with this function and self.
function Beat:Remove(fn, self_)
    local copy = {}
    for i, h in ipairs(self.handlers) do copy[i] = h end
    for i = #copy, 1, -1 do
        if copy[i].fn == fn and copy[i].self == self_ then
            tremove(copy, i)
            break
        end
    end
    self.handlers = copy
end

function Beat:Clear() self.handlers = {} end
function Beat:Count() return #self.handlers end

function Beat:__call(...)
    local failures
    for _, h in ipairs(self.handlers) do
        local ok, err
        if h.self ~= nil then
            ok, err = xpcall(h.fn, traceback, h.self, ...)
        else
            ok, err = xpcall(h.fn, traceback, ...)
        end
        if not ok then
            failures = failures or {}
            failures[#failures + 1] = tostring(err)
        end
    end
    if failures then error(self.name .. ": " .. concat(failures, "\n"), 0) end
end

UpdateBeat = Beat.New("UpdateBeat")
LateUpdateBeat = Beat.New("LateUpdateBeat")
FixedUpdateBeat = Beat.New("FixedUpdateBeat")

-- Called by the host's looper each frame.
function Update(deltaTime, unscaledDeltaTime)
    Time:SetDeltaTime(deltaTime, unscaledDeltaTime)
    UpdateBeat()
end

function LateUpdate()
    LateUpdateBeat()
end

function FixedUpdate(fixedDeltaTime)
    Time:SetFixedDelta(fixedDeltaTime)
    FixedUpdateBeat()
end
