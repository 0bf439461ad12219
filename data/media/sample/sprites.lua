-- Sprites of the engine sample: each table names its picture and where it stands on the screen.
SampleApple = { Image = "sprites/apple.png", Pos = { 400, 330 } }
SampleCarrot = { Image = "sprites/carrot.png", Pos = { 480, 330 } }
SampleCoin = { Image = "sprites/coin.png", Pos = { 560, 338 } }
SampleButton = { Image = "gui/button.png", Pos = { 432, 560 }, SrcRect = { 0, 0, 160, 48 } }
SampleOk = { Image = "gui/button_ok.png", Pos = { 464, 620 }, SrcRect = { 0, 0, 96, 44 } }
