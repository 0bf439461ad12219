#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "ContentEngine.h"
#include "GameContentCheck.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/Sprite.h"
#include "ToolKit/PngFile.h"

// The shipped windows and effects drawn by OpenGL offscreen, kept as pictures in the build folder
// (screenshots/windows/TABLE.png, screenshots/effects.png) and checked: every text and every button's caption
// of a window puts ink on the screen, inside its own area and inside the window; every effect shows.

using namespace Corvane;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Area {
    int left, top, right, bottom;
    bool Holds(int x, int y, int margin) const
    {
        return x >= left - margin && x < right + margin && y >= top - margin && y < bottom + margin;
    }
};

class Screen {
public:
    explicit Screen(RenderSystem& render) : mRender(render), mDevice(static_cast<Platform::GLGraphicsDevice*>(render.GetDevice())) {}

    bool HasDevice() const { return mDevice != nullptr; }
    // What draw draws over a plain backdrop (the green of a field), as the back buffer holds it.
    std::vector<uint32_t> Draw(const std::function<void()>& draw)
    {
        std::vector<uint32_t> picture(size_t(kWidth) * kHeight);
        mRender.BeginFrame();
        mRender.SetClearColour(Colour(0.36f, 0.52f, 0.3f, 1.0f));
        mRender.SetRenderTarget(nullptr, true);
        draw();
        mRender.RestoreRenderTarget();
        mDevice->ReadPixels(0, 0, kWidth, kHeight, picture.data());
        mRender.Present();
        for (uint32_t& pixel : picture)
            pixel &= 0x00FFFFFFu;
        return picture;
    }

private:
    RenderSystem& mRender;
    Platform::GLGraphicsDevice* mDevice;
};

// The shipped content in an offscreen window of the game's size.
struct Offscreen {
    Offscreen() : window(Platform::Window::Create("Content", kWidth, kHeight))
    {
        if (!window)
            return;
        const std::string run = CORVANE_RUN_DIR;
        engine = std::make_unique<ContentEngine>(std::vector<std::string>{run + "/media", run + "/fsdata"},
                                                 std::make_unique<RenderSystem>(window.get(), kWidth, kHeight, true));
        screen = std::make_unique<Screen>(engine->Render());
    }
    bool Ready() const { return screen && screen->HasDevice(); }

    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<ContentEngine> engine;
    std::unique_ptr<Screen> screen;
};

std::vector<uint32_t> DrawWindow(Screen& screen, GuiContainer& window)
{
    return screen.Draw([&] { window.Draw(); });
}

void Save(const std::vector<uint32_t>& picture, const std::string& name)
{
    Tools::RgbaImage image(kWidth, kHeight);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint8_t rgba[4] = {uint8_t(picture[i] >> 16), uint8_t(picture[i] >> 8), uint8_t(picture[i]), 0xFF};
        std::copy(rgba, rgba + 4, image.At(int(i % kWidth), int(i / kWidth)));
    }
    Tools::WritePng((std::filesystem::path(CORVANE_BINARY_DIR) / "screenshots" / (name + ".png")).string(), image);
}

bool Differs(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum > 60;
}

Area ToArea(const Rect& r)
{
    return Area{int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

// Where the window's frame stands: the frame drawn round the window's own size, else a picture of the window
// named ..._FRAME (the briefing's, wider than the place its elements are measured from); nothing for a bare
// row of buttons over a picture.
Area FrameOf(const GuiContainer& layout)
{
    const Vector2 corner = layout.GetAbsPos();
    if (layout.GetWinSize().x > 0.0f)
        return ToArea(Rect(corner.x, corner.y, corner.x + layout.GetWinSize().x, corner.y + layout.GetWinSize().y));
    for (uint16_t i = 0; i < layout.GetCount(); ++i) {
        const auto* picture = dynamic_cast<const GuiImage*>(layout.GetByIndex(i));
        const std::string& name = picture ? picture->GetName() : std::string();
        if (picture && picture->GetSprite() && name.size() > 6 && name.compare(name.size() - 6, 6, "_FRAME") == 0) {
            const Vector2 at = picture->GetAbsPos();
            const Rect src = picture->GetSprite()->GetSrcRect();
            return ToArea(Rect(at.x, at.y, at.x + src.Width(), at.y + src.Height()));
        }
    }
    return Area{0, 0, 0, 0};
}

} // namespace

TEST(WindowScreenshot, EveryLayoutDrawsItsTextsAndCaptionsInsideTheirAreasAndItsWindow)
{
    Offscreen offscreen;
    ASSERT_TRUE(offscreen.Ready()) << "no offscreen window with an OpenGL 3.3 core context";
    ContentEngine& engine = *offscreen.engine;
    Screen& screen = *offscreen.screen;
    std::filesystem::create_directories(std::filesystem::path(CORVANE_BINARY_DIR) / "screenshots" / "windows");

    GuiContainer nothing;
    const uint32_t backdrop = DrawWindow(screen, nothing)[0];
    std::set<std::pair<std::string, std::string>> drawn;
    for (const WindowLayoutRow& row : WindowLayoutSpec()) {
        if (row.table.empty() || !drawn.insert({row.file, row.table}).second)
            continue;
        SCOPED_TRACE(row.file + ": " + row.table);
        GuiContainer* layout = engine.Gui().CreateContainer(row.file, row.table);
        ASSERT_NE(layout, nullptr);
        // Texts the game fills while it runs get a sample, the list a few players, sliders and check boxes a
        // setting, so that the picture shows them in use.
        std::vector<GuiText*> texts;
        std::vector<GuiButton*> buttons;
        for (uint16_t i = 0; i < layout->GetCount(); ++i) {
            GuiElement* element = layout->GetByIndex(i);
            if (auto* text = dynamic_cast<GuiText*>(element)) {
                if (text->GetCaption().empty())
                    text->SetText(u"12:34");
                texts.push_back(text);
            } else if (auto* button = dynamic_cast<GuiButton*>(element); button && button->HasCaption()) {
                // A button the game captions itself (a price) shows a price.
                if (button->GetLabel(GuiButton::LOOK_NORMAL).GetCaption().empty())
                    button->SetText(u"120");
                buttons.push_back(button);
            } else if (auto* list = dynamic_cast<GuiList*>(element)) {
                for (const char16_t* name : {u"Wrenna", u"Bram", u"Olwen", u"Ada", u"Tobias", u"Mira", u"Hal", u"Iris", u"Corin"})
                    list->AddItem(name, 0, true);
            } else if (auto* slider = dynamic_cast<GuiSlider*>(element)) {
                slider->SetValue(0.7f);
            } else if (auto* box = dynamic_cast<GuiCheckBox*>(element)) {
                box->SetChecked(true);
            }
        }
        layout->Update();
        const std::vector<uint32_t> full = DrawWindow(screen, *layout);
        Save(full, "windows/" + row.table);

        // The same without any text: what differs is the ink of the texts and captions.
        std::vector<Area> areas;
        for (GuiText* text : texts) {
            areas.push_back(ToArea(text->GetTextArea()));
            text->SetText(u"");
            text->SetCaption("");
        }
        for (GuiButton* button : buttons) {
            const Vector2& at = button->GetAbsPos();
            const Rect& label = button->GetLabelArea(GuiButton::LOOK_NORMAL);
            areas.push_back(ToArea(Rect(at.x + label.left, at.y + label.top, at.x + label.right, at.y + label.bottom)));
            button->SetText(u"");
            button->SetCaption("");
        }
        const std::vector<uint32_t> bare = DrawWindow(screen, *layout);

        const Area frame = FrameOf(*layout);
        std::vector<int> ink(areas.size(), 0);
        int stray = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (!Differs(full[size_t(y) * kWidth + x], bare[size_t(y) * kWidth + x]))
                    continue;
                bool inArea = false;
                for (size_t a = 0; a < areas.size(); ++a)
                    if (areas[a].Holds(x, y, 2))
                        ++ink[a], inArea = true;
                stray += inArea ? 0 : 1;
                outside += frame.Holds(x, y, 0) ? 0 : 1;
            }
        EXPECT_EQ(stray, 0) << "ink outside every text's area: a text runs over its area";
        for (size_t a = 0; a < areas.size(); ++a) {
            const std::string name = a < texts.size() ? texts[a]->GetName() : buttons[a - texts.size()]->GetName();
            EXPECT_GT(ink[a], 20) << name << ": its text is not drawn";
        }
        // A bare row of buttons over a picture (the clips' skip button) has no window around it.
        if (frame.right <= frame.left)
            continue;
        EXPECT_EQ(outside, 0) << "ink outside the window";
        // The window is framed: its frame's wood at the middle of its left edge, not the backdrop.
        EXPECT_NE(full[size_t(frame.top + (frame.bottom - frame.top) / 2) * kWidth + frame.left + 6], backdrop);
    }
    EXPECT_EQ(drawn.size(), 24u);
}

// Each game effect a third of a second after its start, in a cell of its own, as the game places it: point
// effects from the cell's middle, placed ones from the cell's top-left corner.
TEST(EffectScreenshot, EveryGameEffectShowsInFlight)
{
    Offscreen offscreen;
    ASSERT_TRUE(offscreen.Ready()) << "no offscreen window with an OpenGL 3.3 core context";
    Screen& screen = *offscreen.screen;

    std::vector<std::unique_ptr<ParticleSystem>> effects;
    std::vector<Area> cells;
    // Five cells a row, at least three rows (as many as the effects need).
    const int rows = std::max(3, int(GameEffectSpec().size() + 4) / 5);
    for (const GameEffectRow& row : GameEffectSpec()) {
        const int n = int(effects.size());
        const int w = kWidth / 5, h = kHeight / rows;
        const Area cell{(n % 5) * w, (n / 5) * h, (n % 5) * w + w, (n / 5) * h + h};
        auto effect = std::make_unique<ParticleSystem>(row.file, row.table);
        ASSERT_GT(effect->GetBaseCount(), 0u) << row.file;
        const Vector2 first = effect->GetBaseParticleSystem(0)->GetPosition();
        bool placed = false;
        for (uint32_t i = 1; i < effect->GetBaseCount(); ++i)
            placed = placed || effect->GetBaseParticleSystem(i)->GetPosition() != first;
        const Vector2 at = placed ? Vector2(float(cell.left + 20), float(cell.top + 60)) : Vector2(float(cell.left + w / 2), float(cell.top + 150));
        for (uint32_t i = 0; i < effect->GetBaseCount(); ++i) {
            BaseParticleSystem* emitter = effect->GetBaseParticleSystem(i);
            emitter->SetPosition(at + (emitter->GetPosition() - first));
        }
        for (int frame = 0; frame < 20; ++frame)
            effect->Update(1.0f / 60.0f);
        effects.push_back(std::move(effect));
        cells.push_back(cell);
    }
    const std::vector<uint32_t> bare = screen.Draw([] {});
    const std::vector<uint32_t> picture = screen.Draw([&] {
        for (auto& effect : effects)
            effect->Draw();
    });
    Save(picture, "effects");
    for (size_t e = 0; e < cells.size(); ++e) {
        int changed = 0;
        for (int y = cells[e].top; y < cells[e].bottom; ++y)
            for (int x = cells[e].left; x < cells[e].right; ++x)
                changed += Differs(picture[size_t(y) * kWidth + x], bare[size_t(y) * kWidth + x]) ? 1 : 0;
        EXPECT_GT(changed, 100) << GameEffectSpec()[e].file << " shows too little";
    }
}
