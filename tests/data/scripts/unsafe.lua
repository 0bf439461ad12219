-- A data file must not reach the system.
os.execute("touch executed.txt")
Reached = true
