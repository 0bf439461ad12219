Broken = {1, 2,
  = 3 }
