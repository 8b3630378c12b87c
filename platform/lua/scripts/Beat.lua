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

-- Runs every frame, mostly with no handlers: no iterator, and nothing more when empty.
function Beat:__call(...)
    local handlers = self.handlers
    local count = #handlers
    if count == 0 then return end
    local failures
    for i = 1, count do
        local h = handlers[i]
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

-- Called by the host's looper each frame. The clocks are set right here rather than through a
-- method of Time: this runs every frame, and a call there costs as much as the stores.
function Update(deltaTime, unscaledDeltaTime)
    local t = Time
    t.deltaTime = deltaTime
    t.unscaledDeltaTime = unscaledDeltaTime
    t.time = t.time + deltaTime
    local unscaled = t.unscaledTime + unscaledDeltaTime
    t.unscaledTime = unscaled
    t.realtimeSinceStartup = unscaled
    t.frameCount = t.frameCount + 1
    UpdateBeat()
end

function LateUpdate()
    LateUpdateBeat()
end

function FixedUpdate(fixedDeltaTime)
    Time.fixedDeltaTime = fixedDeltaTime
    FixedUpdateBeat()
end
