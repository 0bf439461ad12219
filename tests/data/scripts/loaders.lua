Found = {}
Found.dofile = dofile ~= nil
Found.loadfile = loadfile ~= nil
Found.loadstring = loadstring ~= nil
Found.load = load ~= nil
Found.require = require ~= nil
Found.os = os ~= nil
Found.io = io ~= nil
Found.string = string ~= nil and string.format("%d", 5) == "5"
Found.table = table ~= nil and table.concat({1, 2}, ",") == "1,2"
Found.math = math ~= nil and math.floor(2.5) == 2
