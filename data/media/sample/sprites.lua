-- Sprites of the engine sample: each table names its picture and where it stands on the screen.
SampleApple = { Image = "sprites/apple.png", Pos = { 96, 300 } }
SampleCarrot = { Image = "sprites/carrot.png", Pos = { 192, 300 } }
SampleCoin = { Image = "sprites/coin.png", Pos = { 296, 308 } }
SampleButton = { Image = "gui/button.png", Pos = { 548, 368 }, SrcRect = { 0, 0, 160, 48 } }
SampleOk = { Image = "gui/button_ok.png", Pos = { 836, 370 }, SrcRect = { 0, 0, 96, 44 } }
