-- Where the engine sample writes its texts, with which baked font and colour (TextArea: left, top, right,
-- bottom; Colour: red, green, blue, alpha).
SampleTitle = { Font = "fonts/title26.fnt", TextArea = { 0, 18, 1024, 60 }, Colour = { 1, 1, 1, 1 }, HAlign = "center" }
SampleSprites = { Font = "fonts/ui16.fnt", TextArea = { 64, 388, 420, 460 }, Colour = { 0.16, 0.24, 0.35, 1 } }
SampleBody = { Font = "fonts/ui16.fnt", TextArea = { 552, 142, 928, 352 }, Colour = { 0.29, 0.17, 0.07, 1 } }
SampleButtonText = { Font = "fonts/ui16.fnt", TextArea = { 548, 368, 708, 416 }, Colour = { 1, 1, 1, 1 }, HAlign = "center", VAlign = "center" }
SampleFooter = { Font = "fonts/ui16.fnt", TextArea = { 0, 724, 1024, 760 }, Colour = { 0.16, 0.24, 0.35, 1 }, HAlign = "center" }
