#include "GUI/NoticeGui.h"

#include <mutex>

#include "Game/GamePanel.h"
#include "Gui/GuiElement.h"

namespace {

std::mutex gNoticeMutex;
uint8_t gPosted = 0;  // bit per kind: asked for in this run
uint8_t gWaiting = 0; // bit per kind: not shown yet

const char* const kTexts[NoticeGui::kKindCount] = {"NOTICE_SAVE_FAILED_TEXT", "NOTICE_FILE_SET_ASIDE_TEXT",
                                                   "NOTICE_NO_LOCK_TEXT", "NOTICE_LEVEL_NOT_BUILT_TEXT",
                                                   "NOTICE_LEVEL_CHANGED_TEXT"};

} // namespace

void NoticeGui::Post(Kind kind)
{
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    const uint8_t bit = uint8_t(1u << kind);
    // Each click on a level that cannot start asks anew; the saves' troubles are told once a run.
    const bool told = kind != kLevelNotBuilt && (gPosted & bit) != 0;
    if (kind >= kKindCount || told || (gWaiting & bit) != 0)
        return;
    gPosted |= bit;
    gWaiting |= bit;
}

bool NoticeGui::TakeNext(Kind& kind)
{
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    for (uint8_t k = 0; k < kKindCount; ++k) {
        if (gWaiting & (1u << k)) {
            gWaiting = uint8_t(gWaiting & ~(1u << k));
            kind = Kind(k);
            return true;
        }
    }
    return false;
}

void NoticeGui::ResetAll()
{
    std::lock_guard<std::mutex> lock(gNoticeMutex);
    gPosted = gWaiting = 0;
}

void NoticeGui::SetEnabled(bool on)
{
    for (uint8_t k = 0; k < kKindCount; ++k)
        if (auto* text = Find<Corvane::GuiElement>(kTexts[k]))
            text->SetVisible(k == mKind);
    const bool aboutLevel = mKind == kLevelNotBuilt;
    if (auto* title = Find<Corvane::GuiElement>("NOTICE_TITLE_TEXT"))
        title->SetVisible(!aboutLevel);
    if (auto* title = Find<Corvane::GuiElement>("NOTICE_LEVEL_TITLE_TEXT"))
        title->SetVisible(aboutLevel);
    // Over a level the notice holds it as every game window does: the panel's Menu must not replace it.
    if (on)
        GamePanel::HoldUnderWindow(true);
    GameDialog::SetEnabled(on);
}

void NoticeGui::OnActivated(Corvane::GuiElement& element)
{
    if (element.GetName() != "NOTICE_OK")
        return;
    mActed = 1;
    GamePanel::HoldUnderWindow(false);
    Close();
}
