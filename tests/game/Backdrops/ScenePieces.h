#pragma once
// The pieces a backdrop draws over its back picture (sails, the water wheel, the animals; the birds, which
// fly in front of everything, are left out), read from one drawing on the recording device: where each covers
// the screen with its opaque pixels, and where its foot stands. A turning piece covers the whole disc its
// picture sweeps. Two pieces may share pixels only when the one drawn later stands nearer, its foot lower
// on the screen; each pair that does otherwise is one line.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/LevelBackdrop.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Texture.h"
#include "RecordingScene.h"

namespace ScenePieces {

struct Piece {
    std::string name;
    std::vector<bool> covered; // the screen's pixels, row by row
    int foot = -1;             // the lowest row covered
};

inline const Corvane::Platform::RecordingTexture* TexelsOf(const Corvane::Texture* texture)
{
    return texture ? dynamic_cast<const Corvane::Platform::RecordingTexture*>(texture->GetDeviceTexture()) : nullptr;
}

// The pieces in the order drawn: every draw of the textures named, each with whether it turns about its
// middle.
struct Kind {
    std::string name;
    const Corvane::Texture* texture;
    bool turns;
};

inline std::vector<Piece> Read(TestSupport::RecordingScene& scene, LevelBackdrop& backdrop, const std::vector<Kind>& kinds)
{
    constexpr int kWidth = 1024, kHeight = 768;
    scene.Capture([&] { backdrop.Draw(); });
    std::vector<Piece> pieces;
    for (const auto& draw : scene.Device().Draws()) {
        const Corvane::Platform::RecordingTexture* texels = nullptr;
        const Kind* of = nullptr;
        for (const Kind& kind : kinds)
            if (const auto* t = TexelsOf(kind.texture); t && t->Id() == draw.textureId)
                texels = t, of = &kind;
        if (!texels)
            continue;
        const int tw = texels->Width(), th = texels->Height();
        for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
            const Corvane::Vertex* v = &draw.vertices[q];
            float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
            const Corvane::Vertex *atLeft = &v[0], *atTop = &v[0];
            float uRight = v[0].u, vBottom = v[0].v;
            for (int k = 1; k < 4; ++k) {
                if (v[k].x < left)
                    left = v[k].x, atLeft = &v[k];
                right = std::max(right, v[k].x);
                if (v[k].y < top)
                    top = v[k].y, atTop = &v[k];
                bottom = std::max(bottom, v[k].y);
            }
            for (int k = 0; k < 4; ++k) {
                if (v[k].x == right)
                    uRight = v[k].u;
                if (v[k].y == bottom)
                    vBottom = v[k].v;
            }
            Piece piece;
            piece.name = of->name;
            piece.covered.assign(size_t(kWidth) * kHeight, false);
            // A turning picture sweeps the disc out to its farthest opaque pixel from the middle.
            float reach = 0.0f;
            const bool turns = of->turns;
            if (turns)
                for (int y = 0; y < th; ++y)
                    for (int x = 0; x < tw; ++x)
                        if ((texels->Texel(x, y) >> 24) >= 128)
                            reach = std::max(reach, std::hypot(x + 0.5f - tw / 2.0f, y + 0.5f - th / 2.0f));
            const float scale = (right - left) / float(tw);
            const float cx = (left + right) / 2.0f, cy = (top + bottom) / 2.0f;
            for (int y = std::max(0, int(top)); y < std::min(kHeight, int(std::ceil(bottom))); ++y)
                for (int x = std::max(0, int(left)); x < std::min(kWidth, int(std::ceil(right))); ++x) {
                    bool opaque = false;
                    if (turns) {
                        opaque = std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= reach * scale;
                    } else {
                        const float fx = (x + 0.5f - left) / (right - left), fy = (y + 0.5f - top) / (bottom - top);
                        const float u = atLeft->u + fx * (uRight - atLeft->u), w = atTop->v + fy * (vBottom - atTop->v);
                        const int tx = std::clamp(int(u * tw), 0, tw - 1), ty = std::clamp(int(w * th), 0, th - 1);
                        opaque = (texels->Texel(tx, ty) >> 24) >= 128;
                    }
                    if (opaque) {
                        piece.covered[size_t(y) * kWidth + size_t(x)] = true;
                        piece.foot = std::max(piece.foot, y);
                    }
                }
            if (piece.foot >= 0)
                pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// Each pair of pieces that share pixels while the later drawn does not stand nearer.
inline std::vector<std::string> Crossings(const std::vector<Piece>& pieces)
{
    std::vector<std::string> problems;
    for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b) {
            int shared = 0;
            for (size_t p = 0; p < pieces[a].covered.size(); ++p)
                shared += pieces[a].covered[p] && pieces[b].covered[p] ? 1 : 0;
            if (shared > 0 && pieces[b].foot <= pieces[a].foot)
                problems.push_back(pieces[b].name + " (foot at y " + std::to_string(pieces[b].foot) + ") is drawn over " +
                                   pieces[a].name + " (foot at y " +
                                   std::to_string(pieces[a].foot) + ") on " + std::to_string(shared) + " pixels");
        }
    return problems;
}

} // namespace ScenePieces
