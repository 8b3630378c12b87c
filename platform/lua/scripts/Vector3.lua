local sqrt, acos, deg = math.sqrt, math.acos, math.deg
local rawget, setmetatable = rawget, setmetatable

Vector3 = {}
local Vector3 = Vector3
local get = {}

Vector3.__index = function(t, k)
    local v = rawget(Vector3, k)
    if v ~= nil then return v end
    local g = get[k]
    if g then return g(t) end
end

function Vector3.New(x, y, z)
    return setmetatable({x = x or 0, y = y or 0, z = z or 0}, Vector3)
end

function Vector3:Set(x, y, z)
    self.x, self.y, self.z = x or 0, y or 0, z or 0
end

function Vector3:Clone() return Vector3.New(self.x, self.y, self.z) end
function Vector3:Get() return self.x, self.y, self.z end
function Vector3:SqrMagnitude() return self.x * self.x + self.y * self.y + self.z * self.z end
function Vector3:Magnitude() return sqrt(self:SqrMagnitude()) end

function Vector3:Normalize()
    local m = self:Magnitude()
    if m > 1e-5 then
        self.x, self.y, self.z = self.x / m, self.y / m, self.z / m
    else
        self.x, self.y, self.z = 0, 0, 0
    end
    return self
end

function Vector3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end

function Vector3.Cross(a, b)
    return Vector3.New(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end

function Vector3.Distance(a, b) return (a - b):Magnitude() end

function Vector3.Lerp(a, b, t)
    if t < 0 then t = 0 elseif t > 1 then t = 1 end
    return Vector3.New(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)
end

function Vector3.Angle(a, b)
    local d = sqrt(a:SqrMagnitude() * b:SqrMagnitude())
    if d < 1e-15 then return 0 end
    local c = Vector3.Dot(a, b) / d
    if c > 1 then c = 1 elseif c < -1 then c = -1 end
    return deg(acos(c))
end

function Vector3.MoveTowards(current, target, maxDelta)
    local d = target - current
    local m = d:Magnitude()
    if m <= maxDelta or m == 0 then return target:Clone() end
    return current + d / m * maxDelta
end

Vector3.__tostring = function(v) return string.format("(%.2f, %.2f, %.2f)", v.x, v.y, v.z) end
Vector3.__add = function(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
Vector3.__sub = function(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
Vector3.__unm = function(a) return Vector3.New(-a.x, -a.y, -a.z) end
Vector3.__div = function(a, d) return Vector3.New(a.x / d, a.y / d, a.z / d) end
Vector3.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
Vector3.__mul = function(a, b)
    if type(a) == "number" then return Vector3.New(b.x * a, b.y * a, b.z * a) end
    if type(b) == "number" then return Vector3.New(a.x * b, a.y * b, a.z * b) end
    return Vector3.New(a.x * b.x, a.y * b.y, a.z * b.z)
end

get.normalized = function(v) return v:Clone():Normalize() end
get.magnitude = Vector3.Magnitude
get.sqrMagnitude = Vector3.SqrMagnitude

local statics = {
    zero = function() return Vector3.New(0, 0, 0) end,
    one = function() return Vector3.New(1, 1, 1) end,
    up = function() return Vector3.New(0, 1, 0) end,
    down = function() return Vector3.New(0, -1, 0) end,
    left = function() return Vector3.New(-1, 0, 0) end,
    right = function() return Vector3.New(1, 0, 0) end,
    forward = function() return Vector3.New(0, 0, 1) end,
    back = function() return Vector3.New(0, 0, -1) end,
}
setmetatable(Vector3, {
    __index = function(_, k) local f = statics[k]; if f then return f() end end,
    __call = function(_, x, y, z) return Vector3.New(x, y, z) end,
})
