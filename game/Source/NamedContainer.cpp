/*
 * Holds child screens under names, in an update order and in a separate draw order. Add puts a
 * child in the name lookup and the update list, and optionally the draw list. Loading, init and
 * update walk the children in the order they were added, while drawing follows the draw list.
 * Remove and RemoveObject take a named child out of all three and delete it.
 */
#include "NamedContainer.h"

#include <algorithm>

NamedContainer::NamedContainer()
{
    mChildren.SetName("NamedContainer::children");
    mDrawList.SetName("NamedContainer::drawList");
}

NamedContainer::~NamedContainer()
{
    DeleteAll();
}

void NamedContainer::Add(const std::string& name, Blank* child, bool draw)
{
    mByName.emplace(name, child);
    mChildren.push_back(child);
    if (draw)
        AddToDrawList(child);
}

void NamedContainer::AddToDrawList(Blank* child)
{
    mDrawList.push_back(child);
}

Blank* NamedContainer::GetByName(const std::string& name)
{
    auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : it->second;
}

Blank* NamedContainer::GetByIndex(uint16_t index)
{
    return index >= Count() ? nullptr : mChildren[index];
}

void NamedContainer::EraseAll(Corvane::SafeVector<Blank*>& list, Blank* child)
{
    auto& elements = list.Elements();
    elements.erase(std::remove(elements.begin(), elements.end(), child), elements.end());
}

void NamedContainer::RemoveObject(Blank* child)
{
    EraseAll(mChildren, child);
    EraseAll(mDrawList, child);
    for (auto it = mByName.begin(); it != mByName.end(); ++it) {
        if (it->second == child) {
            mByName.erase(it);
            // A child not found under any name is still dropped from both lists, but it is not
            // deleted here.
            delete child;
            return;
        }
    }
}

void NamedContainer::Remove(const std::string& name)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return;
    Blank* child = it->second;
    mByName.erase(it);
    // A name held without a child only leaves the lookup.
    if (!child)
        return;
    EraseAll(mChildren, child);
    EraseAll(mDrawList, child);
    delete child;
}

void NamedContainer::Replace(const std::string& name, Blank* child)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return;
    // The old child is not deleted; the new one takes its place at the same positions.
    Blank* old = it->second;
    it->second = child;
    std::replace(mChildren.begin(), mChildren.end(), old, child);
    std::replace(mDrawList.begin(), mDrawList.end(), old, child);
}

uint32_t NamedContainer::Count()
{
    return uint32_t(mChildren.size());
}

void NamedContainer::LoadList()
{
    for (Blank* child : mChildren)
        child->Load();
}

void NamedContainer::InitList()
{
    for (Blank* child : mChildren)
        child->Init();
}

bool NamedContainer::UpdateList(float eltime)
{
    for (Blank* child : mChildren)
        if (child->IsEnabled() && !child->Update(eltime))
            return false;
    return true;
}

void NamedContainer::DrawList()
{
    // Passes are reset before any drawing, so a child listed twice in the draw list is drawn once
    // per entry, its pass advancing between them.
    for (Blank* child : mChildren)
        if (child->IsEnabled())
            child->ResetDrawPass();
    for (Blank* child : mDrawList) {
        if (!child->IsEnabled())
            continue;
        child->Draw();
        child->NextDrawPass();
    }
}

void NamedContainer::DeleteAll()
{
    for (auto& [name, child] : mByName) {
        delete child;
        child = nullptr;
    }
    mByName.clear();
    mDrawList.clear();
    // The children were deleted above (or belong to nobody): none may be walked again.
    mChildren.clear();
}
