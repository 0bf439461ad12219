#pragma once
// A block of text drawn with one bitmap font inside a rectangle: either text set by code or, while that
// is empty, a string-table caption looked up at every draw so that a change of language shows at once.

#include <cstdint>
#include <string>

#include "Util/Colour.h"
#include "Util/Rect.h"

namespace Corvane {

class Font;
class LuaObject;

class Text {
public:
    Text();
    // Reads the named table of a Lua file; a missing table is a fatal check.
    Text(const std::string& fileName, const std::string& tableName);
    virtual ~Text();

    Text(const Text&) = default;
    Text& operator=(const Text&) = default;

    // The four-float form goes through the Colour form, so an override of that one serves both.
    virtual void SetColour(float r, float g, float b, float a);
    virtual void SetColour(const Colour& colour);

    // Reads "Font", "Caption", "TextArea", "Colour", "HAlign", "VAlign", "SRatio", "HRatio", "SizeW",
    // "SizeH" and "ClipRect"; a missing or mistyped key leaves its default.
    void LoadData(const LuaObject& table);

    void SetText(const std::u16string& text) { mText = text; }
    const std::u16string& GetText() const { return mText; }
    void SetCaption(const std::string& caption) { mCaption = caption; }
    const std::string& GetCaption() const { return mCaption; }
    void SetTextArea(const Rect& area) { mTextArea = area; }
    Rect& GetTextArea() { return mTextArea; }
    Colour GetColour() const { return mColour; }
    // Keeps red, green and blue.
    void SetAlpha(float alpha);
    // A clip rectangle with any component other than 0 cuts every glyph to it.
    void SetClipRect(const Rect& clip) { mClipRect = clip; }
    const Rect& GetClipRect() const { return mClipRect; }
    bool HasClipRect() const;

    Font* GetFont() const { return mFont; }
    uint32_t GetAlignment() const { return mAlignment; }
    float GetSRatio() const { return mSRatio; }
    float GetHRatio() const { return mHRatio; }
    float GetSizeW() const { return mSizeW; }
    float GetSizeH() const { return mSizeH; }

    void Draw();

private:
    Font* mFont = nullptr; // owned by the FontManager
    std::string mCaption;
    std::u16string mText;
    Rect mTextArea;
    Colour mColour;
    uint32_t mAlignment = 0;
    float mSRatio = 1.0f; // on the advance and the measured width, not the glyph size
    float mHRatio = 1.0f; // on the line step and the block height
    float mSizeW = 0.0f;  // glyph scale
    float mSizeH = 0.0f;
    Rect mClipRect;
    // The caption's translation, kept between draws so that looking it up each frame does not allocate.
    std::u16string mCaptionText;
};

} // namespace Corvane
