-- Tables of every shape the loaders read.
Sprite = {
  Name = "grass",
  Pos = {10, 20},
  Size = {64.5, "32"},
  Rect = {1, 2, "3", 4},
  Short = {1, 2, 3},
  Colour = {1.0, 0.5, 0.25, 1.0},
  Record = {7, 8, 9},
  Row5 = {1, 2, 3, 4, 5},
  Row6 = {1, 2, 3, 4, 5, 6},
  Row9 = {1, 2, 3, 4, 5, 6, 7, 8, 9},
  Mixed = {1, "two", 3, 4},
  Count = 12,
  Numeric = "42",
  Frames = {"a", "b", "c"},
}
Order = {first = 1, second = 2, third = 3, [1] = "x", [2] = "y"}
Number = 3.25
Text = "hello"
