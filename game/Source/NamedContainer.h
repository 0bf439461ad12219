#pragma once
// Children by name and in the order they were added, plus a draw list in which one child may stand more
// than once. The screen list, the level screen, the level and the map are named containers. The container
// owns its children through the name map: a child added under a name that is already taken is updated
// and drawn but never deleted by the container.

#include <cstdint>
#include <map>
#include <string>

#include "Blank.h"
#include "Util/SafeVector.h"

class NamedContainer {
public:
    NamedContainer();
    virtual ~NamedContainer();

    NamedContainer(const NamedContainer&) = delete;
    NamedContainer& operator=(const NamedContainer&) = delete;

    virtual void Add(const std::string& name, Blank* child, bool draw);
    // Appends to the draw list even when the child stands there already.
    virtual void AddToDrawList(Blank* child);
    virtual Blank* GetByName(const std::string& name);
    virtual Blank* GetByIndex(uint16_t index);
    // Drops every occurrence from both lists; deletes the child only when a name entry owns it.
    virtual void RemoveObject(Blank* child);
    virtual void Remove(const std::string& name);
    // The name's entry and every list occurrence of its old child take the new one; the old child is not deleted.
    virtual void Replace(const std::string& name, Blank* child);
    virtual uint32_t Count();
    virtual void LoadList();
    virtual void InitList();
    // Updates the enabled children in order and stops at the first that returns false.
    virtual bool UpdateList(float eltime);
    virtual void DrawList();

protected:
    // Deletes every named child and empties the map and both lists.
    void DeleteAll();
    static void EraseAll(Corvane::SafeVector<Blank*>& list, Blank* child);

    Corvane::SafeVector<Blank*> mChildren;
    std::map<std::string, Blank*> mByName;
    Corvane::SafeVector<Blank*> mDrawList;
};
