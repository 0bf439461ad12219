local f = io.open("written.txt", "w")
f:write("x")
f:close()
Reached = true
