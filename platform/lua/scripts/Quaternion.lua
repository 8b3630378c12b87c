-- Euler angles in degrees, applied Z, then X, then Y, read back in [0, 360).
local sin, cos, asin, atan2, sqrt = math.sin, math.cos, math.asin, math.atan2, math.sqrt
local rad, deg = math.rad, math.deg
local rawget, setmetatable = rawget, setmetatable

Quaternion = {}
local Quaternion = Quaternion
local get = {}

Quaternion.__index = function(t, k)
    local v = rawget(Quaternion, k)
    if v ~= nil then return v end
    local g = get[k]
    if g then return g(t) end
end

function Quaternion.New(x, y, z, w)
    return setmetatable({x = x or 0, y = y or 0, z = z or 0, w = w or 1}, Quaternion)
end

function Quaternion:Clone() return Quaternion.New(self.x, self.y, self.z, self.w) end

function Quaternion.Euler(x, y, z)
    if type(x) == "table" then x, y, z = x.x, x.y, x.z end
    local hx, hy, hz = rad(x) * 0.5, rad(y) * 0.5, rad(z) * 0.5
    local sx, cx, sy, cy, sz, cz = sin(hx), cos(hx), sin(hy), cos(hy), sin(hz), cos(hz)
    -- q = qy * qx * qz
    return Quaternion.New(
        cy * sx * cz + sy * cx * sz,
        sy * cx * cz - cy * sx * sz,
        cy * cx * sz - sy * sx * cz,
        cy * cx * cz + sy * sx * sz)
end

local function wrap(a)
    a = a % 360
    if a < 0 then a = a + 360 end
    return a
end

function Quaternion:ToEulerAngles()
    local x, y, z, w = self.x, self.y, self.z, self.w
    local sinX = 2 * (w * x - y * z)
    local ex, ey, ez
    if sinX >= 0.99999 or sinX <= -0.99999 then
        ex = sinX > 0 and 90 or -90
        ey = deg(2 * atan2(y, w))
        ez = 0
    else
        ex = deg(asin(sinX))
        ey = deg(atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)))
        ez = deg(atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))
    end
    return Vector3.New(wrap(ex), wrap(ey), wrap(ez))
end

function Quaternion.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end

function Quaternion:Normalize()
    local m = sqrt(Quaternion.Dot(self, self))
    if m > 1e-6 then
        self.x, self.y, self.z, self.w = self.x / m, self.y / m, self.z / m, self.w / m
    else
        self.x, self.y, self.z, self.w = 0, 0, 0, 1
    end
    return self
end

function Quaternion:Inverse() return Quaternion.New(-self.x, -self.y, -self.z, self.w) end

function Quaternion.MulVec3(q, v)
    local x, y, z = q.x * 2, q.y * 2, q.z * 2
    local xx, yy, zz = q.x * x, q.y * y, q.z * z
    local xy, xz, yz = q.x * y, q.x * z, q.y * z
    local wx, wy, wz = q.w * x, q.w * y, q.w * z
    return Vector3.New(
        (1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
        (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
        (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z)
end

Quaternion.__mul = function(a, b)
    if getmetatable(b) == Vector3 then return Quaternion.MulVec3(a, b) end
    return Quaternion.New(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
Quaternion.__eq = function(a, b) return Quaternion.Dot(a, b) > 0.999999 end
Quaternion.__tostring = function(q) return string.format("(%.3f, %.3f, %.3f, %.3f)", q.x, q.y, q.z, q.w) end

get.eulerAngles = Quaternion.ToEulerAngles
get.normalized = function(q) return q:Clone():Normalize() end

setmetatable(Quaternion, {
    __index = function(_, k) if k == "identity" then return Quaternion.New(0, 0, 0, 1) end end,
    __call = function(_, x, y, z, w) return Quaternion.New(x, y, z, w) end,
})
