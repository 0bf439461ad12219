-- Where the engine sample writes its texts, with which baked font and colour (TextArea: left, top, right,
-- bottom; Colour: red, green, blue, alpha).
SampleTitle = { Font = "fonts/title26.fnt", TextArea = { 0, 18, 1024, 60 }, Colour = { 1, 1, 1, 1 }, HAlign = "center" }
SampleSprites = { Font = "fonts/ui16.fnt", TextArea = { 232, 404, 792, 444 }, Colour = { 0.16, 0.24, 0.35, 1 }, HAlign = "center" }
SampleBody = { Font = "fonts/ui16.fnt", TextArea = { 228, 472, 796, 556 }, Colour = { 0.29, 0.17, 0.07, 1 } }
SampleButtonText = { Font = "fonts/ui16.fnt", TextArea = { 432, 560, 592, 608 }, Colour = { 1, 1, 1, 1 }, HAlign = "center", VAlign = "center" }
SampleFooter = { Font = "fonts/ui16.fnt", TextArea = { 0, 724, 1024, 760 }, Colour = { 0.16, 0.24, 0.35, 1 }, HAlign = "center" }
