local sqrt = math.sqrt
local rawget, setmetatable = rawget, setmetatable

Vector2 = {}
local Vector2 = Vector2
local get = {}

Vector2.__index = function(t, k)
    local v = rawget(Vector2, k)
    if v ~= nil then return v end
    local g = get[k]
    if g then return g(t) end
end

function Vector2.New(x, y)
    return setmetatable({x = x or 0, y = y or 0}, Vector2)
end

function Vector2:Set(x, y)
    self.x, self.y = x or 0, y or 0
end

function Vector2:Clone() return Vector2.New(self.x, self.y) end
function Vector2:Get() return self.x, self.y end
function Vector2:SqrMagnitude() return self.x * self.x + self.y * self.y end
function Vector2:Magnitude() return sqrt(self.x * self.x + self.y * self.y) end

function Vector2:Normalize()
    local m = self:Magnitude()
    if m > 1e-5 then
        self.x, self.y = self.x / m, self.y / m
    else
        self.x, self.y = 0, 0
    end
    return self
end

function Vector2.Dot(a, b) return a.x * b.x + a.y * b.y end
function Vector2.Distance(a, b) return (a - b):Magnitude() end

function Vector2.Lerp(a, b, t)
    if t < 0 then t = 0 elseif t > 1 then t = 1 end
    return Vector2.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)
end

function Vector2.Max(a, b) return Vector2.New(math.max(a.x, b.x), math.max(a.y, b.y)) end
function Vector2.Min(a, b) return Vector2.New(math.min(a.x, b.x), math.min(a.y, b.y)) end

Vector2.__tostring = function(v) return string.format("(%.2f, %.2f)", v.x, v.y) end
Vector2.__add = function(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
Vector2.__sub = function(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
Vector2.__unm = function(a) return Vector2.New(-a.x, -a.y) end
Vector2.__div = function(a, d) return Vector2.New(a.x / d, a.y / d) end
Vector2.__eq = function(a, b) return a.x == b.x and a.y == b.y end
Vector2.__mul = function(a, b)
    if type(a) == "number" then return Vector2.New(b.x * a, b.y * a) end
    if type(b) == "number" then return Vector2.New(a.x * b, a.y * b) end
    return Vector2.New(a.x * b.x, a.y * b.y)
end

get.normalized = function(v) return v:Clone():Normalize() end
get.magnitude = Vector2.Magnitude
get.sqrMagnitude = Vector2.SqrMagnitude

local statics = {
    zero = function() return Vector2.New(0, 0) end,
    one = function() return Vector2.New(1, 1) end,
    up = function() return Vector2.New(0, 1) end,
    down = function() return Vector2.New(0, -1) end,
    left = function() return Vector2.New(-1, 0) end,
    right = function() return Vector2.New(1, 0) end,
}
setmetatable(Vector2, {
    __index = function(_, k) local f = statics[k]; if f then return f() end end,
    __call = function(_, x, y) return Vector2.New(x, y) end,
})
