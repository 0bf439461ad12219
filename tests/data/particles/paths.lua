-- Emitter and mover paths.
Square = {
  Velocity = 20,
  List2 = { {0, 0}, {10, 0}, {10, 10}, {0, 10} },
}
