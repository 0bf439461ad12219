/*
 * Draws every pictured bone's frames and every sprite table's frames into separate images, then
 * packs them onto one sheet. The constructor collects each drawing as a Pending holding a pointer
 * to the SheetRect it should fill. The frame vectors are sized before those pointers are taken and
 * never resized afterwards. Pack can therefore write each placement through the pointers and copy
 * the pixels into mImage.
 */
#include "CharGen/PartSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ImageGen/Canvas.h"
#include "ImageGen/ImageScript.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

// Bones are drawn around their pivot in the middle of a scratch canvas this size.
constexpr int kScratch = 256;
constexpr int kSheetWidth = 512;
constexpr int kMaxSheet = 4096;

// The box starts inverted, so it stays empty until GrowBox sees a pixel; right and bottom are
// exclusive.
struct Box {
    int left = kScratch, top = kScratch, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Widens box to cover every pixel with nonzero alpha.
void GrowBox(Box& box, const RgbaImage& image)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
}

// Rounds up to a whole, even number of at least 2. The small tolerance stops a value a hair above
// a whole number from rounding up a step. For example, 5.3 gives 6, 7 gives 8 and 0.4 gives 2.
int EvenUp(double value)
{
    int n = int(std::ceil(value - 1e-9));
    return std::max(2, n + (n % 2));
}

} // namespace

PartSheet::PartSheet(const CharacterSet& set, const std::string& mediaFolder)
{
    std::vector<Pending> pending;
    for (const BoneDesc* bone : set.LoadOrder())
        if (bone->HasPicture())
            DrawBone(set, *bone, mediaFolder, mBones[bone->name], pending);

    // mSprites is sized before the loop so that the frame pointers stored in pending stay valid.
    mSprites.resize(set.sprites.size());
    ImageScript script(mediaFolder);
    for (size_t s = 0; s < set.sprites.size(); ++s) {
        const SpriteDesc& sprite = set.sprites[s];
        mSprites[s].frames.resize(size_t(sprite.frames));
        for (int f = 0; f < sprite.frames; ++f) {
            Canvas canvas(sprite.width, sprite.height);
            script.Draw(canvas, sprite.common);
            auto lines = sprite.frameLines.find(f);
            if (lines != sprite.frameLines.end())
                script.Draw(canvas, lines->second);
            pending.push_back(Pending{canvas.ToImage(), &mSprites[s].frames[size_t(f)]});
        }
    }
    Pack(pending);
}

const SheetPart* PartSheet::Bone(const std::string& name) const
{
    auto found = mBones.find(name);
    return found == mBones.end() ? nullptr : &found->second;
}

void PartSheet::DrawBone(const CharacterSet& set, const BoneDesc& bone, const std::string& mediaFolder, SheetPart& part,
                         std::vector<Pending>& pending)
{
    const int count = bone.FrameCount(set.GoodsIcons());
    part.frames.resize(size_t(count));

    if (bone.goodsSize > 0.0) {
        // Frame 0 is the empty hand, frame n the goods icon n - 1, centred on the pivot.
        RgbaImage icons;
        const std::string path = (std::filesystem::path(mediaFolder) / set.goodsFile).string();
        try {
            icons = ReadPng(path);
        } catch (const ToolError& error) {
            throw ToolError(bone.where + ": the goods icons: " + error.what());
        }
        // Icons are cut as equal grid cells, so the picture must divide exactly. Icon n sits at
        // column n % goodsColumns, row n / goodsColumns; icon 5 of a 4-column grid is at column 1,
        // row 1.
        if (icons.width % set.goodsColumns != 0 || icons.height % set.goodsRows != 0)
            throw ToolError(bone.where + ": " + set.goodsFile + " does not cut into " + std::to_string(set.goodsColumns) + " x " +
                            std::to_string(set.goodsRows) + " whole icons");
        // The goods side comes from goodsSize alone and is not scaled by the set's size.
        const int side = EvenUp(bone.goodsSize);
        const float cw = float(icons.width / set.goodsColumns), ch = float(icons.height / set.goodsRows);
        for (int f = 0; f < count; ++f) {
            Canvas canvas(side, side);
            if (f > 0) {
                const int icon = f - 1;
                canvas.BlitScaled(icons, float(icon % set.goodsColumns) * cw, float(icon / set.goodsColumns) * ch, cw, ch, 0.0f, 0.0f,
                                  float(side), float(side));
            }
            pending.push_back(Pending{canvas.ToImage(), &part.frames[size_t(f)]});
        }
        return;
    }

    ImageScript script(mediaFolder);
    std::vector<RgbaImage> drawn;
    Box box;
    for (int f = 0; f < count; ++f) {
        // Each frame is drawn with the pivot at the canvas middle, and one box is grown across all
        // frames so that they share one size.
        Canvas canvas(kScratch, kScratch);
        canvas.SetOrigin(kScratch / 2, kScratch / 2);
        script.Draw(canvas, bone.common);
        auto lines = bone.frames.find(f);
        if (lines != bone.frames.end())
            script.Draw(canvas, lines->second);
        drawn.push_back(canvas.ToImage());
        GrowBox(box, drawn.back());
    }
    // A bone with no visible pixel still gets a 2 x 2 frame around the pivot.
    if (box.Empty())
        box = Box{kScratch / 2 - 1, kScratch / 2 - 1, kScratch / 2 + 1, kScratch / 2 + 1};
    // A box that touches the canvas edge may have been clipped, so it is refused.
    if (box.left == 0 || box.top == 0 || box.right == kScratch || box.bottom == kScratch)
        throw ToolError(bone.where + ": bone '" + bone.name + "' draws past " + std::to_string(kScratch / 2) +
                        " pixels from its pivot");

    // Whole, even sizes at the set's size, so that the turned sprite lands on its centre.
    const double scale = set.size;
    // Example: a box 118..138 by 100..140 at size 1.5 gives w 30, h 60, a 20 x 40 source and
    // centre (0, -12). When rounding to an even size overshoots, the source rect grows right and
    // down in proportion.
    const int w = EvenUp((box.right - box.left) * scale), h = EvenUp((box.bottom - box.top) * scale);
    const double sw = w / scale, sh = h / scale;
    part.centre = Point2{(box.left + sw / 2.0 - kScratch / 2) * scale, (box.top + sh / 2.0 - kScratch / 2) * scale};
    for (int f = 0; f < count; ++f) {
        Canvas canvas(w, h);
        canvas.BlitScaled(drawn[size_t(f)], float(box.left), float(box.top), float(sw), float(sh), 0.0f, 0.0f, float(w), float(h));
        pending.push_back(Pending{canvas.ToImage(), &part.frames[size_t(f)]});
    }
}

void PartSheet::Pack(std::vector<Pending>& pending)
{
    int width = kSheetWidth;
    // The sheet is at least 512 wide, widened to the widest image plus both gaps rounded up to 64;
    // a 600-wide image makes it 640.
    for (const Pending& p : pending)
        width = std::max(width, (p.image.width + 2 * kGap + 63) / 64 * 64);
    // Shelves from the top, frames side by side in their order.
    int x = kGap, y = kGap, shelf = 0;
    for (Pending& p : pending) {
        // A frame that won't fit with its trailing gap starts a new shelf below the tallest frame
        // of the current one. The width rule ensures any single frame fits on an empty shelf.
        if (x + p.image.width + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        *p.place = SheetRect{x, y, p.image.width, p.image.height};
        x += p.image.width + kGap;
        shelf = std::max(shelf, p.image.height);
    }
    // The height is rounded up to a multiple of 4, at least 4.
    const int height = std::max(4, (y + shelf + kGap + 3) / 4 * 4);
    if (width > kMaxSheet || height > kMaxSheet)
        throw ToolError("the set's parts need a sheet of " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, more than " + std::to_string(kMaxSheet) + " a side");
    mImage = RgbaImage(width, height);
    // Each row copies width * 4 bytes, four per RGBA pixel.
    for (const Pending& p : pending)
        for (int row = 0; row < p.image.height; ++row)
            std::copy_n(p.image.At(0, row), size_t(p.image.width) * 4, mImage.At(p.place->x, p.place->y + row));
}

} // namespace Tools
