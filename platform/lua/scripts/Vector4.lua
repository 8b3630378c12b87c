local sqrt = math.sqrt
local setmetatable = setmetatable

Vector4 = {}
local Vector4 = Vector4
Vector4.__index = Vector4

function Vector4.New(x, y, z, w)
    return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 0}, Vector4)
end

function Vector4:Set(x, y, z, w)
    self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 0
end

function Vector4:Clone() return Vector4.New(self.x, self.y, self.z, self.w) end
function Vector4.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
function Vector4:Magnitude() return sqrt(Vector4.Dot(self, self)) end

Vector4.__tostring = function(v) return string.format("(%.2f, %.2f, %.2f, %.2f)", v.x, v.y, v.z, v.w) end
Vector4.__add = function(a, b) return Vector4.New(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) end
Vector4.__sub = function(a, b) return Vector4.New(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w) end
Vector4.__mul = function(a, s)
    if type(a) == "number" then a, s = s, a end
    return Vector4.New(a.x * s, a.y * s, a.z * s, a.w * s)
end
Vector4.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end

setmetatable(Vector4, {
    __index = function(_, k)
        if k == "zero" then return Vector4.New(0, 0, 0, 0) end
        if k == "one" then return Vector4.New(1, 1, 1, 1) end
    end,
    __call = function(_, x, y, z, w) return Vector4.New(x, y, z, w) end,
})
