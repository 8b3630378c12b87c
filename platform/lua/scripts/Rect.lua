local rawget, setmetatable = rawget, setmetatable

Rect = {}
local Rect = Rect
local get = {}

Rect.__index = function(t, k)
    local v = rawget(Rect, k)
    if v ~= nil then return v end
    local g = get[k]
    if g then return g(t) end
end

function Rect.New(x, y, width, height)
    return setmetatable({x = x or 0, y = y or 0, width = width or 0, height = height or 0}, Rect)
end

function Rect.MinMaxRect(xmin, ymin, xmax, ymax) return Rect.New(xmin, ymin, xmax - xmin, ymax - ymin) end

-- Inclusive of the minimum edges, exclusive of the maximum ones.
function Rect:Contains(p)
    return p.x >= self.x and p.x < self.x + self.width and p.y >= self.y and p.y < self.y + self.height
end

function Rect:Overlaps(o)
    return o.x < self.x + self.width and o.x + o.width > self.x and o.y < self.y + self.height and o.y + o.height > self.y
end

get.xMin = function(r) return r.x end
get.yMin = function(r) return r.y end
get.xMax = function(r) return r.x + r.width end
get.yMax = function(r) return r.y + r.height end
get.center = function(r) return Vector2.New(r.x + r.width / 2, r.y + r.height / 2) end
get.size = function(r) return Vector2.New(r.width, r.height) end
get.position = function(r) return Vector2.New(r.x, r.y) end

Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(r)
    return string.format("Rect(%.2f, %.2f, %.2f, %.2f)", r.x, r.y, r.width, r.height)
end

setmetatable(Rect, {__call = function(_, x, y, w, h) return Rect.New(x, y, w, h) end})
