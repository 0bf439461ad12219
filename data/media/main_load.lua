-- The start-up loading screen: the backdrop, the progress bar and the wooden panel drawn over the bar's
-- ends. The bar's picture shows from Pos.x + 10, growing rightwards with the progress.
Background = { Image = "loading/main_back.jpg", Pos = { 0, 0 } }
Progressbar = { Image = "loading/main_bar.png", Pos = { 197, 622 } }
ProgressbarPanel = { Image = "loading/main_panel.png", Pos = { 192, 608 } }
