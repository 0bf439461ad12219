Before = 1
local t = nil
t.field = 2
After = 1
